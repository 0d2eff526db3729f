#include "resultlist/filewriting.h"

#include "resultlist/savedtext.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace resultlist {

FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileDescriptor::close() {
    return ::close(std::exchange(m_fd, -1)) == 0;
}

bool writeDocument(const SavedText& document, int fd) {
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) ||
        !document.writeText(file) || !file.flush())
        return false;
    // A pipe or device keeps nothing to put on a disk.
    return ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace resultlist

#include "resultlist/filewriting.h"

#include "resultlist/savedtext.h"

#include <QIODevice>

#include <cerrno>
#include <limits>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace resultlist {

namespace {

// Writes straight to an open file and keeps the system's reason when a write fails, which a
// QFile turns into words.
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int fd) : m_fd(fd) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    int systemError() const { return m_error; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = n < 0 ? errno : ENOSPC;
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int m_fd;
    int m_error = 0;
};

} // namespace

FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileDescriptor::close() {
    return ::close(std::exchange(m_fd, -1)) == 0;
}

int writeDocument(const SavedText& document, int fd) {
    DescriptorDevice device(fd);
    if (!document.writeText(device))
        return device.systemError() != 0 ? device.systemError() : EIO;
    // A pipe or device keeps nothing to put on a disk.
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

quint64 DiskRoom::blocksFor(quint64 bytes) const {
    if (blockBytes == 0)
        return bytes;
    const quint64 blocks = bytes / blockBytes + (bytes % blockBytes != 0 ? 1 : 0);
    if (blocks > std::numeric_limits<quint64>::max() / blockBytes)
        return std::numeric_limits<quint64>::max();
    return blocks * blockBytes;
}

std::optional<DiskRoom> diskRoomOf(int fd) {
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0 || disk.f_blocks == 0 || disk.f_frsize == 0)
        return std::nullopt;
    // Root may use the blocks kept back from other users.
    const quint64 blocks = quint64(::geteuid() == 0 ? disk.f_bfree : disk.f_bavail);
    return DiskRoom{blocks * quint64(disk.f_frsize), quint64(disk.f_frsize)};
}

} // namespace resultlist

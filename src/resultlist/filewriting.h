#pragma once

#include <QtGlobal>

#include <optional>

namespace resultlist {

class SavedText;

// An open file, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // Closes the file now; false when the system reports a failure, errno tells which.
    bool close();

private:
    int m_fd;
};

// Writes the whole text to the open file `fd` and has the system put it on the disk, so that a
// disk that fills up only then is still noticed. 0 when all of it got there, else the system's
// reason (an errno value).
int writeDocument(const SavedText& document, int fd);

// The room the system gives the user on the disk that holds the open file `fd`, in bytes, and
// the size of its blocks; nothing where the file system does not tell.
struct DiskRoom {
    quint64 freeBytes = 0;
    quint64 blockBytes = 0;

    // `bytes` rounded up to whole blocks.
    quint64 blocksFor(quint64 bytes) const;
};
std::optional<DiskRoom> diskRoomOf(int fd);

} // namespace resultlist

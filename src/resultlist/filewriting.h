#pragma once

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

// Writes the whole text to the open file `fd` and has the system put it on the disk,
// so that a disk that fills up only then is still noticed. False when any of it failed.
bool writeDocument(const SavedText& document, int fd);

} // namespace resultlist

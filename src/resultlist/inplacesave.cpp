#include "resultlist/inplacesave.h"

#include "resultlist/filewriting.h"
#include "resultlist/keptcontent.h"
#include "resultlist/savedtext.h"

#include <QDeadlineTimer>
#include <QIODevice>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace resultlist {

namespace {

using Kind = SaveOutcome::Kind;

// How long a save waits for another one that holds the file.
constexpr int LockWaitMs = 5000;

// Counts the bytes the text takes without keeping them.
class ByteCounter : public QIODevice {
public:
    ByteCounter() { open(QIODevice::WriteOnly); }
    qint64 count() const { return m_count; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        m_count += size;
        return size;
    }

private:
    qint64 m_count = 0;
};

// Opens without waiting: a pipe without a reader fails at once (ENXIO) instead of blocking the
// window until one comes. Reading is asked for only where the old bytes are to be kept; a
// file the user may write but not read is still written.
int openExisting(const QByteArray& name, bool toKeep) {
    constexpr int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (toKeep) {
        const int fd = ::open(name.constData(), O_RDWR | flags);
        if (fd >= 0 || errno != EACCES)
            return fd;
    }
    return ::open(name.constData(), O_WRONLY | flags);
}

bool lockAgainstOtherSaves(int fd) {
    const QDeadlineTimer deadline(LockWaitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true; // a file system without locks: nothing to wait for
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// False only where the file system tells that the text will not fit once the file's own
// blocks are freed. Measuring the text takes a pass over it, so it is measured only where the
// room is not plainly enough: a character takes at most four bytes, and the estimate is given
// twice that again for its slack (a write that fails all the same is undone).
bool fits(const SavedText& document, int fd, const struct stat& file) {
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0 || disk.f_blocks == 0 || disk.f_frsize == 0)
        return true;
    const qint64 unit = qint64(disk.f_frsize);
    const qint64 freeUnits = qint64(::geteuid() == 0 ? disk.f_bfree : disk.f_bavail);
    const qint64 room = freeUnits * unit + qint64(file.st_blocks) * 512;
    if (room / 8 >= document.textSizeEstimate())
        return true;
    ByteCounter counter;
    document.writeText(counter);
    return (counter.count() + unit - 1) / unit * unit <= room;
}

SaveOutcome writeRegularFile(const SavedText& document, int fd, const struct stat& file) {
    if (!lockAgainstOtherSaves(fd))
        return SaveOutcome::cannotCreate(EWOULDBLOCK);
    if (!fits(document, fd, file))
        return {Kind::WriteErrorOldTextKept, {}};
    KeptContent old;
    old.keep(fd, qint64(file.st_size));
    if (::ftruncate(fd, 0) == 0 && writeDocument(document, fd))
        return {};
    if (old.putBack(fd) && ::fdatasync(fd) == 0)
        return {Kind::WriteErrorOldTextKept, {}};
    return {Kind::WriteError, {}};
}

} // namespace

SaveOutcome saveInPlace(const SavedText& document, const QByteArray& name,
                        const struct stat& existing) {
    const FileDescriptor fd(openExisting(name, S_ISREG(existing.st_mode)));
    if (fd.get() < 0)
        return SaveOutcome::cannotCreate(errno);
    // Once open, a pipe or device is written as any program writes it.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return SaveOutcome::cannotCreate(errno);
    struct stat file {};
    if (::fstat(fd.get(), &file) != 0)
        return SaveOutcome::cannotCreate(errno);
    if (S_ISREG(file.st_mode))
        return writeRegularFile(document, fd.get(), file);
    if (!writeDocument(document, fd.get()))
        return {Kind::WriteError, {}};
    return {};
}

} // namespace resultlist

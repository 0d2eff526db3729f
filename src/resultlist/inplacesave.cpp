#include "resultlist/inplacesave.h"

#include "resultlist/filewriting.h"
#include "resultlist/keptcontent.h"
#include "resultlist/savedtext.h"

#include <QDeadlineTimer>
#include <QIODevice>
#include <QThread>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

bool isDiskFull(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT;
}

// A write that failed: its kind, the reason it came to, and what the file holds now.
SaveOutcome writeFailed(Kind kind, int systemError, bool unchanged) {
    SaveOutcome outcome{kind, {}};
    outcome.cause =
        isDiskFull(systemError) ? SaveOutcome::Cause::DiskFull : SaveOutcome::Cause::Other;
    outcome.targetExisted = true;
    outcome.targetUnchanged = unchanged;
    return outcome;
}

// False only where the file system tells that the text will not fit once the file's own
// blocks are freed. Measuring the text takes a pass over it, so it is measured only where the
// room is not plainly enough: a character takes at most four bytes, and the estimate is given
// twice that again for its slack (a write that fails all the same is undone).
bool fits(const SavedText& document, const DiskRoom& disk, const struct stat& file) {
    const quint64 room = disk.freeBytes + quint64(file.st_blocks) * 512;
    if (room / 8 >= quint64(std::max<qint64>(0, document.textSizeEstimate())))
        return true;
    ByteCounter counter;
    document.writeText(counter);
    return disk.blocksFor(quint64(counter.count())) <= room;
}

SaveOutcome writeRegularFile(const SavedText& document, int fd, const struct stat& file) {
    if (!lockAgainstOtherSaves(fd))
        return SaveOutcome::cannotCreate(EWOULDBLOCK);
    if (const std::optional<DiskRoom> disk = diskRoomOf(fd)) {
        if (const std::optional<quint64> exact = document.exactBytes()) {
            const quint64 room = disk->freeBytes + quint64(file.st_blocks) * 512;
            if (disk->blocksFor(*exact) > room) {
                SaveOutcome outcome = writeFailed(Kind::NoRoom, ENOSPC, true);
                outcome.neededBytes = *exact;
                outcome.roomBytes = room;
                return outcome;
            }
        } else if (!fits(document, *disk, file)) {
            return writeFailed(Kind::WriteErrorOldTextKept, ENOSPC, true);
        }
    }
    KeptContent old;
    old.keep(fd, qint64(file.st_size));
    const int error = ::ftruncate(fd, 0) == 0 ? writeDocument(document, fd) : errno;
    if (error == 0)
        return {};
    if (old.putBack(fd) && ::fdatasync(fd) == 0)
        return writeFailed(Kind::WriteErrorOldTextKept, error, true);
    return writeFailed(Kind::WriteError, error, false);
}

} // namespace

SaveOutcome saveInPlace(const SavedText& document, const QByteArray& name,
                        const struct stat& existing) {
    const FileDescriptor fd(openExisting(name, S_ISREG(existing.st_mode)));
    if (fd.get() < 0) {
        SaveOutcome outcome = SaveOutcome::cannotCreate(errno);
        // A named pipe refuses to be opened for writing while no program reads from it.
        if (errno == ENXIO && S_ISFIFO(existing.st_mode))
            outcome.cause = SaveOutcome::Cause::PipeUnread;
        outcome.targetExisted = true;
        return outcome;
    }
    // Once open, a pipe or device is written as any program writes it.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return SaveOutcome::cannotCreate(errno);
    struct stat file {};
    if (::fstat(fd.get(), &file) != 0)
        return SaveOutcome::cannotCreate(errno);
    if (S_ISREG(file.st_mode))
        return writeRegularFile(document, fd.get(), file);
    if (const int error = writeDocument(document, fd.get()))
        return writeFailed(Kind::WriteError, error, false);
    return {};
}

} // namespace resultlist

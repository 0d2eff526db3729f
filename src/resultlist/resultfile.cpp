#include "resultlist/resultfile.h"

#include <QtGlobal>

#include <cstring>

#ifdef Q_OS_UNIX
#include "resultlist/filewriting.h"
#include "resultlist/inplacesave.h"
#include "resultlist/savedtext.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#else
#include "resultlist/qtfilesave.h"
#endif

namespace resultlist {

SaveOutcome SaveOutcome::cannotCreate(int systemError) {
    return {Kind::CannotCreate, QString::fromLocal8Bit(std::strerror(systemError))};
}

#ifdef Q_OS_UNIX

namespace {

using Kind = SaveOutcome::Kind;

// Names are handled as the system spells them: a folder whose name is not valid in the
// locale's encoding cannot be named through a QString and back, so nothing here turns a name
// into an absolute one.
QByteArray folderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : name.left(slash);
}

// The name a save finally writes: symbolic links followed to the end. A dangling link gives
// the name it points at, which the save creates.
QByteArray finalName(QByteArray name) {
    constexpr int MaxLinks = 40; // as the system follows them
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    for (int link = 0; link < MaxLinks; ++link) {
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n < 0)
            break;
        QByteArray next = target.left(n);
        if (!next.startsWith('/') && name.contains('/'))
            next.prepend(name.left(name.lastIndexOf('/') + 1));
        name = next;
    }
    return name;
}

bool mayWrite(const QByteArray& name, int how) {
    return ::faccessat(AT_FDCWD, name.constData(), how, AT_EACCESS) == 0;
}

// True where replacing the existing file `st` would lose what its users rely on.
bool keepsTheExistingFile(const QByteArray& name, const struct stat& st) {
    if (!S_ISREG(st.st_mode))
        return true; // a device or pipe: a file put in its place would never reach it
    if (st.st_nlink > 1)
        return true; // the other names would keep the old text
    if (st.st_uid != ::geteuid())
        return true; // the owner would change to the user who saves
    if (!mayWrite(name, W_OK))
        return true; // a file the user may not write is refused, not replaced
    return !mayWrite(folderOf(name), W_OK | X_OK); // no new file can go there
}

// A new file beside the target, named at random; removed again unless it was moved into place.
class TemporaryFile {
public:
    // `mode` is the new file's mode before the umask.
    TemporaryFile(const QByteArray& target, mode_t mode) : m_file(create(target, mode)) {}
    ~TemporaryFile() {
        if (!m_moved)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int handle() const { return m_file.get(); }
    int openError() const { return m_openError; }
    // Writes the text and closes the file; 0 when all of it got there, else the system's
    // reason.
    int write(const SavedText& document) {
        const int error = writeDocument(document, handle());
        if (!m_file.close() && error == 0)
            return errno;
        return error;
    }
    // Gives the file the target's name; errno tells why not.
    bool moveTo(const QByteArray& target) {
        m_moved = ::rename(m_name.constData(), target.constData()) == 0;
        return m_moved;
    }

private:
    int create(const QByteArray& target, mode_t mode) {
        const QByteArray folder = target.contains('/') ? folderOf(target) + '/' : QByteArray();
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_name = folder + ".tavrel-" +
                     QByteArray::number(QRandomGenerator::global()->generate(), 36);
            const int fd =
                ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0 || errno != EEXIST) {
                m_openError = fd < 0 ? errno : 0;
                return fd;
            }
        }
        m_openError = EEXIST;
        return -1;
    }

    QByteArray m_name;
    int m_openError = 0;
    FileDescriptor m_file; // after the two above, which create() sets
    bool m_moved = false;
};

// Gives the temporary file the existing file's group and mode; false when the user may not
// give it that group.
bool keepGroupAndMode(int fd, const struct stat& existing) {
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if (made.st_gid != existing.st_gid && ::fchown(fd, uid_t(-1), existing.st_gid) != 0)
        return false;
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// A save that left the chosen name as it was: its old file, or none.
SaveOutcome leftAsItWas(SaveOutcome outcome, bool existed) {
    outcome.targetExisted = existed;
    outcome.targetUnchanged = true;
    return outcome;
}

// Writes a temporary file that replaces the target once it is complete. Gives nothing when
// the existing file's group cannot be kept: the caller then writes that file in place.
std::optional<SaveOutcome> replace(const SavedText& document, const QByteArray& name,
                                   const struct stat* existing) {
    const bool existed = existing != nullptr;
    // Unreadable to others until it has the existing file's mode.
    TemporaryFile temporary(name, existing ? 0600 : 0666);
    if (temporary.handle() < 0)
        return leftAsItWas(SaveOutcome::cannotCreate(temporary.openError()), existed);
    if (existing && !keepGroupAndMode(temporary.handle(), *existing))
        return std::nullopt;
    // A text of known size that the disk cannot hold beside the old file is not begun.
    const std::optional<quint64> exact = document.exactBytes();
    const std::optional<DiskRoom> disk = exact ? diskRoomOf(temporary.handle()) : std::nullopt;
    if (exact && disk && disk->blocksFor(*exact) > disk->freeBytes) {
        SaveOutcome outcome{Kind::NoRoom, {}};
        outcome.cause = SaveOutcome::Cause::DiskFull;
        outcome.neededBytes = *exact;
        outcome.roomBytes = disk->freeBytes;
        return leftAsItWas(outcome, existed);
    }
    if (const int error = temporary.write(document)) {
        SaveOutcome outcome{Kind::WriteError, {}};
        if (error == ENOSPC || error == EDQUOT)
            outcome.cause = SaveOutcome::Cause::DiskFull;
        return leftAsItWas(outcome, existed);
    }
    // A name the system refuses is only found out when the finished text is moved into
    // place: the file could not be created, nothing failed to be written.
    if (!temporary.moveTo(name))
        return leftAsItWas(SaveOutcome::cannotCreate(errno), existed);
    return SaveOutcome{};
}

} // namespace

SaveOutcome saveDocument(const SavedText& document, const QString& path) {
    const QByteArray chosen = QFile::encodeName(path);
    struct stat st {};
    // A name that cannot be looked up (a loop of links, a name too long, a folder that may not
    // be searched) is refused in the system's words; a missing one is created.
    if (::stat(chosen.constData(), &st) != 0 && errno != ENOENT)
        return SaveOutcome::cannotCreate(errno);
    const QByteArray name = finalName(chosen);
    const bool exists = ::stat(name.constData(), &st) == 0;
    // A folder is refused by the open, in the system's words.
    if (exists && (S_ISDIR(st.st_mode) || keepsTheExistingFile(name, st)))
        return saveInPlace(document, name, st);
    if (std::optional<SaveOutcome> replaced = replace(document, name, exists ? &st : nullptr))
        return *replaced;
    return saveInPlace(document, name, st);
}

#else

SaveOutcome saveDocument(const SavedText& document, const QString& path) {
    return saveWithQtFiles(document, path);
}

#endif

} // namespace resultlist

#include "resultlist/resultfile.h"

#include "resultlist/resultdocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace resultlist {

namespace {

using Kind = SaveOutcome::Kind;

SaveOutcome cannotCreate(const QFileDevice& file) {
    return {Kind::CannotCreate, file.errorString()};
}

// The name a save finally writes: symbolic links followed to the end. A dangling link gives
// the name it points at, which the save creates; a loop stays a link, and opening it fails.
QString finalName(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

SaveOutcome writeInPlace(const ResultDocument& document, const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return cannotCreate(file);
    const bool written = document.writeText(file) && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return {Kind::WriteError, {}};
    return {};
}

#ifdef Q_OS_UNIX

using ExistingFile = struct stat;

QByteArray native(const QString& name) {
    return QFile::encodeName(name);
}

bool mayWrite(const QString& name, int how) {
    return faccessat(AT_FDCWD, native(name).constData(), how, AT_EACCESS) == 0;
}

// True where replacing the existing file `st` would lose what its users rely on.
bool keepsTheExistingFile(const QString& name, const ExistingFile& st) {
    if (!S_ISREG(st.st_mode))
        return true; // a device or pipe: a file put in its place would never reach it
    if (st.st_nlink > 1)
        return true; // the other names would keep the old text
    if (st.st_uid != geteuid())
        return true; // the owner would change to the user who saves
    if (!mayWrite(name, W_OK))
        return true; // a file the user may not write is refused, not replaced
    return !mayWrite(QFileInfo(name).absolutePath(), W_OK | X_OK); // no new file can go there
}

// Gives the temporary file the existing file's group (QSaveFile gives it the mode); false
// when the user may not give it that group.
bool keepGroup(const QSaveFile& file, const ExistingFile& existing) {
    struct stat made {};
    if (fstat(file.handle(), &made) != 0)
        return false;
    return made.st_gid == existing.st_gid || fchown(file.handle(), uid_t(-1), existing.st_gid) == 0;
}

#else

struct ExistingFile {};

#endif

// Writes a temporary file that replaces the target once it is complete. Gives nothing when
// the existing file's group cannot be kept: the caller then writes that file in place.
std::optional<SaveOutcome> replace(const ResultDocument& document, const QString& name,
                                   const ExistingFile* existing) {
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return cannotCreate(file);
#ifdef Q_OS_UNIX
    if (existing && !keepGroup(file, *existing))
        return std::nullopt; // the temporary file goes with `file`
#else
    Q_UNUSED(existing);
#endif
    // Flushed here because commit() does not notice a buffer that fails to reach the disk as
    // the file is closed, and would put the truncated file in place.
    if (!document.writeText(file) || !file.flush()) {
        file.cancelWriting();
        return SaveOutcome{Kind::WriteError, {}};
    }
    if (!file.commit()) {
        // A name the system refuses (too long, say) is only found out when the finished text
        // is moved into place: the file could not be created, nothing failed to be written.
        if (file.error() == QFileDevice::RenameError)
            return cannotCreate(file);
        return SaveOutcome{Kind::WriteError, {}};
    }
    return SaveOutcome{};
}

} // namespace

SaveOutcome saveDocument(const ResultDocument& document, const QString& path) {
    const QString name = finalName(path);

#ifdef Q_OS_UNIX
    ExistingFile st{};
    const ExistingFile* existing = ::stat(native(name).constData(), &st) == 0 ? &st : nullptr;
    // A folder is refused by the open, in the system's words.
    if (existing && (S_ISDIR(st.st_mode) || keepsTheExistingFile(name, st)))
        return writeInPlace(document, name);
#else
    const QFileInfo info(name);
    if (info.exists() && !info.isFile() && !info.isDir())
        return writeInPlace(document, name);
    const ExistingFile* existing = nullptr;
#endif
    if (std::optional<SaveOutcome> replaced = replace(document, name, existing))
        return *replaced;
    return writeInPlace(document, name);
}

} // namespace resultlist

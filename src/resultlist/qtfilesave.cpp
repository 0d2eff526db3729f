#include "resultlist/qtfilesave.h"

#include "resultlist/savedtext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace resultlist {

namespace {

using Kind = SaveOutcome::Kind;

SaveOutcome cannotCreate(const QFileDevice& file) {
    return {Kind::CannotCreate, file.errorString()};
}

SaveOutcome writeInPlace(const SavedText& document, const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return cannotCreate(file);
    const bool written = document.writeText(file) && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return {Kind::WriteError, {}};
    return {};
}

} // namespace

SaveOutcome saveWithQtFiles(const SavedText& document, const QString& path) {
    const QFileInfo info(path);
    const QString name = info.isSymLink() ? info.symLinkTarget() : path;
    const QFileInfo target(name);
    if (target.exists() && !target.isFile() && !target.isDir())
        return writeInPlace(document, name);

    // A text of known size that the disk cannot hold is not begun.
    if (const std::optional<quint64> exact = document.exactBytes()) {
        const QStorageInfo disk(target.absolutePath());
        if (disk.isValid() && disk.bytesAvailable() >= 0 &&
            *exact > quint64(disk.bytesAvailable())) {
            SaveOutcome outcome{Kind::NoRoom, {}};
            outcome.cause = SaveOutcome::Cause::DiskFull;
            outcome.targetExisted = target.exists();
            outcome.neededBytes = *exact;
            outcome.roomBytes = quint64(disk.bytesAvailable());
            return outcome;
        }
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return cannotCreate(file);
    // Flushed here because commit() does not notice a buffer that fails to reach the disk as
    // the file is closed, and would put the truncated file in place.
    if (!document.writeText(file) || !file.flush()) {
        file.cancelWriting();
        return {Kind::WriteError, {}};
    }
    if (!file.commit()) {
        // A name the system refuses is only found out when the finished text is moved into
        // place: the file could not be created, nothing failed to be written.
        if (file.error() == QFileDevice::RenameError)
            return cannotCreate(file);
        return {Kind::WriteError, {}};
    }
    return {};
}

} // namespace resultlist

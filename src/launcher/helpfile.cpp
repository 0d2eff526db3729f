/*
 * Picks the help file's argument by testing two folders for a regular file; nothing is opened
 * here.
 */
#include "launcher/helpfile.h"

#include "buildconfig.h"

#include <QDir>
#include <QFileInfo>

namespace launcher {

QString helpFileArgument(const QString& fileName, const QString& currentFolder,
                         const QString& programFolder) {
    // isFile rejects a folder of that name, which then falls through to the installed copy.
    if (QFileInfo(QDir(currentFolder).filePath(fileName)).isFile())
        return fileName;
    const QString installed = QDir::cleanPath(
        QDir(programFolder).filePath(QStringLiteral(TAVREL_DATA_FROM_BINDIR "/") + fileName));
    if (QFileInfo(installed).isFile())
        return installed;
    return fileName;
}

} // namespace launcher

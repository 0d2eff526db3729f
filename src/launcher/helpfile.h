#pragma once

#include <QString>

namespace launcher {

// The help text to open: the file of that name in the current folder, as always; when the
// current folder has none (a program started from the desktop menu starts in the home
// folder), the copy installed with the program (<prefix>/share/tavrel beside <prefix>/bin, as
// configured), given by its absolute path. With neither, the plain name, and the editor says what
// is missing.
QString helpFileArgument(const QString& fileName, const QString& currentFolder,
                         const QString& programFolder);

} // namespace launcher

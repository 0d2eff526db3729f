#pragma once

#include "resultlist/resultfile.h"

#include <QString>

namespace resultlist {

class SavedText;

// Saving through Qt's own file classes alone, for systems without the POSIX calls saveDocument
// uses. An existing file that is not a regular one (a device, say) is written in place; any
// other target is replaced by a complete temporary file, so that a failed save leaves an
// existing file as it was. Links, owners and locks are the system's business there.
SaveOutcome saveWithQtFiles(const SavedText& document, const QString& path);

} // namespace resultlist

#pragma once

#include "resultlist/resultfile.h"

#include <QByteArray>

#include <sys/stat.h>

namespace resultlist {

class SavedText;

// Writes the list over the existing file `name` (as the system spells it, found as `existing`),
// keeping the file itself: its other names, owner and mode stay. A named pipe without a reader is
// refused rather than waited for. A regular file is locked against other saves for the whole write;
// the text must fit where the file system tells its free room, and when a write fails all the
// same the file's old bytes are put back.
SaveOutcome saveInPlace(const SavedText& document, const QByteArray& name,
                        const struct stat& existing);

} // namespace resultlist

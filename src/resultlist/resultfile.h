#pragma once

#include <QString>

namespace resultlist {

class ResultDocument;

// What became of saving the list to a file.
struct SaveOutcome {
    enum class Kind {
        Saved,
        CannotCreate, // nothing was written; `reason` says why, in the system's words
        WriteError,   // the file was opened but the text did not reach it whole
    };
    Kind kind = Kind::Saved;
    QString reason;
};

// Writes the list's text to `path` in GBK.
//
// Normally the text goes to a temporary file beside the target, which replaces the target only
// once it is complete, so a failed save leaves an existing file as it was. The existing file
// is written in place instead (emptied, then written) wherever a replacement would change what
// users rely on: a device, pipe or socket; a file with more than one hard link (the other
// names would keep the old text); a file owned by someone else or one the user may not write
// (the owner and the refusal stay as they are); a file in a folder that refuses new files; a
// file whose group a new file cannot take. A symbolic link is followed and the file it leads
// to is saved; the link stays. A replacement keeps the file's mode and group.
SaveOutcome saveDocument(const ResultDocument& document, const QString& path);

} // namespace resultlist

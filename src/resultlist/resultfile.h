#pragma once

#include <QString>

namespace resultlist {

class SavedText;

// What became of saving the list to a file.
struct SaveOutcome {
    enum class Kind {
        Saved,
        CannotCreate, // nothing was written; `reason` says why, in the system's words
        WriteError,   // the file was opened but the text did not reach it whole
        // The text did not reach a file written in place (or would not have fitted there), and
        // the file holds its old text as before.
        WriteErrorOldTextKept,
        // The text's size was known (SavedText::exactBytes) and the disk has less room than it
        // takes: nothing was written. `neededBytes` and `roomBytes` say how much.
        NoRoom,
    };
    // What the system's refusal comes to, where it can be told in plainer words.
    enum class Cause {
        Other,
        DiskFull,   // no room left on the disk, or in the user's share of it
        PipeUnread, // a named pipe that no program reads from
    };
    Kind kind = Kind::Saved;
    QString reason;
    Cause cause = Cause::Other;
    // A save that did not succeed: whether there was a file by the chosen name before, and
    // whether the name still holds what it held (its old text, or no file at all).
    bool targetExisted = false;
    bool targetUnchanged = true;
    // NoRoom: the bytes the text takes on the disk, and the room there is.
    quint64 neededBytes = 0;
    quint64 roomBytes = 0;

    // A file the system refused, with its reason (an errno value).
    static SaveOutcome cannotCreate(int systemError);
};

// Writes the text (the list's: see SavedTextEncoder for its bytes) to `path`. A relative path is
// taken from the current folder as the system names it, whatever its name's encoding.
//
// Normally the text goes to a temporary file beside the target, which replaces the target only
// once it is complete, so a failed save leaves an existing file as it was. The existing file
// is written in place instead (see saveInPlace) wherever a replacement would change what users
// rely on: a device, pipe or socket; a file with more than one hard link (the other names would
// keep the old text); a file owned by someone else or one the user may not write (the owner
// and the refusal stay as they are); a file in a folder that refuses new files; a file whose
// group a new file cannot take. A symbolic link is followed and the file it leads to is saved;
// the link stays. A link that leads nowhere in the end (a loop) fails, with the system's
// reason. A replacement keeps the file's mode and group.
SaveOutcome saveDocument(const SavedText& document, const QString& path);

} // namespace resultlist

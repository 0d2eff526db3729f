#pragma once

#include "resultlist/resultfile.h"

#include <QString>

#include <optional>

class QWidget;

namespace resultlist {

class SaveDialog;
class SavedText;

// A save to the file the user chose, and what became of it.
struct ChosenSave {
    QString path;
    SaveOutcome outcome;

    // The path as messages show it: whole, in the system's separators.
    QString shownPath() const;
};

// Asks `dialog` where to save, offering `lastPath`, which then remembers the choice, and saves
// `text` there under the wait cursor when its size calls for one. Nothing when the user cancels.
std::optional<ChosenSave> chooseAndSave(QWidget* parent, SaveDialog& dialog, QString& lastPath,
                                        const SavedText& text);

} // namespace resultlist

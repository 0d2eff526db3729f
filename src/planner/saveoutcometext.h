#pragma once

#include <QString>

namespace resultlist {
struct ChosenSave;
}

namespace planner {

// What a page says after a save, and whether it is a problem.
struct SaveOutcomeText {
    QString text;
    bool problem = false;
};

// The words for what became of a save to the file the user chose; `size` is the file's size as
// the room on the disk is compared with it.
SaveOutcomeText saveOutcomeText(const resultlist::ChosenSave& save, const QString& size);

} // namespace planner

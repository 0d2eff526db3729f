#pragma once

#include "resultlist/savedialog.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

// Answers the save dialog from a script and records the path it offered.
class ScriptedSaveDialog : public resultlist::SaveDialog {
public:
    std::optional<QString> choose(QWidget*, const QString& proposed) override;

    QStringList offered;
    // Answers, front first; Cancel when none is left.
    std::deque<std::optional<QString>> answers;
    // Runs while the dialog is open, before it answers: what changes behind its back.
    std::function<void()> whileOpen;
};

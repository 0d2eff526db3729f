#pragma once

#include "planner/planfiledialogs.h"

namespace planner {

// The plan files' questions in Qt's own file dialog and in message boxes: both dialogs list plan
// files; neither replaces a file nor adds an extension
// by itself, which the session does, in the window's words.
class QtPlanFileDialogs : public PlanFileDialogs {
public:
    std::optional<QString> chooseOpen(QWidget* parent, const QString& folder) override;
    std::optional<QString> chooseSave(QWidget* parent, const QString& proposed) override;
    UnsavedAnswer askToSave(QWidget* parent, const QString& name) override;
    bool askToReplace(QWidget* parent, const QString& path) override;
};

} // namespace planner

#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace planner {

// What the user says when a plan with changes not saved would go.
enum class UnsavedAnswer { Save, Discard, Cancel };

// The questions the plan files ask. The window asks through Qt's dialogs and message boxes
// (QtPlanFileDialogs); tests answer with a script.
class PlanFileDialogs {
public:
    virtual ~PlanFileDialogs() = default;
    // The plan file to open, offered from `folder`; nothing when the user cancels.
    virtual std::optional<QString> chooseOpen(QWidget* parent, const QString& folder) = 0;
    // Where to save the plan file, offering `proposed` (a name, or the path saved last); nothing
    // when the user cancels. The path comes as typed: the session adds the extension and asks
    // before it replaces a file.
    virtual std::optional<QString> chooseSave(QWidget* parent, const QString& proposed) = 0;
    // The plan `name` has changes not saved: save them, let them go, or cancel.
    virtual UnsavedAnswer askToSave(QWidget* parent, const QString& name) = 0;
    // The file `path` exists: whether to replace it.
    virtual bool askToReplace(QWidget* parent, const QString& path) = 0;
};

} // namespace planner

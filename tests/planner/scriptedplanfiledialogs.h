#pragma once

#include "planner/planfiledialogs.h"

#include <QFileInfo>
#include <QStringList>

#include <deque>

// The plan files' questions answered from a script, every question noted: "open", "save NAME"
// (the name offered), "unsaved NAME", "replace NAME". A null path stands for a cancelled
// dialog; a question the script does not answer is cancelled, with a warning.
class ScriptedPlanFileDialogs : public planner::PlanFileDialogs {
public:
    QStringList paths;
    std::deque<planner::UnsavedAnswer> unsaved;
    std::deque<bool> replace;
    QStringList asked;

    std::optional<QString> chooseOpen(QWidget*, const QString&) override {
        asked << QStringLiteral("open");
        return nextPath();
    }
    std::optional<QString> chooseSave(QWidget*, const QString& proposed) override {
        asked << QStringLiteral("save ") + QFileInfo(proposed).fileName();
        return nextPath();
    }
    planner::UnsavedAnswer askToSave(QWidget*, const QString& name) override {
        asked << QStringLiteral("unsaved ") + name;
        if (unsaved.empty())
            return unexpected(planner::UnsavedAnswer::Cancel);
        const planner::UnsavedAnswer answer = unsaved.front();
        unsaved.pop_front();
        return answer;
    }
    bool askToReplace(QWidget*, const QString& path) override {
        asked << QStringLiteral("replace ") + QFileInfo(path).fileName();
        if (replace.empty())
            return unexpected(false);
        const bool answer = replace.front();
        replace.pop_front();
        return answer;
    }

private:
    std::optional<QString> nextPath() {
        if (paths.isEmpty())
            return unexpected(std::optional<QString>());
        const QString path = paths.takeFirst();
        if (path.isNull())
            return std::nullopt;
        return path;
    }
    template <class T> static T unexpected(T answer) {
        qWarning("a question the script does not answer");
        return answer;
    }
};

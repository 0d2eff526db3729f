#pragma once

#include "scriptedplanfiledialogs.h"
#include "scriptedsavedialog.h"

#include "planner/needlines.h"
#include "planner/plannerwindow.h"

#include "planning/plansummary.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace planner {
class NeedsTable;
class PlanTableView;
} // namespace planner

// A planner window shown and active, with a scripted save dialog, and its controls by name.
class PlannerFixture {
public:
    PlannerFixture();
    ~PlannerFixture();

    planner::PlannerWindow& window() { return *m_window; }

    // The plan files' questions, answered from a script (none answered unless a test says).
    ScriptedPlanFileDialogs planFileDialogs;

    template <class T> T* control(const char* name) const {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("the planner has no control %s", name);
        return found;
    }
    QLineEdit* block() const;
    QComboBox* mode() const;
    QLineEdit* value() const;
    planner::NeedsTable* needs() const;
    planner::PlanTableView* table() const;
    QString summary() const;
    QString message() const;
    QString focusedName() const;

    // Fills the fields as a user does (the needs by pasting their lines) and presses 规划.
    void request(const QString& block, planning::PlanMode mode, const QString& value);
    // Needs written "name=hosts,hosts,..." as tavrel-plan --needs takes them.
    void requestNeeds(const QString& block, const QString& needs);
    // Needs and existing subnets (each "name=block" or "block", joined by commas, pasted into
    // their table), growth (typed; empty for none) and the nibble option, as a user gives them,
    // then 规划.
    void requestAround(const QString& block, const QString& needs, const QString& existing,
                       const QString& growth, bool nibble);
    // Types into a line edit from its start, replacing what it held.
    void type(QLineEdit* edit, const QString& text);
    void choose(planning::PlanMode mode);
    void pressPlan();

    int rowCount() const;
    // The cells of a row as the table shows them, joined by "|".
    QString shownRow(int row) const;

    ScriptedSaveDialog saveDialog;

private:
    std::unique_ptr<planner::PlannerWindow> m_window;
};

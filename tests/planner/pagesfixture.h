#pragma once

#include "scriptedplanfiledialogs.h"
#include "scriptedsavedialog.h"

#include "planner/plannerwindow.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QTabWidget;

// A planner window shown and active with both save dialogs scripted, for its 地址 and 汇总 pages.
class PagesFixture {
public:
    PagesFixture();
    ~PagesFixture();

    planner::PlannerWindow& window() { return *m_window; }

    // The plan files' questions, answered from a script (none answered unless a test says).
    ScriptedPlanFileDialogs planFileDialogs;

    template <class T> T* control(const char* name) const {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("the planner has no control %s", name);
        return found;
    }
    QTabWidget* pages() const;
    // The object name of the page shown, and of the control with the focus.
    QString currentPage() const;
    QString focusedName() const;
    // Turns to the page by its key, as a user does.
    void turnTo(Qt::Key key);

    // The 汇总 page: the list pasted in, the operation chosen, 计算 pressed and its end awaited.
    bool compute(const QString& items, int operation, const QString& block = QString());
    QStringList resultLines() const;
    QString setMessage() const;

    ScriptedSaveDialog csvDialog;
    ScriptedSaveDialog listDialog;

private:
    std::unique_ptr<planner::PlannerWindow> m_window;
};

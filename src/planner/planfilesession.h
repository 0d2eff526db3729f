#pragma once

#include "planner/planfiledialogs.h"

#include <QObject>
#include <QString>

class QWidget;

namespace resultlist {
class SavedText;
}

namespace planner {

class PlanDocumentHolder;

// The file side of the plan the 划分 page shows, apart from the page: the file it was opened from
// or saved to, New, Open, Save and Save As, the question before changes are lost, and the
// window's title (the CSV export keeps the window's own save dialog). Files are read by planning's
// reader, whole or not at all: a file refused leaves the plan shown as it was and says why and
// where. Saves go through the result list's rules (resultlist::saveDocument: the old file kept when
// a save fails, links and owners kept). Every question goes through `dialogs`.
class PlanFileSession : public QObject {
    Q_OBJECT
public:
    // `holder` and `dialogs` are borrowed; `window` owns the dialogs asked.
    PlanFileSession(PlanDocumentHolder& holder, PlanFileDialogs& dialogs, QWidget* window);

    // Asks through `dialogs` from now on (borrowed).
    void setDialogs(PlanFileDialogs& dialogs) { m_dialogs = &dialogs; }

    // The file the plan was opened from or last saved to; empty before either.
    const QString& path() const { return m_path; }
    // Whether the plan shown has changes not saved: edits since it was opened or saved, or a plan
    // never saved at all.
    bool isModified() const;
    // The window's title: the file's name (未命名 before a first save) with the mark of changes
    // where Qt shows it ("[*]", with QWidget::setWindowModified), then the window's own title;
    // that alone while there is no plan.
    QString windowTitle() const;

    // Each returns whether it was done: false when the user cancelled, or it failed and said so.
    // New and Open ask first when the plan shown has changes (mayDiscard).
    bool newPlan();
    bool open();
    // Opens `path` at once (the command line's file, a file dropped): no question asked.
    bool openFile(const QString& path);
    // Saves to the file the plan came from; Save As before there is one.
    bool save();
    bool saveAs();
    // Whether the plan shown may go (the window closes, another plan comes): asks to save, not
    // save or cancel when it has changes, and saves when told to.
    bool mayDiscard();

    // The holder's document changed (an edit, an undo, a new plan planned): the title may too.
    void documentChanged();

signals:
    // The title or the mark of changes may read otherwise.
    void titleChanged();
    // What the page's message line says: an outcome, or a problem.
    void message(const QString& text, bool problem);

private:
    // The path chosen, ".tavrelplan" added when its name has no extension, the user asked
    // before an existing file is replaced; nothing when cancelled.
    std::optional<QString> chooseTarget(const QString& proposed);
    bool writeFile(const QString& path, const resultlist::SavedText& text);
    bool saveTo(const QString& path);
    QString shownName() const;

    PlanDocumentHolder& m_holder;
    PlanFileDialogs* m_dialogs;
    QWidget* m_window;
    QString m_path;
};

} // namespace planner

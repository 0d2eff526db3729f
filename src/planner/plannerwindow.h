#pragma once

#include "planner/plandocumentholder.h"
#include "planner/plannerinput.h"

#include "ip/parsedblock.h"
#include "planning/columnwidths.h"
#include "planning/plandocument.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QToolButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace resultlist {
class SaveDialog;
struct ChosenSave;
} // namespace resultlist

namespace planner {

class AddressPage;
class NeedsTable;
class PlanFileDialogs;
class PlanFileSession;
class PlanMapPanel;
class PlanTableModel;
class PlanTableView;
class SetsPage;
class TextSaveDialog;

// The 子网规划 window, in three pages: 划分 plans any IPv4 or IPv6 block by a count of subnets,
// hosts per subnet, a prefix length or a list of needs (around existing subnets, with room to
// grow), keeps the plan as a document that is edited by hand with undo, shows its rows in a table
// that works each row out when it is drawn, copies the selected rows for a spreadsheet and saves
// the whole plan as CSV. Once a field changes after a plan, the rows are marked out of date and
// are neither copied nor saved until 规划 plans the fields again (one step of the document, as
// every edit): planning as the user types would throw away what the table shows while a request
// is half typed. 地址 shows an address's details (AddressPage) and 汇总 works out sets of
// addresses (SetsPage).
class PlannerWindow : public QWidget, private PlanDocumentHolder {
    Q_OBJECT
public:
    // The save dialogs are borrowed and must outlive the window: the plan's CSV file's, and the
    // 汇总 page's text file's (Qt's own dialog for text files when none is given).
    explicit PlannerWindow(resultlist::SaveDialog& saveDialog, QWidget* parent = nullptr);
    PlannerWindow(resultlist::SaveDialog& saveDialog, resultlist::SaveDialog& listSaveDialog,
                  QWidget* parent = nullptr);
    ~PlannerWindow() override;

    // Puts `block` in the block field, the focus on the field to fill in next.
    void setBlock(const QString& block);
    // Plans `block` split into at least `count` subnets, as the main window's request asks.
    void planCount(const QString& block, const QString& count);
    // Shows the window, or brings it to the front when it is shown already.
    void showAndRaise();

    // The plan shown no longer matches the fields.
    bool isOutOfDate() const { return m_outOfDate; }

    // The plan being edited; none before the first plan.
    planning::PlanDocument* document() override { return m_document ? &*m_document : nullptr; }
    const planning::PlanDocument* document() const { return m_document ? &*m_document : nullptr; }
    // Shows `document` (as opened from a file) in place of any other: the fields filled from its
    // recipe, the plan up to date with them.
    void setDocument(planning::PlanDocument document);

    // The plan files' questions: Qt's dialogs and message boxes, unless tests answer instead
    // (borrowed, to outlive the window).
    void setPlanFileDialogs(PlanFileDialogs& dialogs);
    // Opens the plan file `path` (the command line's) without a question; a file refused is
    // named in the message line with its reason and place. Whether it was opened.
    bool openPlanFile(const QString& path);
    // The file the plan shown was opened from or saved to; empty before either.
    QString planFilePath() const;
    // What a split asks (into 2^bits parts, bits from 1 to mostBits; none to cancel) and what a
    // note asks (the note, from the one there is; none to cancel): by default small dialogs
    // (editdialogs.h); tests answer in their stead.
    using SplitChooser =
        std::function<std::optional<int>(QWidget* parent, const ip::Block& block, int mostBits)>;
    using NoteAsker = std::function<std::optional<QString>(QWidget* parent, const ip::Block& block,
                                                           const QString& note)>;
    void setSplitChooser(SplitChooser chooser) { m_chooseSplit = std::move(chooser); }
    void setNoteAsker(NoteAsker asker) { m_askNote = std::move(asker); }

signals:
    // After every edit, undo, redo and re-plan of the document, and when it is replaced.
    void documentChanged();

public slots:
    // Plans what the fields ask for, or says why it cannot.
    void plan();
    // Puts the selected rows on the clipboard.
    void copySelectedRows();
    // Asks where to save the whole plan as CSV and saves it.
    void saveCsv();
    // The plan files (PlanFileSession): New asks first when the plan has changes, as Open does
    // before its dialog; Save writes to the plan's file, Save As asks where.
    void newPlan();
    void openPlan();
    void savePlan();
    void savePlanAs();

    // The edits of the result table, each one step of the document; a refused edit says why in
    // the message line. Split, rename, annotate and release act on the current row, join on the
    // rows selected.
    void splitCurrentRow();
    void joinSelectedRows();
    void renameCurrentRow();
    void annotateCurrentRow();
    void releaseCurrentRow();
    // Takes back the last step, or makes again the last taken back; a re-plan's takes the
    // fields back with it.
    void undo();
    void redo();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Closing asks to save a plan with changes; cancelling keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    PlannerWindow(resultlist::SaveDialog& saveDialog, resultlist::SaveDialog* listSaveDialog,
                  QWidget* parent);
    void buildPages(resultlist::SaveDialog& listSaveDialog);
    // Ctrl+Tab and Ctrl+Shift+Tab: the next and the previous page, round.
    void turnPage(int step);
    void buildControls();
    void buildActions();
    void buildPlanFiles();
    void buildTabOrder();
    void nameControls();
    void showMode(int mode);
    PlannerInput input() const;
    void refuse(const InputRefusal& refusal);
    // How the plan shown came to change.
    enum class Change { Replaced, Edited, Stepped };
    // Shows the document's plan after a change, rows `first` to `last` selected (none: the rows
    // at the same place as before).
    void showDocument(Change change, std::optional<ip::Uint128> first = std::nullopt,
                      std::optional<ip::Uint128> last = std::nullopt,
                      std::optional<planning::ColumnWidths> widths = std::nullopt);
    // The widest cells of `plan`: as measured when it was shown before (undo and redo come back
    // to plans shown), or measured now, in the plan's pieces.
    planning::ColumnWidths measuredWidths(const planning::AddressPlan& plan);
    void keepWidths(const planning::AddressPlan& plan, const planning::ColumnWidths& widths);
    // The row the edits act on; none, and the message saying so, when there is none.
    std::optional<int> rowToEdit();
    // After an edit of the document: the rows from `at` (`more` of them after the first)
    // selected, or why it was refused.
    void afterEdit(planning::PlanEdit edit, const std::optional<planning::EditRefusal>& refused,
                   ip::Address at, ip::Uint128 more = 0);
    void refuseEdit(planning::PlanEdit edit, const planning::EditRefusal& refusal);
    void renameRow(int row, const QString& name);
    void updateEditActions();
    // The message line once the plan has changed: the fields' being out of date, or nothing.
    void showPlanState();
    // Undo or redo (`move`) of a step that did `edit`, and the page brought up to date with it.
    void step(planning::PlanEdit edit, const std::function<void()>& move);
    // The nibble option goes with IPv6 blocks.
    void updateNibble();
    // The fields as the recipe asks: the request of the plan shown.
    void fillFields(const planning::PlanRecipe& recipe);
    // The block as the summary tells it, and the command that lists the plan, from the fields.
    void readGivenBlock();
    // A field changed: a plan shown is out of date.
    void markOutOfDate();
    void showMessage(const QString& text, bool problem);
    void showSaveOutcome(const resultlist::ChosenSave& save, const QString& size);
    void updateMessageIcon();
    // The needs table as tall as its rows, the results the rest.
    void giveResultsTheRoom();
    // The table as wide as its columns need (fittedTableWidth), the map the rest.
    void giveTableItsWidth();
    // What the table takes for an IPv6 plan's columns, its scroll bar and frame.
    int fittedTableWidth() const;
    // No larger than the screen's room for windows.
    void fitToScreen();
    int defaultWidth() const;
    // PlanDocumentHolder: a plan opened from a file, and New.
    void openDocument(planning::PlanDocument document) override;
    void clearDocument() override;
    // The title names the plan's file, with the mark of changes.
    void showPlanFileTitle();

    resultlist::SaveDialog& m_saveDialog;
    std::unique_ptr<TextSaveDialog> m_ownListSaveDialog;
    QString m_savePath;
    bool m_watchingScreen = false;
    bool m_fittedToScreen = false;
    bool m_outOfDate = false;
    bool m_fillingFields = false;

    std::optional<planning::PlanDocument> m_document;
    // The block as typed for the plan shown, and tavrel-plan's command for its rows.
    ip::ParsedBlock m_given;
    QString m_command;
    // The widths of the plans shown lately, most recent last.
    std::vector<std::pair<planning::AddressPlan, planning::ColumnWidths>> m_measured;
    SplitChooser m_chooseSplit;
    NoteAsker m_askNote;

    QTabWidget* m_pages = nullptr;
    QWidget* m_splitPage = nullptr;
    AddressPage* m_addressPage = nullptr;
    SetsPage* m_setsPage = nullptr;
    QLineEdit* m_block = nullptr;
    QComboBox* m_mode = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLineEdit* m_value = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_needsPanel = nullptr;
    NeedsTable* m_needs = nullptr;
    QPushButton* m_addNeed = nullptr;
    QPushButton* m_removeNeeds = nullptr;
    NeedsTable* m_existing = nullptr;
    QPushButton* m_addExisting = nullptr;
    QPushButton* m_removeExisting = nullptr;
    QLineEdit* m_growth = nullptr;
    QCheckBox* m_nibble = nullptr;
    QPushButton* m_planButton = nullptr;
    PlanTableModel* m_model = nullptr;
    PlanTableView* m_table = nullptr;
    // The plan's map beside the table, and the box that shows or hides it.
    QCheckBox* m_showMap = nullptr;
    QSplitter* m_besideMap = nullptr;
    PlanMapPanel* m_mapPanel = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_messageIcon = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_undoButton = nullptr;
    QPushButton* m_redoButton = nullptr;
    QWidget* m_resultPanel = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_splitAction = nullptr;
    QAction* m_joinAction = nullptr;
    QAction* m_renameAction = nullptr;
    QAction* m_annotateAction = nullptr;
    QAction* m_releaseAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_selectAllAction = nullptr;
    QAction* m_saveAction = nullptr;
    std::unique_ptr<PlanFileDialogs> m_ownPlanFileDialogs;
    std::unique_ptr<PlanFileSession> m_planFiles;
    QToolButton* m_planFileButton = nullptr;
    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_savePlanAction = nullptr;
    QAction* m_saveAsAction = nullptr;
};

} // namespace planner

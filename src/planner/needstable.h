#pragma once

#include "planner/needlines.h"
#include "planner/needlist.h"

#include <QTableView>

#include <vector>

namespace planner {

class NeedsModel;

// The needs of an allocation, one a row: a name and a host count, both typed by the user, held
// compactly (NeedsModel) so that a million of them paste, plan and go at once. As in a
// spreadsheet: cells are selected one by one or in ranges, Delete clears them, Ctrl+Z and
// Ctrl+Y take edits back and make them again, Ctrl+C copies the selected cells as tab-separated
// text, Enter moves down a row and in the last row adds one. Insert adds a row and Ctrl+- removes
// the selected rows. Ctrl+V writes pasted lines (see readPastedLines) from the current cell down
// and across, adding rows as needed; with no cell selected they go after the rows filled in.
class NeedsTable : public QTableView {
    Q_OBJECT
public:
    explicit NeedsTable(QWidget* parent = nullptr);

    NeedsModel* needsModel() const { return m_model; }
    // The same table for other pairs of a name and a value (the existing subnets: a name and a
    // block): the columns' titles, the widest value the second column makes room for, and
    // whether its values are numbers.
    void setColumns(const QString& nameTitle, const QString& valueTitle, const QString& widestValue,
                    bool numbers);
    // Every row, blank ones included, as typed.
    const NeedList& needs() const;
    std::vector<NeedLine> needLines() const;
    // Starts afresh with these rows (one blank row when there are none); nothing to undo.
    void setNeedLines(const std::vector<NeedLine>& needs);

    int rowCount() const;
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);

    // Hands the text of a cell being edited to the table.
    void finishEditing();

    // Rows the table would show without scrolling, for the first size it is given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // A new empty row after the current one, with the focus in its name.
    void addNeed();
    // Removes the rows of the selected cells, or the current row; one empty row stays when all
    // go.
    void removeSelectedNeeds();
    // Empties the selected cells, or the current one.
    void clearSelectedCells();
    // Writes the needs of the clipboard's text into the table.
    void pasteNeeds();
    // Puts the selected cells on the clipboard, a row a line, cells joined by tabs.
    void copyCells();
    void undo();
    void redo();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void changeEvent(QEvent* event) override;

private:
    // The table's own keys; false for keys it leaves to the view.
    bool answerKey(QKeyEvent* event);
    // The row below the current one, added when the current one is the last.
    void moveDownOrAdd();
    void pasteAt(const PastedLines& lines, int row, int column);
    void appendLines(PastedLines lines);
    void fitColumns();
    int hostsColumnWidth() const;

    NeedsModel* m_model;
    QString m_widestValue;
};

} // namespace planner

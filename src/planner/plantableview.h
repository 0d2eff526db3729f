#pragma once

#include "planner/rowspan.h"

#include "planning/columnwidths.h"

#include <QAbstractItemView>

#include <vector>

class QHeaderView;

namespace planner {

// A table view for models of any number of rows a model can count (up to 2,147,483,647): every
// row has the same height, so a row's place follows from its number and nothing is kept per
// row. QTableView keeps an entry per row in its vertical header and counts positions in pixels,
// which neither fits in memory nor in an int for such tables. Rows are selected whole; the
// vertical scroll bar counts rows, the horizontal one pixels, and column titles stand in a
// header above the rows.
class PlanTableView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit PlanTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QHeaderView* header() const { return m_header; }

    // The row at the top of the viewport.
    int firstShownRow() const;
    // Rows that fit whole in the viewport, at least 1.
    int pageRows() const;
    // The selected rows, joined and in order.
    std::vector<RowSpan> selectedRows() const;
    // Column widths that fit the titles and the widest cell of the whole plan, worked out from
    // the plan's values (PlanTableModel::columnWidths), never by reading its rows; columns empty
    // on every row are hidden. Width to spare is shared among the columns shown, until the user
    // sizes a column; a double click on a divider fits the column before it.
    void fitColumns();
    // After an edit: the columns fitted again, unless the user has sized them, so that an
    // edited row's cells show whole.
    void refitColumns();
    // The width that fits a column's title and widest cell; 0 for a column empty throughout.
    int fittedWidth(int column) const;
    // The same for a plan of these widest cells, its widest name, and whether it has free rows
    // and existing subnets.
    int fittedWidth(int column, const planning::ColumnWidths& widths, const QString& widestName,
                    bool freeRows, bool existingRows = false) const;

    // Rows `first` to `last` selected, the current cell in `first` and `column`, the rows from
    // `top` shown where they fit, `first` shown in any case.
    void showRows(int first, int last, int column, int top);
    // Starts editing the name of row `row` in place, showing the name column if it was hidden.
    void editName(int row);

    // Rows of a plan that no longer matches what was asked are drawn greyed.
    void setOutOfDate(bool outOfDate);
    bool isOutOfDate() const { return m_outOfDate; }

    // The text colour of the free space's rows (drawn in italics): between the palette's text
    // and its ground, still readable.
    static QColor freeRowText(const QPalette& palette);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    // Typing does not search: a search would read every row.
    void keyboardSearch(const QString& search) override;
    // Only the selected cells in the rows on screen; a selection of millions of rows is read
    // through selectedRows().
    QModelIndexList selectedIndexes() const override;

public slots:
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // The menu opens where the pointer is, or from the keyboard at the current row.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The row under viewport height y, clamped to the rows there are.
    int rowAtHeight(int y) const;
    void selectRows(int from, int to, QItemSelectionModel::SelectionFlags command);
    // A click or key on `index` with `modifiers`, as tables answer it.
    void moveTo(const QModelIndex& index, Qt::KeyboardModifiers modifiers);
    int rowCount() const;
    // The first column shown, and the one shown next to `column` in a direction.
    int firstShownColumn() const;
    int shownColumnBeside(int column, int step) const;
    // Sets each column shown to its fitted width and shares what is left of the viewport.
    void shareWidth();
    void fitColumn(int column);
    // The header, the viewport and the scroll bars placed for the size there is.
    void placeOnce();

    QHeaderView* m_header = nullptr;
    int m_rowHeight = 20;
    // Where a range selected with Shift, or by dragging, starts.
    int m_anchorRow = 0;
    bool m_dragSelecting = false;
    bool m_outOfDate = false;
    // The fitted widths; the user has sized a column since (no more sharing); the view sizes
    // columns itself just now.
    std::vector<int> m_fitted;
    bool m_userSized = false;
    bool m_sizing = false;
    // The viewport's width the columns were last shared for, and a share waiting to be made.
    int m_sharedWidth = -1;
    bool m_shareQueued = false;
    // Inside updateGeometries, and asked again from inside it.
    bool m_placing = false;
    bool m_placeAgain = false;
};

} // namespace planner

#pragma once

#include "planning/addressplan.h"
#include "planning/columnwidths.h"
#include "planning/rowcells.h"
#include "planning/subnetrow.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <optional>

namespace planner {

// A plan's table for views: its rows in address order, worked out from their number when a view
// reads them, nothing kept per row. Shows the first maxShownRows rows of a larger plan. Counts
// and row numbers are grouped by thousands; a name longer than a cell can show is cut short.
// Free rows read "未分配" in their name cell, existing subnets "现有" in their number cell. The
// name cell is edited in place: the model hands the name typed to the window (renameRequested),
// which makes the edit on its document and shows the plan that comes of it.
class PlanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Data of every cell of a row: the row's planning::RowKind, as an int.
    static constexpr int RowKindRole = Qt::UserRole + 1;
    // The characters of a name a cell shows; longer ones end in "…".
    static constexpr qsizetype ShownCharacters = 200;

    explicit PlanTableModel(QObject* parent = nullptr);
    ~PlanTableModel() override;

    // Shows `plan`, whose cells are no wider than `widths` (columnWidths, names measured in a
    // terminal's columns: planning::terminalColumns).
    void setPlan(const planning::AddressPlan& plan, const planning::ColumnWidths& widths);
    void clear();
    // The plan shown; none before the first.
    const planning::AddressPlan* plan() const { return m_plan ? &*m_plan : nullptr; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The cell as the table shows it: counts grouped by thousands, the free space named.
    QString displayText(int row, int column) const;
    // The row's entry: its kind, cells and note.
    planning::PlanRow planRow(int row) const;
    // The widest cells of the plan (names measured in a terminal's columns), and whether any
    // row is free space (its name cell reads "未分配") or an existing subnet (its number cell
    // reads "现有").
    const planning::ColumnWidths& columnWidths() const { return m_widths; }
    bool hasFreeRows() const;
    bool hasExistingRows() const;

signals:
    // The user typed `name` into row `row`'s name cell.
    void renameRequested(int row, const QString& name);

private:
    struct CachedRow {
        int row = -1;
        planning::RowKind kind = planning::RowKind::Subnet;
        std::array<QString, planning::RowColumnCount> cells;
        QString note;
    };
    const CachedRow& cachedRow(int row) const;

    std::optional<planning::AddressPlan> m_plan;
    int m_rows = 0;
    planning::ColumnWidths m_widths;
    QStringList m_titles;
    // Views read a row cell by cell and role by role: the last row read is kept.
    mutable CachedRow m_cache;
};

} // namespace planner

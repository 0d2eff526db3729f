#pragma once

#include "planning/columnwidths.h"
#include "planning/rowcells.h"
#include "planning/subnetrow.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <memory>

namespace planning {
class BlockPlan;
}

namespace planner {

// A plan's table for views: its rows worked out from their number when a view reads them,
// nothing kept per row. Shows the first maxShownRows rows of a larger plan. Counts and row
// numbers are grouped by thousands; a name longer than a cell can show is cut short.
class PlanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Data of every cell of a row: the row's planning::RowKind, as an int.
    static constexpr int RowKindRole = Qt::UserRole + 1;
    // The characters of a name a cell shows; longer ones end in "…".
    static constexpr qsizetype ShownCharacters = 200;

    explicit PlanTableModel(QObject* parent = nullptr);
    ~PlanTableModel() override;

    void setPlan(std::shared_ptr<const planning::BlockPlan> plan);
    void clear();
    const std::shared_ptr<const planning::BlockPlan>& plan() const { return m_plan; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The cell as the table shows it: counts grouped by thousands, the free space named.
    QString displayText(int row, int column) const;
    // The widest cells of the plan (names measured in a terminal's columns), and whether any
    // row is free space (its name cell reads "未分配").
    const planning::ColumnWidths& columnWidths() const { return m_widths; }
    bool hasFreeRows() const;

private:
    struct CachedRow {
        int row = -1;
        planning::RowKind kind = planning::RowKind::Subnet;
        std::array<QString, planning::RowColumnCount> cells;
    };
    const CachedRow& cachedRow(int row) const;

    std::shared_ptr<const planning::BlockPlan> m_plan;
    int m_rows = 0;
    planning::ColumnWidths m_widths;
    QStringList m_titles;
    // Views read a row cell by cell and role by role: the last row read is kept.
    mutable CachedRow m_cache;
};

} // namespace planner

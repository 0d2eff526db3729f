#include "planner/plantablemodel.h"

#include "planner/groupeddigits.h"
#include "planner/plannertexts.h"
#include "planner/tablerows.h"
#include "planning/terminalcolumns.h"

#include "planning/blockplan.h"
#include "planning/rowcells.h"

namespace planner {

namespace {

using planning::RowColumn;

bool isCount(int column) {
    return RowColumn(column) == RowColumn::Number || RowColumn(column) == RowColumn::Needed ||
           RowColumn(column) == RowColumn::Hosts;
}

bool isNumber(int column) {
    return RowColumn(column) == RowColumn::Prefix || isCount(column);
}

// A name cut to what a cell can show, in a string of its own: a plan's names lie in text the
// plan keeps, and views hand cells on to readers that may keep them longer.
QString shownName(const QString& name) {
    if (name.size() <= PlanTableModel::ShownCharacters)
        return QString(name.constData(), name.size());
    return name.left(PlanTableModel::ShownCharacters) + texts::cutShort();
}

} // namespace

PlanTableModel::PlanTableModel(QObject* parent)
    : QAbstractTableModel(parent), m_titles(texts::columnTitles()) {}

PlanTableModel::~PlanTableModel() = default;

void PlanTableModel::setPlan(std::shared_ptr<const planning::BlockPlan> plan) {
    beginResetModel();
    m_plan = std::move(plan);
    m_rows = m_plan ? shownRowCount(*m_plan) : 0;
    m_widths = m_plan ? planning::columnWidths(*m_plan, planning::terminalColumns)
                      : planning::ColumnWidths();
    m_cache = CachedRow();
    endResetModel();
}

void PlanTableModel::clear() {
    setPlan(nullptr);
}

int PlanTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int PlanTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : planning::RowColumnCount;
}

const PlanTableModel::CachedRow& PlanTableModel::cachedRow(int row) const {
    if (m_cache.row != row) {
        const planning::SubnetRow value = tableRow(*m_plan, ip::Uint128(row));
        m_cache.row = row;
        m_cache.kind = value.kind;
        for (int column = 0; column < planning::RowColumnCount; ++column) {
            const QString cell = planning::rowCellText(value, planning::RowColumn(column));
            m_cache.cells[size_t(column)] = isCount(column) ? groupedDigits(cell)
                                            : RowColumn(column) == RowColumn::Name ? shownName(cell)
                                                                                   : cell;
        }
        if (value.kind == planning::RowKind::Free)
            m_cache.cells[size_t(RowColumn::Name)] = texts::unallocated();
    }
    return m_cache;
}

bool PlanTableModel::hasFreeRows() const {
    return m_plan && !m_plan->freeRowCount().isZero();
}

QString PlanTableModel::displayText(int row, int column) const {
    return cachedRow(row).cells[size_t(column)];
}

QVariant PlanTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumber(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    case RowKindRole:
        return int(cachedRow(index.row()).kind);
    default:
        return {};
    }
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_titles.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumber(section) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

} // namespace planner

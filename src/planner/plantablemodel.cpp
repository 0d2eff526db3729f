/*
 * Feeds the result table from an address plan, working rows out on demand instead of storing them
 * all. setPlan() and clear() swap the plan, row count, widths and cache together inside a model
 * reset; data() then takes its texts from a cache of the one row last asked for. The model never
 * alters the plan: an edited name leaves as renameRequested, and the table changes when setPlan()
 * brings another plan.
 */
#include "planner/plantablemodel.h"

#include "planner/groupeddigits.h"
#include "planner/plannertexts.h"
#include "planner/tablerows.h"

#include "planning/planrow.h"
#include "planning/rowcells.h"

namespace planner {

namespace {

using planning::RowColumn;

// These columns get their digits grouped; the prefix length is a number too, but is only aligned
// like one.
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
    // Building from pointer and length copies the characters, where copying the QString could go
    // on sharing the plan's text.
    if (name.size() <= PlanTableModel::ShownCharacters)
        return QString(name.constData(), name.size());
    return name.left(PlanTableModel::ShownCharacters) + texts::cutShort();
}

} // namespace

PlanTableModel::PlanTableModel(QObject* parent)
    : QAbstractTableModel(parent), m_titles(texts::columnTitles()) {}

PlanTableModel::~PlanTableModel() = default;

void PlanTableModel::setPlan(const planning::AddressPlan& plan,
                             const planning::ColumnWidths& widths) {
    beginResetModel();
    m_plan = plan;
    m_rows = shownRowCount(plan.rowCount());
    m_widths = widths;
    // Without this, a row number cached from the previous plan would still match in cachedRow()
    // and show the old texts.
    m_cache = CachedRow();
    endResetModel();
}

void PlanTableModel::clear() {
    beginResetModel();
    m_plan.reset();
    // Zero rows go with having no plan: data() then rejects every index, so planRow() is not
    // reached through it with nothing to read.
    m_rows = 0;
    m_widths = planning::ColumnWidths();
    m_cache = CachedRow();
    endResetModel();
}

int PlanTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int PlanTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : planning::RowColumnCount;
}

// Needs a plan and a row within it; neither is checked here.
planning::PlanRow PlanTableModel::planRow(int row) const {
    return m_plan->row(planning::RowNumber::fromIndex(ip::Uint128(row)));
}

const PlanTableModel::CachedRow& PlanTableModel::cachedRow(int row) const {
    // A view asks for several columns and roles of a row in succession, so keeping one row saves
    // working it out each time. The reference returned shows another row's content once a
    // different row is asked for.
    if (m_cache.row != row) {
        const planning::PlanRow entry = planRow(row);
        const planning::SubnetRow& value = entry.cells;
        m_cache.row = row;
        m_cache.kind = value.kind;
        m_cache.note = entry.note;
        for (int column = 0; column < planning::RowColumnCount; ++column) {
            const QString cell = planning::rowCellText(value, planning::RowColumn(column));
            m_cache.cells[size_t(column)] = isCount(column) ? groupedDigits(cell)
                                            : RowColumn(column) == RowColumn::Name ? shownName(cell)
                                                                                   : cell;
        }
        // Done after the loop so that these labels replace the texts just filled in for the name
        // or the number.
        if (value.kind == planning::RowKind::Free)
            m_cache.cells[size_t(RowColumn::Name)] = texts::unallocated();
        if (value.kind == planning::RowKind::Existing)
            m_cache.cells[size_t(RowColumn::Number)] = texts::existingMarker();
    }
    return m_cache;
}

bool PlanTableModel::hasFreeRows() const {
    return m_plan && !m_plan->rowCount(planning::EntryKind::Free).isZero();
}

bool PlanTableModel::hasExistingRows() const {
    return m_plan && !m_plan->rowCount(planning::EntryKind::Existing).isZero();
}

// The column indexes the cache unchecked, so callers must pass one in range; data() does so by
// checking its index first.
QString PlanTableModel::displayText(int row, int column) const {
    return cachedRow(row).cells[size_t(column)];
}

QVariant PlanTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    // The name is read from the plan because the cached one may be cut to ShownCharacters, and
    // committing the cut text would lose the rest.
    case Qt::EditRole:
        // The editor starts from the name itself, not from what a free row's cell reads.
        if (RowColumn(index.column()) == RowColumn::Name)
            return planRow(index.row()).cells.name;
        return displayText(index.row(), index.column());
    case Qt::ToolTipRole:
        if (RowColumn(index.column()) == RowColumn::Name && !cachedRow(index.row()).note.isEmpty())
            return cachedRow(index.row()).note;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumber(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    case RowKindRole:
        return int(cachedRow(index.row()).kind);
    default:
        return {};
    }
}

// True means the request was passed on, not that the name changed; no dataChanged is emitted here.
// A directly connected receiver may reset the model before emit returns, so the index is not used
// after it.
bool PlanTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        RowColumn(index.column()) != RowColumn::Name)
        return false;
    // The window edits its document and shows the plan that comes of it.
    emit renameRequested(index.row(), value.toString());
    return true;
}

// Names are editable in every row, whatever its kind.
Qt::ItemFlags PlanTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && RowColumn(index.column()) == RowColumn::Name)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_titles.at(section);
    // Titles follow the same rule as data(), so each stands on the side where its cells' text is.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumber(section) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

} // namespace planner

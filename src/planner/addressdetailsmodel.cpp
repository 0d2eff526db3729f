/*
 * Serves label and value rows to a table view; setRows replaces them as a whole and no row is
 * edited in place. The view reads them through data(), and tabSeparated() writes the same labels
 * and values as text for copying.
 */
#include "planner/addressdetailsmodel.h"

#include "planner/pagetexts.h"

#include <QFontDatabase>

namespace planner {

AddressDetailsModel::AddressDetailsModel(QObject* parent)
    : QAbstractTableModel(parent),
      m_fixedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {}

void AddressDetailsModel::setRows(std::vector<ip::DetailRow> rows) {
    // The rows change between the two reset calls, so that attached views discard the indexes and
    // row count they hold for the old ones.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString AddressDetailsModel::tabSeparated(const std::vector<int>& rows) const {
    QString text =
        texts::detailItem() + QLatin1Char('\t') + texts::detailValue() + QLatin1Char('\n');
    const auto addRow = [&](const ip::DetailRow& row) {
        text += row.label + QLatin1Char('\t') + row.value + QLatin1Char('\n');
    };
    if (rows.empty()) {
        for (const ip::DetailRow& row : m_rows)
            addRow(row);
    } else {
        // Rows are written in the order given, and each number must be a present row: it is not
        // checked here.
        for (int row : rows)
            addRow(m_rows[size_t(row)]);
    }
    return text;
}

int AddressDetailsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AddressDetailsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AddressDetailsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const ip::DetailRow& row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return index.column() == ItemColumn ? row.label : row.value;
    case Qt::FontRole:
        // Labels and ordinary values get an empty variant instead, which leaves the view's own
        // font in force.
        if (index.column() == ValueColumn && row.binary)
            return m_fixedFont;
        break;
    default:
        break;
    }
    return {};
}

QVariant AddressDetailsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == ItemColumn ? texts::detailItem() : texts::detailValue();
}

} // namespace planner

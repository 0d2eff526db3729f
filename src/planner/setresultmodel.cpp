/*
 * Serves a shared, read-only set result to a table view as one column: the row count is fixed when
 * a result is set, and each line's text is asked of the result when the view wants it.
 */
#include "planner/setresultmodel.h"

#include "planner/pagecontrols.h"
#include "planner/pagetexts.h"
#include "planner/setoperation.h"

#include <algorithm>
#include <limits>

namespace planner {

SetResultModel::SetResultModel(QObject* parent) : QAbstractTableModel(parent) {}

void SetResultModel::setResult(std::shared_ptr<const SetResult> result) {
    beginResetModel();
    m_result = std::move(result);
    // lineCount() reads m_result, so this has to follow the assignment. A result of 3,000,000,000
    // lines is listed as 2,147,483,647 rows.
    m_rows = int(std::min<qint64>(lineCount(), std::numeric_limits<int>::max()));
    endResetModel();
}

qint64 SetResultModel::lineCount() const {
    return m_result ? m_result->lineCount() : 0;
}

int SetResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int SetResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant SetResultModel::data(const QModelIndex& index, int role) const {
    // Without a result m_rows is 0, so this check also keeps the null m_result from being read
    // below.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_result->lineText(index.row());
    return {};
}

QVariant SetResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return nameFromCaption(texts::setResultLabel());
}

} // namespace planner

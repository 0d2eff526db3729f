#pragma once

#include "ip/addressdetailrows.h"

#include <QAbstractTableModel>
#include <QFont>

#include <vector>

namespace planner {

// The details of an address as the 地址 page's table shows them: a row for each, its 项目 and
// its 值, the rows tavrel-plan's table writes. The binary rows take a fixed-width font.
class AddressDetailsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ItemColumn, ValueColumn, ColumnCount };

    explicit AddressDetailsModel(QObject* parent = nullptr);

    void setRows(std::vector<ip::DetailRow> rows);
    void clear() { setRows({}); }
    const ip::DetailRow& detailRow(int row) const { return m_rows[size_t(row)]; }

    // The rows (all when `rows` is empty) as tab-separated lines under the column titles.
    QString tabSeparated(const std::vector<int>& rows) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<ip::DetailRow> m_rows;
    QFont m_fixedFont;
};

} // namespace planner

#pragma once

#include <QAbstractTableModel>

#include <memory>

namespace planner {

class SetResult;

// The lines of a set operation's result as a list of one column, each worked out from the
// result's values when it is drawn, so that a result of millions of lines shows at once. At most
// the largest int of them are listed; the save writes them all.
class SetResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SetResultModel(QObject* parent = nullptr);

    void setResult(std::shared_ptr<const SetResult> result);
    void clear() { setResult(nullptr); }
    const std::shared_ptr<const SetResult>& result() const { return m_result; }
    // Every line of the result, also those not listed.
    qint64 lineCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const SetResult> m_result;
    int m_rows = 0;
};

} // namespace planner

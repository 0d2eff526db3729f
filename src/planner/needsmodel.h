#pragma once

#include "planner/needlist.h"

#include <QAbstractTableModel>
#include <QUndoStack>

#include <vector>

namespace planner {

// The needs table's rows over a NeedList: names and host counts as typed. Every change goes
// through edit(), which the undo stack can take back and make again. A cell longer than a line
// can show is handed to views cut short (the editor gets it whole), so that no cell's length
// slows the table down.
class NeedsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The characters a view is given of a cell; longer ones end in "…".
    static constexpr qsizetype ShownCharacters = 200;

    explicit NeedsModel(QObject* parent = nullptr);

    const NeedList& needs() const { return m_needs; }
    // Starts afresh with these rows; nothing to undo.
    void reset(NeedList needs);
    QUndoStack* undoStack() { return &m_undo; }
    // The columns' titles (by default "名称" and "主机数"), and whether the second holds numbers
    // (set on the right).
    void setColumnTitles(const QString& first, const QString& second, bool secondNumbers);

    // Makes the replacements (in row order, apart, counted in the rows as they are now) as one
    // step the user can undo.
    void edit(std::vector<NeedReplacement> replacements);
    // The rows' text as typed into a cell: tabs and line breaks, which would break a copied
    // table's rows and columns, become blanks.
    static QString typedText(const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    friend class NeedsEdit;
    // Replaces the rows, tells the views, and gives the rows removed.
    std::vector<NeedList> apply(std::vector<NeedReplacement> replacements);

    NeedList m_needs;
    QUndoStack m_undo;
    QString m_firstTitle;
    QString m_secondTitle;
    bool m_secondNumbers = true;
};

} // namespace planner

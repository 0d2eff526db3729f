/*
 * Serves a NeedList to Qt's views and routes edits through an undo stack. edit() pushes a
 * NeedsEdit, and the push itself runs redo(), which calls back into apply(); apply() changes the
 * rows and sends the view signals that fit the change. The rows apply() returns stay with the
 * command, ready to be swapped in again by undo(). reset() goes round this path: it sets the rows
 * directly and clears the stack, since the commands there count in rows that are gone.
 */
#include "planner/needsmodel.h"

#include "planner/plannertexts.h"

#include <QUndoCommand>

namespace planner {

// One edit of the needs. It keeps the rows the model does not hold just now (those it put in
// while undone, those it took out while done) and swaps them with the model's both ways, so
// that an edit of a million rows is held once, not twice.
class NeedsEdit : public QUndoCommand {
public:
    NeedsEdit(NeedsModel& model, std::vector<NeedReplacement> replacements)
        : m_model(model), m_regions(std::move(replacements)) {}

    // Both ways are the same swap, as after each run the regions describe the reverse change.
    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    void swap() {
        std::vector<NeedReplacement> replacements;
        // Noted before the lists are moved away; after apply() these are the row counts to take
        // out next time.
        std::vector<int> sizes;
        for (NeedReplacement& region : m_regions) {
            sizes.push_back(region.inserted.size());
            replacements.push_back({region.first, region.removed, std::move(region.inserted)});
        }
        std::vector<NeedList> removed = m_model.apply(std::move(replacements));
        // Each region now holds the rows put in; the ones after it moved by the difference.
        int shift = 0;
        for (size_t i = 0; i < m_regions.size(); ++i) {
            NeedReplacement& region = m_regions[i];
            // With 3 rows put in for 1 at row 2, a region at row 10 moves to 12; undoing takes 3
            // out for 1, a shift of -2, and brings it back to 10.
            region.first += shift;
            shift += sizes[i] - region.removed;
            region.removed = sizes[i];
            region.inserted = std::move(removed[i]);
        }
    }

    // Held by reference, as the command lives on this model's own undo stack.
    NeedsModel& m_model;
    std::vector<NeedReplacement> m_regions;
};

NeedsModel::NeedsModel(QObject* parent)
    : QAbstractTableModel(parent), m_firstTitle(texts::needName()),
      m_secondTitle(texts::needHosts()) {}

QString NeedsModel::typedText(const QString& text) {
    QString typed = text;
    for (QChar& c : typed) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return typed;
}

void NeedsModel::reset(NeedList needs) {
    beginResetModel();
    m_needs = std::move(needs);
    endResetModel();
    m_undo.clear();
}

void NeedsModel::edit(std::vector<NeedReplacement> replacements) {
    if (replacements.empty())
        return;
    m_undo.push(new NeedsEdit(*this, std::move(replacements)));
}

std::vector<NeedList> NeedsModel::apply(std::vector<NeedReplacement> replacements) {
    std::vector<NeedList> removed;
    if (replacements.empty())
        return removed;
    // Rows replaced one for one keep their numbers, so the views need only hear of new contents,
    // in one range from the first region to the last.
    bool sameRows = true;
    for (const NeedReplacement& r : replacements)
        sameRows = sameRows && r.removed == r.inserted.size();
    const int first = replacements.front().first;
    const int lastRemoved = replacements.back().first + replacements.back().removed - 1;
    if (sameRows) {
        removed = m_needs.replace(std::move(replacements));
        // A lone region of 0 rows for 0 gives lastRemoved = first - 1, which is no range to
        // announce.
        if (lastRemoved >= first)
            emit dataChanged(index(first, 0), index(lastRemoved, columnCount() - 1));
        return removed;
    }
    if (replacements.size() > 1) {
        // Views follow many removals or insertions best as one new start.
        beginResetModel();
        removed = m_needs.replace(std::move(replacements));
        endResetModel();
        return removed;
    }
    const int count = replacements.front().removed;
    const int inserted = replacements.front().inserted.size();
    // The first `kept` rows are overwritten in place and only the rest come or go: 5 rows at row
    // 10 replaced by 3 keep 10 to 12 and remove 13 and 14.
    const int kept = std::min(count, inserted);
    if (count > inserted) {
        beginRemoveRows({}, first + kept, first + count - 1);
        removed = m_needs.replace(std::move(replacements));
        endRemoveRows();
    } else {
        beginInsertRows({}, first + kept, first + inserted - 1);
        removed = m_needs.replace(std::move(replacements));
        endInsertRows();
    }
    // The overwritten rows changed too, which the insert or remove signals did not tell the views.
    if (kept > 0)
        emit dataChanged(index(first, 0), index(first + kept - 1, columnCount() - 1));
    return removed;
}

int NeedsModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_needs.size();
}

int NeedsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant NeedsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const QStringView text = m_needs.cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (text.size() > ShownCharacters)
            return text.left(ShownCharacters).toString() + texts::cutShort();
        // A cell shown whole needs no tooltip.
        return role == Qt::DisplayRole ? text.toString() : QVariant();
    case Qt::EditRole:
        return text.toString();
    case Qt::TextAlignmentRole:
        if (index.column() == needHostsColumn && m_secondNumbers)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool NeedsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const QString text = typedText(value.toString());
    // Unchanged text counts as accepted but leaves no undo step.
    if (m_needs.cell(index.row(), index.column()) == text)
        return true;
    // Edits work on whole rows, so the row's other cell is copied in beside the new text.
    NeedList after;
    after.append(index.column() == needNameColumn ? QStringView(text) : m_needs.name(index.row()),
                 index.column() == needHostsColumn ? QStringView(text)
                                                   : m_needs.hosts(index.row()));
    edit({{index.row(), 1, std::move(after)}});
    return true;
}

Qt::ItemFlags NeedsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant NeedsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole)
        return {};
    return section == needNameColumn ? m_firstTitle : m_secondTitle;
}

void NeedsModel::setColumnTitles(const QString& first, const QString& second, bool secondNumbers) {
    m_firstTitle = first;
    m_secondTitle = second;
    m_secondNumbers = secondNumbers;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace planner

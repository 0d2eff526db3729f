#include "planner/needsmodel.h"

#include "planner/plannertexts.h"

#include <QUndoCommand>

namespace planner {

// One edit of the needs, undone by putting the rows it replaced back.
class NeedsEdit : public QUndoCommand {
public:
    NeedsEdit(NeedsModel& model, std::vector<NeedsModel::Change> changes)
        : m_model(model), m_changes(std::move(changes)) {}

    void redo() override {
        std::vector<NeedReplacement> replacements;
        for (const NeedsModel::Change& change : m_changes)
            replacements.push_back({change.first, change.before.size(), change.after});
        m_model.apply(replacements);
    }
    void undo() override {
        // The rows as they stand after the edit: each change moved the ones after it.
        std::vector<NeedReplacement> replacements;
        int shift = 0;
        for (const NeedsModel::Change& change : m_changes) {
            replacements.push_back({change.first + shift, change.after.size(), change.before});
            shift += change.after.size() - change.before.size();
        }
        m_model.apply(replacements);
    }

private:
    NeedsModel& m_model;
    std::vector<NeedsModel::Change> m_changes;
};

NeedsModel::NeedsModel(QObject* parent) : QAbstractTableModel(parent) {}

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

void NeedsModel::edit(std::vector<Change> changes) {
    if (changes.empty())
        return;
    m_undo.push(new NeedsEdit(*this, std::move(changes)));
}

void NeedsModel::apply(const std::vector<NeedReplacement>& replacements) {
    if (replacements.empty())
        return;
    bool sameRows = true;
    for (const NeedReplacement& r : replacements)
        sameRows = sameRows && r.removed == r.inserted.size();
    if (sameRows) {
        m_needs.replace(replacements);
        const int first = replacements.front().first;
        const int last = replacements.back().first + replacements.back().removed - 1;
        if (last >= first)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
        return;
    }
    if (replacements.size() > 1) {
        // Views follow many removals or insertions best as one new start.
        beginResetModel();
        m_needs.replace(replacements);
        endResetModel();
        return;
    }
    const NeedReplacement& r = replacements.front();
    const int kept = std::min(r.removed, r.inserted.size());
    if (r.removed > r.inserted.size()) {
        beginRemoveRows({}, r.first + kept, r.first + r.removed - 1);
        m_needs.replace(replacements);
        endRemoveRows();
    } else {
        beginInsertRows({}, r.first + kept, r.first + r.inserted.size() - 1);
        m_needs.replace(replacements);
        endInsertRows();
    }
    if (kept > 0)
        emit dataChanged(index(r.first, 0), index(r.first + kept - 1, columnCount() - 1));
}

int NeedsModel::rowCount(const QModelIndex& parent) const {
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
        return role == Qt::DisplayRole ? text.toString() : QVariant();
    case Qt::EditRole:
        return text.toString();
    case Qt::TextAlignmentRole:
        if (index.column() == needHostsColumn)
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
    if (m_needs.cell(index.row(), index.column()) == text)
        return true;
    NeedList after;
    after.append(index.column() == needNameColumn ? QStringView(text) : m_needs.name(index.row()),
                 index.column() == needHostsColumn ? QStringView(text)
                                                   : m_needs.hosts(index.row()));
    edit({{index.row(), m_needs.slice(index.row(), 1), std::move(after)}});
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
    return section == needNameColumn ? texts::needName() : texts::needHosts();
}

} // namespace planner

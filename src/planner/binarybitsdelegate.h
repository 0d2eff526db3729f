#pragma once

#include <QStyledItemDelegate>

namespace planner {

class AddressDetailsModel;

// Draws a binary row's value with its network bits and its host bits apart: the "|" between
// them that tavrel-plan writes, the network bits in the text's colour and the host bits in
// another (hostBitColour), so that the two read apart in any palette, light or dark.
class BinaryBitsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit BinaryBitsDelegate(const AddressDetailsModel& model, QObject* parent = nullptr);

    // The palette's link colour where it reads well on the table's ground (at 4.5:1), else the
    // text's colour a little toward the ground.
    static QColor hostBitColour(const QPalette& palette, QPalette::ColorGroup group);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const AddressDetailsModel& m_model;
};

} // namespace planner

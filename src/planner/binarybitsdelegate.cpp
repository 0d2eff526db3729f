/*
 * Paints the value of a binary row in two pieces, split at its bar, and leaves other cells to the
 * base class. The style first draws the cell without its text, then the two pieces are drawn over
 * it in their own colours. The colour of the host bits is worked out from the palette at each
 * paint, by measuring contrast, so it follows a change of theme.
 */
#include "planner/binarybitsdelegate.h"

#include "planner/addressdetailsmodel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace planner {

namespace {

// Relative luminance, as the web's accessibility guidelines count it.
double binaryRowLuminance(const QColor& colour) {
    // Undoes the sRGB gamma of a channel between 0 and 1. As the weights below add up to 1, black
    // gives 0 and white gives 1.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double binaryRowContrast(const QColor& a, const QColor& b) {
    const double la = binaryRowLuminance(a);
    const double lb = binaryRowLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor BinaryBitsDelegate::hostBitColour(const QPalette& palette, QPalette::ColorGroup group) {
    const QColor ground = palette.color(group, QPalette::Base);
    const QColor link = palette.color(group, QPalette::Link);
    const QColor text = palette.color(group, QPalette::Text);
    // A link colour equal to the text's is refused however well it reads, since the two kinds of
    // bits would then look the same.
    if (binaryRowContrast(link, ground) >= 4.5 && link != text)
        return link;
    constexpr float towardGround = 0.3f;
    // Moves each channel 30% of the way to the ground: black text on white gives 0.3, white text
    // on black 0.7.
    const auto mix = [](float a, float b) { return a + (b - a) * towardGround; };
    return QColor::fromRgbF(mix(text.redF(), ground.redF()), mix(text.greenF(), ground.greenF()),
                            mix(text.blueF(), ground.blueF()));
}

// The model is held by reference and must outlive any painting. The indexes painted must be its
// own, because paint looks the row up by number.
BinaryBitsDelegate::BinaryBitsDelegate(const AddressDetailsModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

void BinaryBitsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const ip::DetailRow* row = index.isValid() && index.column() == AddressDetailsModel::ValueColumn
                                   ? &m_model.detailRow(index.row())
                                   : nullptr;
    // The "|" stands where the network bits end; nothing is marked when all or none are.
    const qsizetype bar = row && row->binary ? row->value.indexOf(QLatin1Char('|')) : -1;
    if (bar < 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString value = item.text;
    // The text is kept in value first, then emptied so that the style draws only the rest of the
    // cell, such as the selection's background.
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(2, 0, -2, 0);
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor network =
        item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the host bits keep the highlighted text's colour: the bar tells them.
    const QColor host = selected ? network : hostBitColour(item.palette, group);

    // The painter is shared with the cells drawn after this one, so its font, clip and pen are
    // restored at the end.
    painter->save();
    painter->setFont(item.font);
    painter->setClipRect(area);
    const QFontMetrics metrics(item.font);
    // The bar belongs to the network part: "1100|0011" has its bar at 4 and splits into "1100|"
    // and "0011".
    const QString networkPart = value.left(bar + 1);
    const int flags = int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine;
    painter->setPen(network);
    painter->drawText(area, flags, networkPart);
    painter->setPen(host);
    // The second piece starts where the first ends, measured in the same font, so the value reads
    // as one unbroken text.
    painter->drawText(area.adjusted(metrics.horizontalAdvance(networkPart), 0, 0, 0), flags,
                      value.mid(bar + 1));
    painter->restore();
}

} // namespace planner

/*
 * Collects the text and ground colours of a window's controls and rates two colours by contrast.
 * Nothing is rendered: paintedTexts() reads palettes, and asks groundBehind() for the ground of
 * controls drawn straight on an ancestor. contrast() first turns both colours into luminances, one
 * channel at a time.
 */
#include "paintedtexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// Undoes the sRGB curve for a component from 0 to 1: a straight line near black, a power above it,
// with 0 and 1 left as they are.
double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0.
double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

// The lighter colour goes on top, so the order of arguments does not matter: black and white give
// 1.05 / 0.05 = 21, equal colours 1.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Starts at the parent, so the widget's own background is not considered; the nearest ancestor
// that fills itself wins.
QColor groundBehind(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w->autoFillBackground())
            return w->palette().color(w->backgroundRole());
    }
    return QApplication::palette().color(QPalette::Window);
}

std::vector<PaintedText> paintedTexts(const QWidget& window) {
    std::vector<PaintedText> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // The pictures carry no text.
        if (label->pixmap().isNull())
            texts.push_back({label->objectName(), label->palette().color(label->foregroundRole()),
                             groundBehind(label)});
    }
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        texts.push_back({field->objectName(), field->palette().color(QPalette::Text),
                         field->palette().color(QPalette::Base)});
    // A group's title is painted on a patch of the group's own window colour.
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        texts.push_back({group->objectName(), group->palette().color(QPalette::WindowText),
                         group->palette().color(QPalette::Window)});
    for (const QCheckBox* box : window.findChildren<QCheckBox*>())
        texts.push_back(
            {box->objectName(), box->palette().color(QPalette::WindowText), groundBehind(box)});
    return texts;
}

QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor text(0xF0, 0xF0, 0xF0);
    // Both groups get the same colours, so the result does not depend on whether the window is
    // active.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, QColor(0x23, 0x23, 0x23));
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Light, window.lighter(150));
        dark.setColor(group, QPalette::Midlight, window.lighter(125));
        dark.setColor(group, QPalette::Mid, window.darker(120));
        dark.setColor(group, QPalette::Dark, window.darker(150));
        dark.setColor(group, QPalette::Shadow, Qt::black);
        dark.setColor(group, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        dark.setColor(group, QPalette::ToolTipBase, window);
        dark.setColor(group, QPalette::ToolTipText, text);
    }
    return dark;
}

#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <vector>

class QWidget;

// The colours a window paints its texts in, and how well they read: for the palette tests of
// every window.

// The contrast ratio of two colours, 1:1 to 21:1, as the web's accessibility guidelines count it.
double contrast(const QColor& a, const QColor& b);

// The ground a widget without a background of its own is painted on.
QColor groundBehind(const QWidget* widget);

struct PaintedText {
    QString control;
    QColor text;
    QColor ground;
};

// Each text of the window (labels, fields, group titles, check boxes) with the colours it is
// painted in.
std::vector<PaintedText> paintedTexts(const QWidget& window);

// A dark desktop palette, as dark themes give it.
QPalette darkPalette();

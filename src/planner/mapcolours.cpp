#include "planner/mapcolours.h"

#include <algorithm>
#include <cmath>

namespace planner {

namespace {

// Strong and soft by turns: dark enough for white labels and light enough for black ones, each
// at least 3:1 against the next (the contrast WCAG asks of shapes that must be told apart).
const std::array<QColor, MapColours::CycleLength> lightCycle = {
    QColor(0x1f, 0x5f, 0xa8), QColor(0xfd, 0xbf, 0x6f), QColor(0x1b, 0x6e, 0x20),
    QColor(0xf9, 0xb8, 0xc6), QColor(0x6a, 0x3d, 0x9a), QColor(0xa6, 0xe3, 0xe9),
};
// On a dark ground the strong colours are a little lighter, so that they stand apart from it.
const std::array<QColor, MapColours::CycleLength> darkCycle = {
    QColor(0x2b, 0x6c, 0xb8), QColor(0xf8, 0xc6, 0x7e), QColor(0x2a, 0x7a, 0x30),
    QColor(0xf3, 0xbc, 0xcb), QColor(0x7a, 0x4c, 0xac), QColor(0xa8, 0xe4, 0xea),
};

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

QColor mixed(const QColor& a, const QColor& b, double bPart) {
    const double aPart = 1 - bPart;
    return QColor::fromRgbF(float(a.redF() * aPart + b.redF() * bPart),
                            float(a.greenF() * aPart + b.greenF() * bPart),
                            float(a.blueF() * aPart + b.blueF() * bPart));
}

} // namespace

MapColours::MapColours(const QPalette& palette) : m_cycle(allocatedCycle(isDark(palette))) {
    const bool dark = isDark(palette);
    m_ground = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    m_grid = mixed(m_ground, text, 0.18);
    m_existing = dark ? QColor(0x8a, 0x8a, 0x8a) : QColor(0xb4, 0xb4, 0xb4);
    m_existingMark = dark ? QColor(0x26, 0x26, 0x26) : QColor(0x40, 0x40, 0x40);
    m_selection = palette.color(QPalette::Highlight);
    m_text = text;
}

bool MapColours::isDark(const QPalette& palette) {
    return palette.color(QPalette::Text).lightness() > palette.color(QPalette::Base).lightness();
}

const std::array<QColor, MapColours::CycleLength>& MapColours::allocatedCycle(bool dark) {
    return dark ? darkCycle : lightCycle;
}

QColor MapColours::labelOn(const QColor& fill) {
    // Contrast with white, (1.05) / (L + 0.05), against black, (L + 0.05) / 0.05: white wins
    // below L = 0.179.
    return luminance(fill) < 0.179 ? QColor(Qt::white) : QColor(Qt::black);
}

QColor MapColours::allocated(planning::RowNumber ordinal) const {
    return m_cycle[std::size_t(ordinal.index() % CycleLength)];
}

QColor MapColours::shade(const std::array<double, planning::EntryKindCount>& share) const {
    const QColor parts[planning::EntryKindCount] = {m_cycle[0], m_existing, m_ground};
    double red = 0;
    double green = 0;
    double blue = 0;
    for (int k = 0; k < planning::EntryKindCount; ++k) {
        red += parts[k].redF() * share[std::size_t(k)];
        green += parts[k].greenF() * share[std::size_t(k)];
        blue += parts[k].blueF() * share[std::size_t(k)];
    }
    return QColor::fromRgbF(float(std::clamp(red, 0.0, 1.0)), float(std::clamp(green, 0.0, 1.0)),
                            float(std::clamp(blue, 0.0, 1.0)));
}

} // namespace planner

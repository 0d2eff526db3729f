/*
 * Draws a plan's map in layers: ground, areas, labels, then the focus mark. paint sets up a frame
 * in device pixels and walks the plan once, handing each area either to AreaPixels, which writes
 * into the kept image, or to drawShape, which uses the painter. The same walk collects the few
 * areas that may hold a label, as labels have to wait until the areas lie beneath them. Labels and
 * focus are drawn by the painter in device independent pixels, so their rectangles are divided by
 * the ratio first.
 */
#include "planner/planmappainter.h"

#include "ip/addresstext.h"
#include "planning/hilbertlayout.h"
#include "planning/mapframe.h"
#include "planning/planmap.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace planner {

namespace {

using planning::EntryKind;
using planning::MapArea;

// An area's device pixels: its edges rounded, so that areas sharing an edge share a pixel line
// and together the areas tile the surface.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0; // past the last column
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Neighbours round their common edge to the same pixel: an area from 10.4 to 20.5 covers columns
// 10 to 20, and the next begins at 21. An area from 10.1 to 10.4 gets no width and is skipped by
// draw. Clamping keeps areas that reach past the view from being written outside the image.
PixelBox pixelBox(const QRectF& rect, const QSize& size) {
    PixelBox box;
    box.left = std::clamp(int(std::lround(rect.left())), 0, size.width());
    box.right = std::clamp(int(std::lround(rect.right())), 0, size.width());
    box.top = std::clamp(int(std::lround(rect.top())), 0, size.height());
    box.bottom = std::clamp(int(std::lround(rect.bottom())), 0, size.height());
    return box;
}

// Fills the image's pixels pixel row by pixel row, with no painter in between.
class PixelFill {
public:
    // The image is detached once here, not at each line.
    explicit PixelFill(QImage& image) : m_bits(image.bits()), m_stride(image.bytesPerLine()) {}

    // Right and bottom are exclusive. The box must lie within the image and have left no greater
    // than right, as nothing is checked here; pixelBox and the min and max in the callers see to
    // that.
    void fill(const PixelBox& box, QRgb colour) {
        for (int y = box.top; y < box.bottom; ++y) {
            QRgb* line = this->line(y);
            std::fill(line + box.left, line + box.right, colour);
        }
    }
    // The box's top and left edges, `thickness` pixels: the line it shares with the areas
    // before it.
    void seam(const PixelBox& box, int thickness, QRgb colour) {
        fill({box.left, box.top, box.right, std::min(box.bottom, box.top + thickness)}, colour);
        fill({box.left, box.top, std::min(box.right, box.left + thickness), box.bottom}, colour);
    }
    void outline(const PixelBox& box, int thickness, QRgb colour) {
        seam(box, thickness, colour);
        fill({box.left, std::max(box.top, box.bottom - thickness), box.right, box.bottom}, colour);
        fill({std::max(box.left, box.right - thickness), box.top, box.right, box.bottom}, colour);
    }
    // Diagonal lines rising to the right, `period` pixels apart.
    void hatch(const PixelBox& box, int period, int thickness, QRgb colour) {
        for (int y = box.top; y < box.bottom; ++y) {
            QRgb* line = this->line(y);
            for (int x = box.left; x < box.right; ++x) {
                // x and y count from the image's corner, not the box's, so stripes run on evenly
                // across neighbouring boxes. With period 6 and thickness 1, row 0 colours columns
                // 0, 6 and 12, and row 1 columns 5 and 11, which makes the lines rise to the
                // right.
                if ((x + y) % period < thickness)
                    line[x] = colour;
            }
        }
    }

private:
    // The stride is in bytes, so it is added before the cast to 32-bit pixels. This relies on an
    // image format of four bytes a pixel, as paint creates.
    QRgb* line(int y) const { return reinterpret_cast<QRgb*>(m_bits + qsizetype(y) * m_stride); }

    uchar* m_bits;
    qsizetype m_stride;
};

QRgb opaque(const QColor& colour) {
    // Format_RGB32 expects the alpha byte to be 0xff, and these values are written to memory
    // without a painter to see to it.
    return colour.rgba() | 0xff000000u;
}

bool isSelected(const PlanMapPainter::Marks& marks, const MapArea& area) {
    return area.shape == MapArea::Shape::Entry && marks.selected != nullptr &&
           !marks.selected->isEmpty() && marks.selected->contains(area.row);
}

// Fills one area's pixels.
class AreaPixels {
public:
    // Colours are turned into pixel values once here, not for each area. The line width is one
    // device independent pixel in whole device pixels, at least 1: a ratio of 1.25 gives 1, and
    // 1.5 gives 2. The image must not be replaced while this object draws, since m_pixels holds a
    // pointer into it.
    AreaPixels(QImage& image, const MapColours& colours, const PlanMapPainter::Marks& marks,
               qreal ratio)
        : m_pixels(image), m_size(image.size()), m_colours(colours), m_marks(marks),
          m_line(std::max(1, int(std::lround(ratio)))), m_seam(opaque(colours.seam())),
          m_grid(opaque(colours.grid())), m_mark(opaque(colours.existingMark())),
          m_existing(opaque(colours.existing())), m_selection(opaque(colours.selection())) {}

    void draw(const MapArea& area) {
        const PixelBox box = pixelBox(area.rect, m_size);
        if (box.width() <= 0 || box.height() <= 0)
            return;
        // Below four line widths a side, 8 pixels at ratio 2, lines would cover much of the area,
        // so it shows its plain fill only.
        const bool roomy = box.width() >= 4 * m_line && box.height() >= 4 * m_line;
        // Shades are finished here: they have no seam and no selection outline.
        if (area.shape == MapArea::Shape::Shade) {
            m_pixels.fill(box, opaque(m_colours.shade(area.share)));
            return;
        }
        switch (area.kind) {
        case EntryKind::Allocated:
            m_pixels.fill(box, opaque(m_colours.allocated(area.ordinal)));
            if (roomy)
                m_pixels.seam(box, m_line, m_seam);
            break;
        case EntryKind::Existing:
            m_pixels.fill(box, m_existing);
            if (roomy) {
                m_pixels.hatch(box, 6 * m_line, m_line, m_mark);
                m_pixels.outline(box, m_line, m_mark);
            }
            break;
        case EntryKind::Free:
            // No fill is needed, since paint has already covered the image with the ground colour.
            if (roomy)
                m_pixels.seam(box, m_line, m_grid);
            break;
        }
        if (isSelected(m_marks, area) && box.width() >= 3 && box.height() >= 3) {
            // The outline thins with the area so that some of the fill stays visible: at ratio 1 a
            // box of 3 pixels gets a line of 1, and from 6 pixels on the full 2.
            m_pixels.outline(box, std::min({2 * m_line, box.width() / 3, box.height() / 3}),
                             m_selection);
        }
    }

private:
    PixelFill m_pixels;
    QSize m_size;
    const MapColours& m_colours;
    const PlanMapPainter::Marks& m_marks;
    int m_line;
    QRgb m_seam;
    QRgb m_grid;
    QRgb m_mark;
    QRgb m_existing;
    QRgb m_selection;
};

// One area as shapes.
void drawShape(QPainter& painter, const MapArea& area, const MapColours& colours,
               const PlanMapPainter::Marks& marks) {
    const QRectF rect = area.rect;
    if (area.shape == MapArea::Shape::Shade) {
        painter.fillRect(rect, colours.shade(area.share));
        return;
    }
    switch (area.kind) {
    case EntryKind::Allocated:
        painter.fillRect(rect, colours.allocated(area.ordinal));
        // A pen of width 0 is cosmetic: it stays one pixel wide under any scaling of the painter.
        painter.setPen(QPen(colours.seam(), 0));
        break;
    case EntryKind::Existing:
        painter.fillRect(rect, colours.existing());
        // The pattern brush paints only its lines, so the solid fill has to come first.
        painter.fillRect(rect, QBrush(colours.existingMark(), Qt::BDiagPattern));
        painter.setPen(QPen(colours.existingMark(), 0));
        break;
    case EntryKind::Free:
        painter.fillRect(rect, colours.ground());
        painter.setPen(QPen(colours.grid(), 0));
        break;
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    if (isSelected(marks, area)) {
        painter.setPen(QPen(colours.selection(), 2));
        // A pen of width 2 reaches 1 to each side of its path, so moving the path in by 1 keeps
        // the stroke inside the area.
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

constexpr qreal labelMargin = 3;

// Whether an area may be large enough for a label (in device independent pixels): a cheap test
// that leaves out most areas of a large plan.
bool mayHoldLabel(const MapArea& area, qreal ratio, qreal lineHeight) {
    // The area's rectangle is in device pixels and the font's height is not, hence the ratio. With
    // a line height of 16 and a ratio of 2, an area needs 38 pixels in height and 64 in width.
    // Passing promises no label; drawLabels measures the text.
    return area.shape == MapArea::Shape::Entry &&
           area.rect.height() >= (lineHeight + labelMargin) * ratio &&
           area.rect.width() >= 2 * lineHeight * ratio;
}

// The labels that fit, in device independent pixels.
void drawLabels(QPainter& painter, const std::vector<MapArea>& areas, const MapColours& colours,
                qreal ratio) {
    const QFontMetricsF metrics(painter.font());
    const qreal lineHeight = metrics.height();
    const qreal margin = labelMargin;
    for (const MapArea& area : areas) {
        const QRectF rect(area.rect.topLeft() / ratio, area.rect.size() / ratio);
        // Both lines when they fit, else the name alone, else the block alone.
        const QStringList all = PlanMapPainter::labelLines(area.name.toString(), area.block);
        // Tried in order, the first that fits wins. An entry without a name has a single line, so
        // there is nothing shorter to add.
        std::vector<QStringList> choices{all};
        if (all.size() > 1)
            choices.insert(choices.end(), {QStringList{all.first()}, QStringList{all.last()}});
        // With a line height of 16, a height of 40 leaves room for two lines, (40 - 3) / 16, and a
        // height of 34 for one.
        const int fitting = int((rect.height() - margin) / lineHeight);
        QStringList lines;
        qreal widest = 0;
        for (const QStringList& choice : choices) {
            widest = 0;
            for (const QString& text : choice)
                widest = std::max(widest, metrics.horizontalAdvance(text));
            // Leaving the loop here keeps widest at the chosen lines' width, which the plate below
            // is sized by.
            if (choice.size() <= fitting && widest + 2 * margin <= rect.width()) {
                lines = choice;
                break;
            }
        }
        if (lines.isEmpty())
            continue;
        const qreal top = rect.center().y() - lines.size() * lineHeight / 2;
        if (area.kind == EntryKind::Existing) {
            // A plate of the existing subnets' grey under the label, so that the hatch does not
            // run through the letters.
            const QRectF plate(rect.center().x() - widest / 2 - margin, top, widest + 2 * margin,
                               lines.size() * lineHeight);
            painter.fillRect(plate, colours.existing());
        }
        QColor text = colours.text();
        // The letters' colour is picked against the fill they stand on; free blocks keep the
        // general text colour.
        if (area.kind == EntryKind::Allocated)
            text = MapColours::labelOn(colours.allocated(area.ordinal));
        else if (area.kind == EntryKind::Existing)
            text = MapColours::labelOn(colours.existing());
        painter.setPen(text);
        for (int i = 0; i < lines.size(); ++i) {
            const QRectF lineRect(rect.left(), top + i * lineHeight, rect.width(), lineHeight);
            painter.drawText(lineRect, Qt::AlignCenter, lines[i]);
        }
    }
}

void drawFocus(QPainter& painter, const planning::AddressPlan& plan,
               const planning::MapFrame& frame, const MapColours& colours,
               planning::RowNumber focused, qreal ratio) {
    // The focused row may not exist in this plan, and row must not be asked for it then.
    if (!plan.contains(focused))
        return;
    const ip::Block block = plan.row(focused).cells.block;
    const ip::Block& zoom = frame.zoom().block;
    // Only the part inside the view: the view may lie inside the block.
    const ip::Block shown = zoom.prefix() > block.prefix() ? zoom : block;
    // A block smaller than the view and outside it has no place here, so no mark is drawn.
    if (!zoom.contains(shown.network()))
        return;
    const QRectF device = frame.pixelRect(frame.layout().placementOf(shown).rect);
    QRectF rect(device.topLeft() / ratio, device.size() / ratio);
    // A block too small to see gets a mark large enough to find.
    const qreal least = 7;
    // Each side grows on its own about the same centre: 2 by 20 becomes 7 by 20.
    if (rect.width() < least || rect.height() < least) {
        const QPointF centre = rect.center();
        rect.setSize(QSizeF(std::max(least, rect.width()), std::max(least, rect.height())));
        rect.moveCenter(centre);
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A wide line in the ground colour goes under the dashes so that they stand out on any fill.
    // Both follow the same path, moved in by half the wide pen's width so that it stays within the
    // rectangle.
    painter.setPen(QPen(colours.ground(), 3));
    painter.drawRect(rect.adjusted(1.5, 1.5, -1.5, -1.5));
    QPen dashes(colours.focus(), 1, Qt::DashLine);
    painter.setPen(dashes);
    painter.drawRect(rect.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.restore();
}

} // namespace

// The order matters and the list is never empty: drawLabels takes the first line as the name and
// the last as the block.
QStringList PlanMapPainter::labelLines(const QString& name, const ip::Block& block) {
    QStringList lines;
    if (!name.isEmpty())
        lines << name;
    lines << ip::blockText(block);
    return lines;
}

void PlanMapPainter::paint(QPainter& painter, const planning::AddressPlan& plan,
                           const ip::Block& zoom, QSize size, qreal devicePixelRatio,
                           const MapColours& colours, const Marks& marks, Output output) {
    // Shapes have no device pixels to match; a ratio of 1 turns the later scaling into no change.
    const qreal ratio = output == Output::Shapes ? 1.0 : devicePixelRatio;
    const QSize device(int(std::lround(size.width() * ratio)),
                       int(std::lround(size.height() * ratio)));
    if (device.isEmpty())
        return;
    const planning::MapFrame frame(planning::HilbertLayout(plan.block()), zoom, QSizeF(device));
    const qreal lineHeight = QFontMetricsF(painter.font()).height();
    std::vector<MapArea> labelled;
    if (output == Output::Pixels) {
        // A new image is made only when the size in device pixels changes, by a resize or another
        // ratio.
        if (m_pixels.size() != device)
            m_pixels = QImage(device, QImage::Format_RGB32);
        m_pixels.setDevicePixelRatio(1);
        // The kept image still holds the last paint, and free blocks draw no fill of their own, so
        // the ground has to be laid first.
        m_pixels.fill(opaque(colours.ground()));
        // Made only after the image has its final size, as it takes the address of the pixels.
        AreaPixels pixels(m_pixels, colours, marks, ratio);
        planning::walkPlanMap(plan, frame, [&](const MapArea& area) {
            pixels.draw(area);
            if (mayHoldLabel(area, ratio, lineHeight))
                labelled.push_back(area);
        });
        // With the ratio set, the image's pixels fall one to one on the device's: 1000 pixels at
        // 1.25 cover 800 units of the painter.
        m_pixels.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(0, 0), m_pixels);
    } else {
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(device)), colours.ground());
        // Keeps the shapes' pens, brush and render hint from reaching the labels and the focus
        // mark.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        planning::walkPlanMap(plan, frame, [&](const MapArea& area) {
            drawShape(painter, area, colours, marks);
            if (mayHoldLabel(area, ratio, lineHeight))
                labelled.push_back(area);
        });
        painter.restore();
    }
    drawLabels(painter, labelled, colours, ratio);
    if (marks.focused)
        drawFocus(painter, plan, frame, colours, *marks.focused, ratio);
}

} // namespace planner

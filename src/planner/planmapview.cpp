/*
 * Draws an address plan as a map and turns pointer, wheel and key input into changes of focus and
 * zoom. The state shared by nearly all methods is m_plan and m_path: the path runs from the plan's
 * whole block at the front to the block shown at the back, and it is empty exactly when there is
 * no plan, which lets code that has a plan read m_path.back() unchecked. Input goes from a point
 * to an address, from the address to a row, and then to setFocusedRow or zoomInto. Painting and
 * both file exports read this same state, so a change of it ends in update().
 */
#include "planner/planmapview.h"

#include "planner/groupeddigits.h"
#include "planner/mapcolours.h"
#include "planner/planmappainter.h"
#include "planner/plannertexts.h"

#include "ip/addresstext.h"
#include "ip/hostrules.h"
#include "planning/hilbertlayout.h"
#include "planning/mapframe.h"
#include "resultlist/filesavedialog.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace planner {

namespace {

// Free leaves the switch and shares the return after it, so a value outside the enumeration also
// reads as free, and every path returns a text.
QString kindText(planning::EntryKind kind) {
    switch (kind) {
    case planning::EntryKind::Allocated:
        return texts::allocatedKind();
    case planning::EntryKind::Existing:
        return texts::existingKind();
    case planning::EntryKind::Free:
        break;
    }
    return texts::freeKind();
}

// The smallest a block is drawn before its hint says it is too small to see.
constexpr qreal visibleBlock = 3;

} // namespace

// The raw dialog pointers start out at the view's own dialogs. This relies on the header declaring
// the owning members before them, since members are initialised in order of declaration.
PlanMapView::PlanMapView(QWidget* parent)
    : QWidget(parent),
      m_ownPngDialog(std::make_unique<resultlist::FileSaveDialog>(
          texts::pngFilter(), resultlist::FileSaveDialog::Settings{true, QStringLiteral("png")})),
      m_ownSvgDialog(std::make_unique<resultlist::FileSaveDialog>(
          texts::svgFilter(), resultlist::FileSaveDialog::Settings{true, QStringLiteral("svg")})),
      m_pngDialog(m_ownPngDialog.get()), m_svgDialog(m_ownSvgDialog.get()),
      m_lastPng(texts::defaultPngName()), m_lastSvg(texts::defaultSvgName()) {
    // The map takes focus by Tab and by click; without that the key handlers would not be reached.
    setFocusPolicy(Qt::StrongFocus);
    // Promises Qt that each paint covers the whole widget, so Qt does not erase the background
    // first. This is why paintEvent fills the rectangle even when there is no plan.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(texts::mapName());
    setAccessibleDescription(texts::mapHint());
}

// Defined here because the header only declares SaveDialog, and the unique_ptr members need the
// complete type to delete it.
PlanMapView::~PlanMapView() = default;

void PlanMapView::setPlan(std::shared_ptr<const planning::AddressPlan> plan) {
    // Compared before m_plan is replaced, as the old plan is needed for it. If either plan is null
    // the result is false, so clearing takes the branch that empties the path.
    const bool sameBlock = m_plan && plan && m_plan->block() == plan->block();
    m_plan = std::move(plan);
    if (!sameBlock) {
        m_path.clear();
        if (m_plan)
            m_path.push_back(m_plan->block());
        m_focused.reset();
    } else if (m_focused && !m_plan->contains(*m_focused)) {
        // The focus is a row number, not a block. When the new plan has fewer rows it moves to the
        // last one: with 5 rows, a focus at index 7 becomes index 4.
        m_focused = planning::RowNumber::fromIndex(m_plan->rowCount().lowUint128() - 1);
    }
    if (!m_plan)
        m_focused.reset();
    // Needed even when the focus kept its number, since the row under that number may now hold
    // another block or name.
    updateAccessibleName();
    update();
    if (!sameBlock)
        emit zoomChanged();
}

void PlanMapView::clear() {
    setPlan(nullptr);
}

void PlanMapView::setSelectedRows(MapSelection selection) {
    m_selection = std::move(selection);
    update();
}

void PlanMapView::setOutOfDate(bool outOfDate) {
    if (outOfDate == m_outOfDate)
        return;
    m_outOfDate = outOfDate;
    update();
}

std::optional<ip::Block> PlanMapView::zoom() const {
    if (m_path.empty())
        return std::nullopt;
    return m_path.back();
}

void PlanMapView::zoomTo(const ip::Block& block) {
    // Both tests together mean that the block lies wholly inside the plan's: its start is in there
    // and it is no larger.
    if (!m_plan || !m_plan->block().contains(block.network()) ||
        block.prefix() < m_plan->block().prefix())
        return;
    // Steps that do not hold the block are left, so each step of the path contains the next. From
    // /8, /12, /16, a different /16 in the same /12 drops only the last step and takes its place.
    // The first step stays in any case.
    while (m_path.size() > 1 &&
           !(m_path.back().contains(block.network()) && m_path.back().prefix() <= block.prefix()))
        m_path.pop_back();
    if (m_path.back() == block)
        return;
    m_path.push_back(block);
    update();
    emit zoomChanged();
}

void PlanMapView::zoomBackTo(int depth) {
    // The last step is already shown, so a path of three accepts only 0 and 1. Negative depths
    // must be refused before the conversion: -1 would wrap, give 0 after the addition and empty
    // the path.
    if (depth < 0 || std::size_t(depth) + 1 >= m_path.size())
        return;
    m_path.resize(std::size_t(depth) + 1);
    update();
    emit zoomChanged();
}

bool PlanMapView::zoomOut() {
    if (m_path.size() < 2)
        return false;
    // The target is the step before the last: with three steps the depth is 1, which leaves two.
    zoomBackTo(int(m_path.size()) - 2);
    return true;
}

void PlanMapView::zoomInto(ip::Address address, int bits) {
    if (m_path.empty() || !m_path.back().contains(address))
        return;
    const ip::Block& shown = m_path.back();
    // The prefix stops at the address width: an IPv4 /30 with 4 more bits becomes /32, not /34. At
    // /32 nothing longer is left, and the test below ends the call.
    const int prefix = std::min(shown.width(), shown.prefix().bits() + bits);
    if (prefix == shown.prefix().bits())
        return;
    zoomTo(ip::Block::containing(address, ip::PrefixLength(prefix)));
}

// The one way for clicks and keys to move the focus. The row is stored first because revealFocus
// and updateAccessibleName both read it.
void PlanMapView::setFocusedRow(planning::RowNumber row) {
    if (!m_plan || !m_plan->contains(row))
        return;
    m_focused = row;
    revealFocus();
    updateAccessibleName();
    update();
}

std::optional<ip::Address> PlanMapView::addressAt(QPoint point) const {
    if (m_path.empty())
        return std::nullopt;
    const qreal ratio = devicePixelRatioF();
    // The layout is built from the plan's whole block and the frame picks the shown step out of
    // it. blockRect uses the same pair, so that hit tests and rectangles agree; here the frame is
    // in device pixels.
    const planning::MapFrame frame(planning::HilbertLayout(m_plan->block()), m_path.back(),
                                   QSizeF(size()) * ratio);
    // The middle of the device pixel under the point.
    const QPointF device = (QPointF(point) + QPointF(0.5, 0.5)) * ratio;
    // With a ratio of 2, a point at 10 is looked up at 21 and not at 20, which is the edge between
    // two pixels.
    return frame.addressAt(device);
}

QRectF PlanMapView::blockRect(const ip::Block& block) const {
    if (m_path.empty())
        return {};
    const ip::Block& shown = m_path.back();
    // When the view lies inside the block, the visible part is the whole view: for a /12 with a
    // /16 of it shown, the /16 is measured. Otherwise the block is measured as it is.
    const ip::Block part = shown.prefix() > block.prefix() ? shown : block;
    if (!shown.contains(part.network()))
        return {};
    const planning::MapFrame frame(planning::HilbertLayout(m_plan->block()), shown, QSizeF(size()));
    return frame.pixelRect(frame.layout().placementOf(part).rect);
}

// An unknown row gives an empty list, which updateAccessibleName takes as a sign to fall back to
// the plain map name.
QStringList PlanMapView::rowFacts(planning::RowNumber row) const {
    if (!m_plan || !m_plan->contains(row))
        return {};
    const planning::PlanRow planRow = m_plan->row(row);
    const ip::Block& block = planRow.cells.block;
    QStringList facts;
    facts << ip::blockText(block);
    if (!planRow.cells.name.isEmpty())
        facts << texts::mapNameLine().arg(planRow.cells.name);
    facts << texts::mapHostsLine().arg(groupedDigits(ip::countText(ip::hostRangeOf(block).count)));
    facts << texts::mapKindLine().arg(kindText(planRow.kind));
    return facts;
}

// Null puts the view's own dialog back, so neither pointer is ever null.
void PlanMapView::setSaveDialogs(resultlist::SaveDialog* png, resultlist::SaveDialog* svg) {
    m_pngDialog = png != nullptr ? png : m_ownPngDialog.get();
    m_svgDialog = svg != nullptr ? svg : m_ownSvgDialog.get();
}

std::optional<QString> PlanMapView::savePng(const QString& path) const {
    const qreal ratio = devicePixelRatioF();
    // The image has the screen's device pixels: 300 by 300 at a ratio of 2 gives 600 by 600.
    // Setting the ratio on the image lets the painter keep working in widget coordinates.
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        painter.setFont(font());
        if (m_plan) {
            // Selected rows are outlined in the file too, but the focus is passed as none, and the
            // veil of an outdated plan is not drawn: paintEvent alone adds it.
            PlanMapPainter().paint(painter, *m_plan, m_path.back(), size(), ratio,
                                   MapColours(palette()), {&m_selection, std::nullopt});
        } else {
            painter.fillRect(rect(), palette().color(QPalette::Base));
        }
    }
    QSaveFile file(path);
    // QSaveFile writes beside the target and replaces it on commit. If a step before that fails,
    // the early return drops the new data and an existing file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> PlanMapView::saveSvg(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QSvgGenerator svg;
    // Device, size and view box have to be set before a painter starts on the generator, which
    // does not accept changes to them while it is being painted on.
    svg.setOutputDevice(&file);
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setTitle(m_plan ? ip::blockText(m_plan->block()) : texts::mapName());
    svg.setDescription(texts::mapName());
    {
        // The painter has its own scope because the generator writes out the drawing when painting
        // ends. A commit before that would store an incomplete file.
        QPainter painter(&svg);
        painter.setFont(font());
        if (m_plan) {
            // The ratio is 1 since the drawing is measured in widget units and has no device
            // pixels of its own.
            PlanMapPainter().paint(painter, *m_plan, m_path.back(), size(), 1,
                                   MapColours(palette()), {&m_selection, std::nullopt},
                                   PlanMapPainter::Output::Shapes);
        } else {
            painter.fillRect(rect(), palette().color(QPalette::Base));
        }
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

QSize PlanMapView::sizeHint() const {
    return QSize(320, 320);
}

QSize PlanMapView::minimumSizeHint() const {
    return QSize(96, 96);
}

void PlanMapView::choosePng() {
    // The proposal for the next save changes only after a successful one; a cancelled or failed
    // save keeps the old name.
    if (std::optional<QString> path = chooseAndSave(m_pngDialog, m_lastPng, false))
        m_lastPng = *path;
}

void PlanMapView::chooseSvg() {
    if (std::optional<QString> path = chooseAndSave(m_svgDialog, m_lastSvg, true))
        m_lastSvg = *path;
}

// There are three ends: cancelling returns none without a signal, a failed save signals the reason
// and returns none, and a finished save signals success and returns the path.
std::optional<QString> PlanMapView::chooseAndSave(resultlist::SaveDialog* dialog,
                                                  const QString& proposed, bool svg) {
    const std::optional<QString> path = dialog->choose(this, proposed);
    if (!path)
        return std::nullopt;
    const std::optional<QString> failure = svg ? saveSvg(*path) : savePng(*path);
    if (failure) {
        emit saveFinished(texts::mapNotSaved().arg(*path, *failure), true);
        return std::nullopt;
    }
    emit saveFinished(texts::mapSaved().arg(*path), false);
    return path;
}

bool PlanMapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<ip::Address> address = addressAt(help->pos());
        const std::optional<planning::RowNumber> row =
            address && m_plan ? m_plan->rowHolding(*address) : std::nullopt;
        // Outside the map an old hint is taken down. Returning true marks the event as handled
        // here, so QWidget does not see it as well.
        if (!row) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QStringList facts = rowFacts(*row);
        const QRectF shown = blockRect(m_plan->row(*row).cells.block);
        // One short side is enough: a block of 2 by 40 pixels gets the extra line.
        if (shown.width() < visibleBlock || shown.height() < visibleBlock)
            facts << texts::mapTooSmall();
        // The block's rectangle goes along so that Qt hides the hint once the pointer leaves it,
        // and the next block can show its own.
        QToolTip::showText(help->globalPos(), facts.join(QLatin1Char('\n')), this,
                           shown.toAlignedRect());
        return true;
    }
    return QWidget::event(event);
}

void PlanMapView::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    const MapColours colours(palette());
    if (!m_plan) {
        painter.fillRect(rect(), colours.ground());
        return;
    }
    PlanMapPainter::Marks marks{&m_selection, std::nullopt};
    // The focus mark is drawn only while the widget has keyboard focus, which is why both focus
    // events ask for a repaint.
    if (hasFocus())
        marks.focused = m_focused;
    m_painter.paint(painter, *m_plan, m_path.back(), size(), devicePixelRatioF(), colours, marks);
    // The veil goes on last, over the finished map. An alpha of 150 out of 255 lets the map show
    // through by about two fifths.
    if (m_outOfDate) {
        QColor veil = colours.ground();
        veil.setAlpha(150);
        painter.fillRect(rect(), veil);
    }
}

void PlanMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_plan) {
        QWidget::mousePressEvent(event);
        return;
    }
    const std::optional<ip::Address> address = addressAt(event->position().toPoint());
    const std::optional<planning::RowNumber> row =
        address ? m_plan->rowHolding(*address) : std::nullopt;
    if (!row)
        return;
    // The focus moves before the signal, so a receiver that asks for focusedRow() gets the clicked
    // row. The zoom stays as it is, because the row's block and the shown block share the clicked
    // address.
    setFocusedRow(*row);
    emit rowActivated(*row);
}

void PlanMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Four more bits show a sixteenth of the addresses, for example a /20 out of a /16. Without a
    // plan addressAt gives none, so no separate test is needed.
    if (const std::optional<ip::Address> address = addressAt(event->position().toPoint()))
        zoomInto(*address, 4);
}

void PlanMapView::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 units. Smaller turns give 0 and are ignored, which leaves them to the
    // parent widget.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0 || !m_plan) {
        event->ignore();
        return;
    }
    // Notches arriving in one event make a single step of the path: 240 units zoom in by 4 bits at
    // once, and one notch back undoes them.
    if (steps > 0) {
        if (const std::optional<ip::Address> address = addressAt(event->position().toPoint()))
            zoomInto(*address, 2 * steps);
    } else {
        // The work is in the condition: zoomOut returns false at the whole block, which ends the
        // loop early.
        for (int i = 0; i < -steps && zoomOut(); ++i) {
        }
    }
    event->accept();
}

void PlanMapView::keyPressEvent(QKeyEvent* event) {
    if (!m_plan) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The arrows follow address order and not directions on the screen, so Right and Down do the
    // same.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocus(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocus(-1);
        return;
    case Qt::Key_Home:
        setFocusedRow(planning::RowNumber::first());
        return;
    case Qt::Key_End:
        setFocusedRow(planning::RowNumber::fromIndex(m_plan->rowCount().lowUint128() - 1));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_focused)
            emit rowActivated(*m_focused);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Minus:
        zoomOut();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal: {
        // Towards the focused block; when the view lies inside it, towards the view's start.
        const ip::Block& shown = m_path.back();
        ip::Address towards = shown.network();
        if (m_focused) {
            const ip::Address network = m_plan->row(*m_focused).cells.block.network();
            if (shown.contains(network))
                towards = network;
        }
        // With a /8 shown and a /24 focused inside it, this shows the /10 that holds the start of
        // the /24.
        zoomInto(towards, 2);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

void PlanMapView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* png = menu.addAction(texts::savePng(), this, &PlanMapView::choosePng);
    QAction* svg = menu.addAction(texts::saveSvg(), this, &PlanMapView::chooseSvg);
    png->setEnabled(m_plan != nullptr);
    svg->setEnabled(m_plan != nullptr);
    menu.addSeparator();
    QAction* out = menu.addAction(texts::zoomOut(), this, [this] { zoomOut(); });
    // The menu exists only while it is open. At other times Backspace reaches keyPressEvent, which
    // handles it by itself.
    out->setShortcut(QKeySequence(Qt::Key_Backspace));
    out->setEnabled(m_path.size() > 1);
    QAction* whole = menu.addAction(texts::zoomWhole(), this, [this] { zoomBackTo(0); });
    whole->setEnabled(m_path.size() > 1);
    // From the keyboard (the menu key, Shift+F10) the menu opens at the focused block.
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The whole widget stands in when nothing is focused, which puts the menu in the middle. A
        // focused block is clipped to the widget, so its centre is taken from the visible part.
        QRectF block = rect();
        if (m_plan && m_focused)
            block = blockRect(m_plan->row(*m_focused).cells.block) & QRectF(rect());
        at = mapToGlobal(block.center().toPoint());
    }
    menu.exec(at);
}

void PlanMapView::focusInEvent(QFocusEvent* event) {
    // The first focus lands on the row at the start of the view. It is set directly, as a row that
    // holds the view's start cannot require a zoom out.
    if (m_plan && !m_focused && !m_path.empty()) {
        if (const std::optional<planning::RowNumber> row =
                m_plan->rowHolding(m_path.back().network()))
            m_focused = row;
        updateAccessibleName();
    }
    update();
    QWidget::focusInEvent(event);
}

void PlanMapView::changeEvent(QEvent* event) {
    // Colours and font are read anew at each paint, so a repaint is all that a change needs.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void PlanMapView::moveFocus(qint64 steps) {
    // Without a focus the first key press only places it at the start of the view and does not
    // step. The caller must have checked that there is a plan.
    if (!m_focused) {
        if (const std::optional<planning::RowNumber> row =
                m_plan->rowHolding(m_path.back().network()))
            setFocusedRow(*row);
        return;
    }
    const ip::Uint128 index = m_focused->index();
    const ip::Uint128 last = m_plan->rowCount().lowUint128() - 1;
    // The indexes are unsigned, so the distance is compared before anything is subtracted or
    // added. With last at 9, a step on from 9 stays at 9, and a step back from 0 stays at 0.
    if (steps < 0) {
        const ip::Uint128 back = ip::Uint128(-steps);
        setFocusedRow(planning::RowNumber::fromIndex(index > back ? index - back : 0));
    } else {
        const ip::Uint128 on = ip::Uint128(steps);
        setFocusedRow(planning::RowNumber::fromIndex(last - index > on ? index + on : last));
    }
}

void PlanMapView::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void PlanMapView::revealFocus() {
    if (!m_focused || m_path.empty())
        return;
    const ip::Block block = m_plan->row(*m_focused).cells.block;
    std::size_t keep = m_path.size();
    // A step stays if it holds the block or lies inside it. With /8, /12, /16 shown and a focus in
    // another /12, the two inner steps go. The first step is kept without a test, as it is the
    // plan's own block.
    while (keep > 1) {
        const ip::Block& step = m_path[keep - 1];
        if (step.contains(block.network()) || block.contains(step.network()))
            break;
        --keep;
    }
    if (keep != m_path.size()) {
        m_path.resize(keep);
        emit zoomChanged();
    }
}

void PlanMapView::updateAccessibleName() {
    const QStringList facts = m_focused ? rowFacts(*m_focused) : QStringList();
    setAccessibleName(facts.isEmpty() ? texts::mapName()
                                      : texts::mapName() + texts::mapLineJoin() +
                                            facts.join(texts::mapLineJoin()));
}

} // namespace planner

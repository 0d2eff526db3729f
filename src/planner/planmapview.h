#pragma once

#include "planner/mapselection.h"
#include "planner/planmappainter.h"

#include "ip/address.h"
#include "ip/block.h"
#include "planning/addressplan.h"
#include "planning/rownumber.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace resultlist {
class SaveDialog;
}

namespace planner {

// A plan drawn as a map of its block (PlanMapPainter): each allocated subnet in a colour of its
// own, existing subnets hatched, free space the ground with a light grid, labels where they fit.
// A click activates the row that holds the address under the pointer; rows selected elsewhere
// are outlined. A double click, the wheel or + zooms into the part under the pointer or the
// focus, Backspace or - goes back out a step, and zoomPath() names the steps for a breadcrumb.
// From the keyboard the arrows move the focus from block to block in address order, Home and
// End to the first and last, and Enter activates the focused row; a screen reader hears the
// focused block as its accessible name. The context menu saves the map as PNG or SVG.
class PlanMapView : public QWidget {
    Q_OBJECT
public:
    explicit PlanMapView(QWidget* parent = nullptr);
    ~PlanMapView() override;

    // The plan to draw. A plan of the same block keeps the zoom and the focus (where its row is
    // still there); a plan of another block shows all of it.
    void setPlan(std::shared_ptr<const planning::AddressPlan> plan);
    void clear();
    const std::shared_ptr<const planning::AddressPlan>& plan() const { return m_plan; }

    void setSelectedRows(MapSelection selection);
    // A plan that no longer matches what was asked is drawn faded, as the table greys its rows.
    void setOutOfDate(bool outOfDate);
    bool isOutOfDate() const { return m_outOfDate; }
    const MapSelection& selectedRows() const { return m_selection; }

    // The blocks from the plan's whole block down to the one shown; empty without a plan.
    const std::vector<ip::Block>& zoomPath() const { return m_path; }
    // The block shown: an aligned block of the plan's.
    std::optional<ip::Block> zoom() const;
    // Shows an aligned block inside the plan's (and the steps down to it).
    void zoomTo(const ip::Block& block);
    // Back to step `depth` of the path (0 the whole block).
    void zoomBackTo(int depth);
    // One step back out; false when the whole block is shown already.
    bool zoomOut();
    // Into the part of the block shown, `bits` prefix bits longer, that holds `address`.
    void zoomInto(ip::Address address, int bits);

    // The block under the focus; none before the map is focused or once its plan goes.
    std::optional<planning::RowNumber> focusedRow() const { return m_focused; }
    void setFocusedRow(planning::RowNumber row);

    // The address drawn at `point` (in the widget); none outside the block shown.
    std::optional<ip::Address> addressAt(QPoint point) const;
    // Where a block lies in the widget (only its part inside the block shown).
    QRectF blockRect(const ip::Block& block) const;
    // What the map says of a row: as a hint, one fact a line, and for a screen reader.
    QStringList rowFacts(planning::RowNumber row) const;

    // Where the context menu's saves ask for a file: Qt's own dialogs unless tests give others
    // (borrowed; they must outlive the view).
    void setSaveDialogs(resultlist::SaveDialog* png, resultlist::SaveDialog* svg);
    // The map as shown, to a file: a PNG picture at the screen's pixels, or an SVG drawing with
    // the same labels. Written whole or not at all: on failure the reason, in the system's words.
    std::optional<QString> savePng(const QString& path) const;
    std::optional<QString> saveSvg(const QString& path) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Asks for a file and saves the map there.
    void choosePng();
    void chooseSvg();

signals:
    // The row under a click, or under the focus on Enter.
    void rowActivated(planning::RowNumber row);
    void zoomChanged();
    // A save's end: done, or not with the reason; the page shows the message.
    void saveFinished(const QString& message, bool problem);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Moves the focus `steps` rows on (negative: back), stopping at the ends.
    void moveFocus(qint64 steps);
    // The path shows the focused row: steps that do not hold it are left.
    void revealFocus();
    void updateAccessibleName();
    std::optional<QString> chooseAndSave(resultlist::SaveDialog* dialog, const QString& proposed,
                                         bool svg);

    std::shared_ptr<const planning::AddressPlan> m_plan;
    std::vector<ip::Block> m_path;
    MapSelection m_selection;
    PlanMapPainter m_painter;
    std::optional<planning::RowNumber> m_focused;
    bool m_outOfDate = false;
    std::unique_ptr<resultlist::SaveDialog> m_ownPngDialog;
    std::unique_ptr<resultlist::SaveDialog> m_ownSvgDialog;
    resultlist::SaveDialog* m_pngDialog = nullptr;
    resultlist::SaveDialog* m_svgDialog = nullptr;
    QString m_lastPng;
    QString m_lastSvg;
};

} // namespace planner

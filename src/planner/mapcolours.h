#pragma once

#include "planning/entrykind.h"
#include "planning/rownumber.h"

#include <QColor>
#include <QPalette>

#include <array>

namespace planner {

// The colours of the plan map under a palette. Allocated subnets take the colours of a small
// fixed cycle by their place among the allocated rows, strong and soft by turns, so that two
// subnets one after the other always differ clearly, under light and dark palettes alike (the
// dark palette's cycle is its own). Existing subnets are grey and drawn hatched and outlined as
// well; free space is the palette's ground with a light grid.
class MapColours {
public:
    static constexpr int CycleLength = 6;

    explicit MapColours(const QPalette& palette);

    // Whether the palette has light text on a dark ground.
    static bool isDark(const QPalette& palette);
    // The allocated subnets' colours in their order, for a light or a dark palette.
    static const std::array<QColor, CycleLength>& allocatedCycle(bool dark);
    // Black or white, whichever reads better on `fill`.
    static QColor labelOn(const QColor& fill);

    // The colour of allocated entry `ordinal` (counted among the allocated rows).
    QColor allocated(planning::RowNumber ordinal) const;
    QColor existing() const { return m_existing; }
    // The hatch and the outline of existing subnets.
    QColor existingMark() const { return m_existingMark; }
    QColor ground() const { return m_ground; }
    // The edges of free space's aligned blocks.
    QColor grid() const { return m_grid; }
    // The line between neighbouring subnets.
    QColor seam() const { return m_ground; }
    // A part whose subnets are drawn together: its kinds' colours mixed by their addresses.
    QColor shade(const std::array<double, planning::EntryKindCount>& share) const;
    QColor selection() const { return m_selection; }
    QColor focus() const { return m_text; }
    // Labels on the ground.
    QColor text() const { return m_text; }

private:
    const std::array<QColor, CycleLength>& m_cycle;
    QColor m_existing;
    QColor m_existingMark;
    QColor m_ground;
    QColor m_grid;
    QColor m_selection;
    QColor m_text;
};

} // namespace planner

#pragma once

#include "planning/addressplan.h"
#include "planning/bytesink.h"

#include <QByteArray>

namespace planning {

// The plan file of `plan` (planfileformat.h): its recipe and the entries where it differs from
// what the recipe alone makes, one a line. Linear in the plan's pieces, never in its rows. The
// bytes wait in `out` until it is flushed.
void writePlanFile(const AddressPlan& plan, ByteSink& out);
QByteArray planFileBytes(const AddressPlan& plan);

} // namespace planning

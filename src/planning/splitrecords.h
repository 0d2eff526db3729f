#pragma once

#include "planning/bytesink.h"
#include "planning/equalsplit.h"
#include "planning/rownumber.h"
#include "planning/splitstretch.h"

#include <QByteArray>

namespace planning {

// Rows `first` to `last` (both in the split) as records, each its ten cells as the CSV form
// writes them (a split's cells never need quotes) joined by `separator`, then a line feed: what
// csvRecord gives for each row, at little more than the cost of copying the bytes. Stops early
// once `out` wants no more.
void writeSplitRecords(const EqualSplit& split, RowNumber first, RowNumber last, char separator,
                       ByteSink& out);

// The same for a stretch of rows numbered on from its first number. `lastFields`, when given,
// ends every record before its line feed (more fields that are the same on every row, with
// their separators).
void writeSplitRecords(const SplitStretch& rows, char separator, ByteSink& out,
                       const QByteArray& lastFields = QByteArray());

} // namespace planning

#include "rangelinesource.h"

static_assert(planning::RangeListing::MaxLineBytes <= resultlist::LineSource::MaxAsciiLineBytes,
              "a range line must fit the result list's line buffer");

int RangeLineSource::writeAscii(qint64 index, char* out) const {
    return listing_.writeLine(index + 1, out);
}

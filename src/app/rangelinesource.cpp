/*
 * Translates between the result list's line numbers, which start at 0, and the plan's subnet
 * positions, which start at 1, and leaves the text and the arithmetic to the listing. A negative
 * result from the listing becomes an empty optional.
 */
#include "app/rangelinesource.h"

namespace app {

static_assert(classplan::RangeListing::MaxLineBytes <= resultlist::LineSource::MaxAsciiLineBytes,
              "a range line must fit the result list's line buffer");

std::optional<int> RangeLineSource::writeAscii(LineNumber index, char* out) const {
    const int bytes = m_listing.writeLine(subnetAt(index), out);
    if (bytes < 0)
        return std::nullopt;
    return bytes;
}

std::optional<resultlist::LineCount> RangeLineSource::writeAsciiLines(LineNumber index,
                                                                      LineCount count, char* out,
                                                                      qint64 capacity,
                                                                      qint64* bytes) const {
    // The return value counts lines; the number of bytes comes back separately through the last
    // argument.
    const qint64 written = m_listing.writeLines(subnetAt(index), count.get(), out, capacity, bytes);
    if (written < 0)
        return std::nullopt;
    return LineCount(written);
}

std::optional<resultlist::LineNumber> RangeLineSource::lineHolding(quint32 address) const {
    const std::optional<classplan::SubnetPosition> subnet = m_listing.subnetHolding(address);
    if (!subnet)
        return std::nullopt;
    return indexOf(*subnet);
}

} // namespace app

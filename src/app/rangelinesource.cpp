#include "app/rangelinesource.h"

namespace app {

static_assert(planning::RangeListing::MaxLineBytes <= resultlist::LineSource::MaxAsciiLineBytes,
              "a range line must fit the result list's line buffer");

int RangeLineSource::writeAscii(LineNumber index, char* out) const {
    return m_listing.writeLine(subnetAt(index), out);
}

std::optional<resultlist::LineCount> RangeLineSource::writeAsciiLines(LineNumber index,
                                                                      LineCount count, char* out,
                                                                      qint64 capacity,
                                                                      qint64* bytes) const {
    const qint64 written = m_listing.writeLines(subnetAt(index), count.get(), out, capacity, bytes);
    if (written < 0)
        return std::nullopt;
    return LineCount(written);
}

resultlist::LineNumber RangeLineSource::lineHolding(quint32 address) const {
    if (!m_listing.locatesAddresses())
        return CannotLocate;
    const std::optional<planning::SubnetPosition> subnet = m_listing.subnetHolding(address);
    return subnet ? indexOf(*subnet) : NoLine;
}

} // namespace app

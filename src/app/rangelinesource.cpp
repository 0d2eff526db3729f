#include "rangelinesource.h"

static_assert(planning::RangeListing::MaxLineBytes <= resultlist::LineSource::MaxAsciiLineBytes,
              "a range line must fit the result list's line buffer");

int RangeLineSource::writeAscii(qint64 index, char* out) const {
    return m_listing.writeLine(subnetAt(index), out);
}

qint64 RangeLineSource::writeAsciiLines(qint64 index, qint64 count, char* out, qint64 capacity,
                                        qint64* bytes) const {
    return m_listing.writeLines(subnetAt(index), count, out, capacity, bytes);
}

qint64 RangeLineSource::lineHolding(quint32 address) const {
    if (!m_listing.locatesAddresses())
        return CannotLocate;
    const std::optional<planning::SubnetPosition> subnet = m_listing.subnetHolding(address);
    return subnet ? indexOf(*subnet) : NoLine;
}

/*
 * Sets up the texts of a split's first wanted row, from which next() then counts and moves on.
 * Cells that are the same on every row are taken from that row once.
 */
#include "planning/splitrowtexts.h"

#include "ip/addresstext.h"

#include <algorithm>

namespace planning {

SplitRowTexts::Counter::Counter(ip::Count value) {
    m_size = ip::writeCount(value, m_digits);
}

// Called once countUp has turned every digit to 0: 999 has become 000, and the 1 put in front
// makes it 1000.
void SplitRowTexts::Counter::carryIntoNewDigit() {
    std::memmove(m_digits + 1, m_digits, size_t(m_size));
    m_digits[0] = '1';
    ++m_size;
}

SplitRowTexts::Text::Text(const QByteArray& bytes)
    : m_size(int(std::min<qsizetype>(bytes.size(), MaxBytes))) {
    std::memcpy(m_bytes, bytes.constData(), size_t(m_size));
}

SplitRowTexts::SplitRowTexts(const EqualSplit& split, RowNumber first, ip::Count number)
    : m_row(first), m_family(split.block().family()), m_number(number) {
    const ip::Uint128 network = split.subnet(first).network().bits();
    // The number of addresses in one subnet: 2^(32 - 26) = 64 for IPv4 /26 subnets.
    const ip::Uint128 step =
        ip::shiftedLeft(1, split.block().width() - split.subnetPrefix().bits());
    m_networkHigh = quint64(network >> 64);
    m_networkLow = quint64(network);
    m_stepHigh = quint64(step >> 64);
    m_stepLow = quint64(step);
    const SubnetRow row = split.row(first);
    m_network = ip::SequentialAddressText(row.block.network());
    m_firstHost = ip::SequentialAddressText(row.hosts.first);
    m_lastHost = ip::SequentialAddressText(row.hosts.last);
    // Decided once for all rows, since they share one family and prefix length.
    m_hasBroadcast = row.hosts.broadcast.has_value();
    if (m_hasBroadcast)
        m_broadcast = ip::SequentialAddressText(*row.hosts.broadcast);
    m_prefix = Text(rowCellText(row, RowColumn::Prefix).toLatin1());
    m_mask = Text(rowCellText(row, RowColumn::Mask).toLatin1());
    m_hosts = Text(rowCellText(row, RowColumn::Hosts).toLatin1());
}

} // namespace planning

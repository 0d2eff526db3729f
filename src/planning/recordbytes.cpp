#include "planning/recordbytes.h"

#include "planning/blockplan.h"
#include "planning/planlisting.h"
#include "planning/planrowwalk.h"
#include "planning/rowcells.h"

#include "ip/addresstext.h"
#include "ip/addresstextsizes.h"

#include <algorithm>

namespace planning {

namespace {

// Nine separators and the line feed.
constexpr quint64 recordFrame = RowColumnCount;

quint64 digitsOf(ip::Count value) {
    char digits[ip::MaxCountBytes];
    return quint64(ip::writeCount(value, digits));
}

quint64 addressBytes(ip::Address address) {
    char text[ip::MaxAddressBytes];
    return quint64(ip::writeAddress(address, text));
}

// The digits of every number from 1 to n together: each number of at least d digits adds one
// for its d-th digit, and n - 10^(d-1) + 1 numbers have at least d.
ip::Count digitsUpTo(ip::Count n) {
    ip::Count total;
    for (ip::Count power(1); power <= n; power = power * 10)
        total += n - power + ip::Count(1);
    return total;
}

quint64 csvFieldBytes(const QString& text) {
    const qsizetype bytes = text.toUtf8().size();
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quoted)
        return quint64(bytes);
    // Quoted: two quotes around, each quote doubled.
    return quint64(bytes) + 2 + quint64(text.count(QLatin1Char('"')));
}

quint64 rowBytes(const SubnetRow& row) {
    quint64 bytes = recordFrame;
    if (row.kind != RowKind::Free)
        bytes += digitsOf(row.number.number());
    bytes += csvFieldBytes(row.name);
    if (row.neededHosts)
        bytes += digitsOf(*row.neededHosts);
    bytes += addressBytes(row.block.network());
    bytes += digitsOf(ip::Count(quint64(row.block.prefix().bits())));
    if (row.mask)
        bytes += addressBytes(*row.mask);
    bytes += addressBytes(row.hosts.first) + addressBytes(row.hosts.last);
    if (row.hosts.broadcast)
        bytes += addressBytes(*row.hosts.broadcast);
    bytes += digitsOf(row.hosts.count);
    return bytes;
}

// The records of the 2^bits rows from row `first` on, where first is a multiple of 2^bits: an
// equal split of its own, numbers left out.
ip::Count alignedSplitBytes(const EqualSplit& split, ip::Uint128 first, int bits) {
    const SubnetRow row = split.row(RowNumber::fromIndex(first));
    const int step = split.block().width() - split.subnetPrefix().bits();
    auto sequence = [&](ip::Address address) {
        return ip::addressSequenceTextSizes(address, step, bits).totalCharacters;
    };
    quint64 fixedBytes = recordFrame + digitsOf(ip::Count(quint64(row.block.prefix().bits()))) +
                         digitsOf(row.hosts.count);
    if (row.mask)
        fixedBytes += addressBytes(*row.mask);
    ip::Count bytes = ip::Count::powerOfTwo(bits) * fixedBytes;
    bytes += sequence(row.block.network()) + sequence(row.hosts.first) + sequence(row.hosts.last);
    if (row.hosts.broadcast)
        bytes += sequence(*row.hosts.broadcast);
    return bytes;
}

int trailingZeros(ip::Uint128 value) {
    if (value == 0)
        return 128;
    const quint64 low = quint64(value);
    return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(quint64(value >> 64));
}

// floor(log2(value + 1)): the largest j with 2^j - 1 <= value.
int bitsBelowOrAt(ip::Uint128 value) {
    if (value == ~ip::Uint128(0))
        return 128;
    const ip::Uint128 next = value + 1;
    const quint64 high = quint64(next >> 64);
    return high != 0 ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(quint64(next));
}

// Rows `first` to `last` of the split, numbered on from `firstNumber`.
ip::Count splitBytes(const EqualSplit& split, ip::Uint128 first, ip::Uint128 last,
                     ip::Count firstNumber) {
    ip::Count bytes = digitsUpTo(firstNumber + ip::Count::fromUint128(last - first)) -
                      digitsUpTo(firstNumber - ip::Count(1));
    // The range as aligned runs of 2^j rows, each as long as its start and the rows left allow.
    for (ip::Uint128 at = first;;) {
        const int bits = std::min(trailingZeros(at), bitsBelowOrAt(last - at));
        bytes += alignedSplitBytes(split, at, bits);
        const ip::Uint128 lastOfRun = at + ip::lowBits(bits);
        if (lastOfRun == last)
            break;
        at = lastOfRun + 1;
    }
    return bytes;
}

} // namespace

ip::Count recordBytes(const BlockPlan& plan, ip::Uint128 first, ip::Uint128 last) {
    if (last < first)
        return {};
    if (const EqualSplit* split = plan.split())
        return splitBytes(*split, first, last, ip::Count::fromUint128(first) + ip::Count(1));
    const ip::Uint128 placed = plan.rowCount().lowUint128();
    ip::Count bytes;
    for (ip::Uint128 index = first; index <= last; ++index) {
        const SubnetRow row = index < placed ? plan.row(RowNumber::fromIndex(index))
                                             : plan.freeRow(RowNumber::fromIndex(index - placed));
        bytes += ip::Count(rowBytes(row));
    }
    return bytes;
}

ip::Count planCsvBytes(const BlockPlan& plan) {
    const ip::Count rows = plan.rowCount() + plan.freeRowCount();
    const ip::Count header(quint64(csvHeaderLine().size()));
    if (rows.isZero())
        return header;
    // Up to 2^128 rows: the last index still fits in 128 bits.
    return header + recordBytes(plan, 0, (rows - ip::Count(1)).lowUint128());
}

ip::Count recordBytes(const AddressPlan& plan, ip::Uint128 first, ip::Uint128 last) {
    ip::Count bytes;
    walkPlanRows(
        plan, first, last,
        [&](const SubnetRow& row) {
            bytes += ip::Count(rowBytes(row));
            return true;
        },
        [&](const SplitStretch& rows) {
            bytes +=
                splitBytes(rows.split, rows.first.index(), rows.last.index(), rows.firstNumber);
            return true;
        });
    return bytes;
}

ip::Count planCsvBytes(const AddressPlan& plan, bool kinds) {
    ip::Count bytes(quint64(csvHeaderLine().size()));
    const ip::Count rows = plan.rowCount();
    if (!rows.isZero())
        bytes += recordBytes(plan, 0, (rows - ip::Count(1)).lowUint128());
    if (kinds) {
        bytes += ip::Count(quint64(sizeof ",kind" - 1));
        for (int kind = 0; kind < EntryKindCount; ++kind) {
            const char* name = rowKindName(rowKindOfEntry(EntryKind(kind)));
            bytes += plan.rowCount(EntryKind(kind)) * quint64(1 + qstrlen(name));
        }
    }
    return bytes;
}

} // namespace planning

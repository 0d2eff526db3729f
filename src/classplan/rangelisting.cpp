#include "classplan/rangelisting.h"

#include "ip/asciinumbers.h"

#include <algorithm>
#include <cstring>

namespace classplan {

namespace {

int decimalWidth(quint64 value) {
    int n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

// The digits of 1, 2, ..., n together: every k has one digit for each power of ten up to it.
qint64 digitsUpTo(qint64 n) {
    qint64 total = 0;
    for (qint64 power = 1; power <= n; power *= 10)
        total += n - power + 1;
    return total;
}

// The digits of one octet of the addresses (j << hostBits) | low for j = 0 .. n - 1 together.
// The octet runs through its values in a fixed pattern: each value held for `hold` consecutive
// j, `values` of them before the pattern repeats.
qint64 octetDigitsUpTo(quint64 n, int hostBits, quint32 low, int octet) {
    const int shift = 8 * octet - hostBits;
    const int lowOctet = int((low >> (8 * octet)) & 0xFFu);
    if (shift <= -8) // every bit of this octet is a host bit
        return qint64(n) * ip::octetTexts.length[lowOctet];
    const quint64 hold = shift > 0 ? quint64(1) << shift : 1;
    const int values = shift >= 0 ? 256 : 1 << (8 + shift);
    auto value = [&](int x) { return shift >= 0 ? x : ((x << -shift) & 0xFF) | lowOctet; };
    auto digitsBelow = [&](int count) {
        // The octet values 0 .. count - 1: one digit each, a second from 10, a third from 100.
        if (shift >= 0)
            return qint64(count + std::max(count - 10, 0) + std::max(count - 100, 0));
        qint64 sum = 0;
        for (int x = 0; x < count; ++x)
            sum += ip::octetTexts.length[value(x)];
        return sum;
    };
    const quint64 period = hold * quint64(values);
    const quint64 rest = n % period;
    const int partial = int(rest / hold);
    return qint64(n / period) * qint64(hold) * digitsBelow(values) +
           qint64(hold) * digitsBelow(partial) +
           qint64(rest % hold) * ip::octetTexts.length[value(partial)];
}

} // namespace

RangeListing::RangeListing(const QStringList& fixedOctets, int subnetBits) {
    const int fixed = int(fixedOctets.size());
    if (fixed < 1 || fixed > 3)
        return;
    const int computed = 4 - fixed;
    // At least one host bit must remain, or first and last host would not exist.
    if (subnetBits < 0 || subnetBits >= 8 * computed)
        return;

    for (const QString& octet : fixedOctets)
        m_prefix += octet + QLatin1Char('.');
    m_computedOctets = computed;
    m_subnetBits = subnetBits;
    m_hostBits = 8 * computed - subnetBits;
    m_count = qint64(1) << subnetBits;

    bool ascii = true;
    for (QChar c : m_prefix)
        ascii = ascii && c.unicode() < 0x80;
    const int hostBytes = int(m_prefix.size()) + 4 * computed - 1;
    const int longest = decimalWidth(quint64(m_count)) + 2 + hostBytes + 4 + hostBytes;
    // One byte of slack: octets are copied four bytes at a time.
    m_ascii = ascii && longest + 1 <= MaxLineBytes;
    if (m_ascii)
        m_prefixBytes = m_prefix.toLatin1();

    m_locates = true;
    for (const QString& octet : fixedOctets) {
        uint value = 0;
        for (QChar c : octet)
            value = c.isDigit() && c.unicode() < 0x80 ? value * 10 + (c.unicode() - '0') : 256;
        m_locates = m_locates && !octet.isEmpty() && octet.size() <= 3 && value <= 255;
        m_fixedValue = (m_fixedValue << 8) | (value & 0xFFu);
    }
}

std::optional<SubnetPosition> RangeListing::subnetHolding(quint32 address) const {
    const int computedBits = 8 * m_computedOctets;
    if (!m_locates || m_count == 0 || address >> computedBits != m_fixedValue)
        return std::nullopt;
    const quint32 offset = address & ((quint32(1) << computedBits) - 1);
    return SubnetPosition::first() + qint64(offset >> m_hostBits);
}

int RangeListing::writeLine(SubnetPosition k, char* out) const {
    if (!m_ascii || !contains(k))
        return -1;
    const Span subnet = span(k);
    const quint32 first = subnet.firstHost;
    const quint32 last = subnet.lastHost;

    const int prefixLen = int(m_prefixBytes.size());
    int len = ip::writeDecimal(quint64(k.number()), out);
    out[len++] = '>';
    out[len++] = '\t';
    std::memcpy(out + len, m_prefixBytes.constData(), size_t(prefixLen));
    len += prefixLen;
    len += ip::writeDottedOctets(first, m_computedOctets, out + len);
    std::memcpy(out + len, "\tTO\t", 4);
    len += 4;
    std::memcpy(out + len, m_prefixBytes.constData(), size_t(prefixLen));
    len += prefixLen;
    len += ip::writeDottedOctets(last, m_computedOctets, out + len);
    return len;
}

qint64 RangeListing::writeLines(SubnetPosition k, qint64 count, char* out, qint64 capacity,
                                qint64* bytes, LineEnd lineEnd) const {
    *bytes = 0;
    if (!m_ascii || !contains(k))
        return -1;
    count = std::min(count, last() - k + 1);

    // Consecutive lines differ in their number and, mostly, in the last octet of their two
    // addresses only. So the number is kept as text, with the ">\t" after it, and counted up in
    // place; each address is its head (the fixed octets and the computed ones above the last,
    // rendered again only when they change) followed by the last octet, which comes from a
    // table together with what follows it: "\tTO\t" after the first host, the line end after
    // the last. Every piece is copied as a fixed block, which the slack past the line absorbs.
    constexpr int Block = 16;
    struct Head {
        char text[MaxLineBytes + Block];
        int length = 0;
        quint32 upper = ~quint32(0);
    };
    const char* const prefix = m_prefixBytes.constData();
    const int prefixLen = int(m_prefixBytes.size());
    const int upperOctets = m_computedOctets - 1;
    auto render = [&](Head& head, quint32 upper) {
        head.upper = upper;
        std::memcpy(head.text, prefix, size_t(prefixLen));
        head.length = prefixLen;
        if (upperOctets > 0) {
            head.length += ip::writeDottedOctets(upper, upperOctets, head.text + head.length);
            head.text[head.length++] = '.';
        }
    };
    auto copy = [](char* to, const char* from, int length) {
        if (length <= Block)
            std::memcpy(to, from, Block);
        else
            std::memcpy(to, from, size_t(length));
        return length;
    };

    // "0\tTO\t" to "255\tTO\t", and "0" to "255" with the line end, eight bytes each.
    struct Tails {
        char text[256][8];
        int length[256];
    };
    Tails afterFirst;
    Tails afterLast;
    const char* const endText = lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
    const int endLength = lineEnd == LineEnd::CrLf ? 2 : 1;
    for (int v = 0; v < 256; ++v) {
        const int n = ip::octetTexts.length[v];
        std::memcpy(afterFirst.text[v], ip::octetTexts.text[v], 4);
        std::memcpy(afterFirst.text[v] + n, "\tTO\t", 4);
        afterFirst.length[v] = n + 4;
        std::memcpy(afterLast.text[v], ip::octetTexts.text[v], 4);
        std::memcpy(afterLast.text[v] + n, endText, 2);
        afterLast.length[v] = n + endLength;
    }

    // The number and its ">\t" live in two 64-bit words, so they stay in registers: counting
    // up in a byte array and copying it out at once would stall every line on the store. While
    // the digits fit in the low word (little-endian), they are counted up there; the array is
    // used only when the number gains a digit, or throughout for longer numbers.
    char number[Block + 8] = {};
    int digits = ip::writeDecimal(quint64(k.number()), number);
    std::memcpy(number + digits, ">\t", 2);
    quint64 low = 0;
    quint64 high = 0;
    bool inLow = false;
    auto load = [&] {
        std::memcpy(&low, number, 8);
        std::memcpy(&high, number + 8, 8);
        inLow = Q_BYTE_ORDER == Q_LITTLE_ENDIAN && digits <= 8;
    };
    auto countUp = [&] {
        if (inLow) {
            for (int shift = 8 * (digits - 1); shift >= 0; shift -= 8) {
                if (((low >> shift) & 0xFFu) != '9') {
                    low += quint64(1) << shift;
                    return;
                }
                low -= quint64(9) << shift; // "9" becomes "0", carry on
            }
            std::memcpy(number, &low, 8); // every digit was a nine and is now a zero
        } else {
            int digit = digits - 1;
            while (digit >= 0 && number[digit] == '9')
                number[digit--] = '0';
            if (digit >= 0) {
                ++number[digit];
                load();
                return;
            }
        }
        std::memmove(number + 1, number, size_t(digits) + 2);
        number[0] = '1';
        ++digits;
        load();
    };
    load();
    const quint32 block = quint32(1) << m_hostBits;
    quint32 address = span(k).address;
    Head firstHead;
    Head lastHead;

    char* p = out;
    const char* const stop = out + capacity - (MaxLineBytes + 2 + Block);
    qint64 written = 0;
    while (written < count && p <= stop) {
        quint32 first = address + 1;
        quint32 last = address + block - 2;
        if (first >> 8 != firstHead.upper)
            render(firstHead, first >> 8);
        if (last >> 8 != lastHead.upper)
            render(lastHead, last >> 8);
        // The lines up to the next change of a head: the rest of this last-octet run when
        // blocks are smaller than it, else this one line.
        const qint64 run =
            std::min<qint64>(count - written, block < 256 ? (256 - (address & 0xFFu)) / block : 1);
        const int firstLength = firstHead.length;
        const int lastLength = lastHead.length;
        for (qint64 i = 0; i < run && p <= stop; ++i) {
            std::memcpy(p, &low, 8);
            std::memcpy(p + 8, &high, 8);
            p += digits + 2;
            p += copy(p, firstHead.text, firstLength);
            std::memcpy(p, afterFirst.text[first & 0xFFu], 8);
            p += afterFirst.length[first & 0xFFu];
            p += copy(p, lastHead.text, lastLength);
            std::memcpy(p, afterLast.text[last & 0xFFu], 8);
            p += afterLast.length[last & 0xFFu];

            ++written;
            address += block;
            first += block;
            last += block;
            countUp();
        }
    }
    *bytes = p - out;
    return written;
}

qint64 RangeListing::textLength(SubnetPosition first, qint64 count) const {
    const qint64 from = std::max<qint64>(first.number(), 1);
    const qint64 to = std::min(first.number() + std::max<qint64>(count, 0) - 1, m_count);
    if (from > to)
        return 0;
    const qint64 lines = to - from + 1;
    // "k>\t", the prefix, the first host, "\tTO\t", the prefix, the last host; each host is its
    // computed octets joined by dots.
    qint64 total = digitsUpTo(to) - digitsUpTo(from - 1) +
                   lines * (2 + 4 + 2 * qint64(m_prefix.size()) + 2 * (m_computedOctets - 1));
    // First and last host of subnet k are (k - 1) << hostBits with the low host bits 0...01 and
    // 1...10.
    const quint32 firstLow = 1;
    const quint32 lastLow = (quint32(1) << m_hostBits) - 2;
    for (int octet = 0; octet < m_computedOctets; ++octet) {
        for (quint32 low : {firstLow, lastLow})
            total += octetDigitsUpTo(quint64(to), m_hostBits, low, octet) -
                     octetDigitsUpTo(quint64(from - 1), m_hostBits, low, octet);
    }
    return total;
}

QString RangeListing::line(SubnetPosition k) const {
    if (!contains(k))
        return QString();
    if (m_ascii) {
        char buffer[MaxLineBytes];
        return QString::fromLatin1(buffer, writeLine(k, buffer));
    }
    const Span subnet = span(k);
    char first[16];
    char last[16];
    const int firstLen = ip::writeDottedOctets(subnet.firstHost, m_computedOctets, first);
    const int lastLen = ip::writeDottedOctets(subnet.lastHost, m_computedOctets, last);
    return QString::number(k.number()) + QLatin1String(">\t") + m_prefix +
           QLatin1String(first, firstLen) + QLatin1String("\tTO\t") + m_prefix +
           QLatin1String(last, lastLen);
}

bool RangeListing::operator==(const RangeListing& other) const {
    return m_count == other.m_count && m_subnetBits == other.m_subnetBits &&
           m_computedOctets == other.m_computedOctets && m_prefix == other.m_prefix;
}

} // namespace classplan

#include "planning/rangelisting.h"

#include <algorithm>
#include <cstring>

namespace planning {

namespace {

// Writes value (>= 0) in plain decimal and returns the number of bytes written.
int writeDecimal(quint64 value, char* out) {
    char digits[20];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    return n;
}

int decimalWidth(quint64 value) {
    int n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

// "0" to "255" with their lengths, so an octet is one small copy.
struct OctetTexts {
    char text[256][4] = {};
    int length[256] = {};
    constexpr OctetTexts() {
        for (int v = 0; v < 256; ++v) {
            int n = 0;
            if (v >= 100)
                text[v][n++] = char('0' + v / 100);
            if (v >= 10)
                text[v][n++] = char('0' + v / 10 % 10);
            text[v][n++] = char('0' + v % 10);
            length[v] = n;
        }
    }
};

constexpr OctetTexts octetTable;

// The computed octets of an address, most significant first, in plain decimal joined by ".".
int writeOctets(quint32 value, int octets, char* out) {
    const OctetTexts& t = octetTable;
    int len = 0;
    for (int i = octets - 1; i >= 0; --i) {
        const quint32 octet = (value >> (8 * i)) & 0xFFu;
        std::memcpy(out + len, t.text[octet], 4);
        len += t.length[octet];
        if (i > 0)
            out[len++] = '.';
    }
    return len;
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
        return qint64(n) * octetTable.length[lowOctet];
    const quint64 hold = shift > 0 ? quint64(1) << shift : 1;
    const int values = shift >= 0 ? 256 : 1 << (8 + shift);
    auto value = [&](int x) { return shift >= 0 ? x : ((x << -shift) & 0xFF) | lowOctet; };
    auto digitsBelow = [&](int count) {
        // The octet values 0 .. count - 1: one digit each, a second from 10, a third from 100.
        if (shift >= 0)
            return qint64(count + std::max(count - 10, 0) + std::max(count - 100, 0));
        qint64 sum = 0;
        for (int x = 0; x < count; ++x)
            sum += octetTable.length[value(x)];
        return sum;
    };
    const quint64 period = hold * quint64(values);
    const quint64 rest = n % period;
    const int partial = int(rest / hold);
    return qint64(n / period) * qint64(hold) * digitsBelow(values) +
           qint64(hold) * digitsBelow(partial) +
           qint64(rest % hold) * octetTable.length[value(partial)];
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
}

int RangeListing::writeLine(qint64 k, char* out) const {
    if (!m_ascii || k < 1 || k > m_count)
        return -1;
    // Subnet k starts (k - 1) blocks into the computed octets; its first host follows its
    // address and its last host precedes its broadcast address.
    const quint32 address = quint32(k - 1) << m_hostBits;
    const quint32 first = address + 1;
    const quint32 last = address + (quint32(1) << m_hostBits) - 2;

    const int prefixLen = int(m_prefixBytes.size());
    int len = writeDecimal(quint64(k), out);
    out[len++] = '>';
    out[len++] = '\t';
    std::memcpy(out + len, m_prefixBytes.constData(), size_t(prefixLen));
    len += prefixLen;
    len += writeOctets(first, m_computedOctets, out + len);
    std::memcpy(out + len, "\tTO\t", 4);
    len += 4;
    std::memcpy(out + len, m_prefixBytes.constData(), size_t(prefixLen));
    len += prefixLen;
    len += writeOctets(last, m_computedOctets, out + len);
    return len;
}

qint64 RangeListing::writeLines(qint64 k, qint64 count, char* out, qint64 capacity,
                                qint64* bytes) const {
    *bytes = 0;
    if (!m_ascii || k < 1 || k > m_count)
        return -1;
    count = std::min(count, m_count - k + 1);

    // Consecutive lines differ in their number and, mostly, in the last octet of their two
    // addresses only. So the number is kept as text and counted up in place, and each address
    // is its head (the fixed octets and the computed ones above the last, rendered again only
    // when they change) followed by the last octet from the table. Short pieces are copied as
    // fixed 16-byte blocks, which the slack past the line absorbs.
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
            head.length += writeOctets(upper, upperOctets, head.text + head.length);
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

    char number[Block + 8] = {};
    int numberLen = writeDecimal(quint64(k), number);
    const quint32 block = quint32(1) << m_hostBits;
    quint32 address = quint32(k - 1) << m_hostBits;
    Head firstHead;
    Head lastHead;

    char* p = out;
    const char* const stop = out + capacity - (MaxLineBytes + 2 + Block);
    qint64 written = 0;
    while (written < count && p <= stop) {
        const quint32 first = address + 1;
        const quint32 last = address + block - 2;
        if (first >> 8 != firstHead.upper)
            render(firstHead, first >> 8);
        if (last >> 8 != lastHead.upper)
            render(lastHead, last >> 8);

        p += copy(p, number, numberLen);
        std::memcpy(p, ">\t", 2);
        p += 2;
        p += copy(p, firstHead.text, firstHead.length);
        std::memcpy(p, octetTable.text[first & 0xFFu], 4);
        p += octetTable.length[first & 0xFFu];
        std::memcpy(p, "\tTO\t", 4);
        p += 4;
        p += copy(p, lastHead.text, lastHead.length);
        std::memcpy(p, octetTable.text[last & 0xFFu], 4);
        p += octetTable.length[last & 0xFFu];
        std::memcpy(p, "\r\n", 2);
        p += 2;

        ++written;
        address += block;
        int digit = numberLen - 1;
        while (digit >= 0 && number[digit] == '9')
            number[digit--] = '0';
        if (digit >= 0) {
            ++number[digit];
        } else {
            std::memmove(number + 1, number, size_t(numberLen));
            number[0] = '1';
            ++numberLen;
        }
    }
    *bytes = p - out;
    return written;
}

qint64 RangeListing::textLength(qint64 k, qint64 count) const {
    const qint64 from = std::max<qint64>(k, 1);
    const qint64 to = std::min(k + std::max<qint64>(count, 0) - 1, m_count);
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

QString RangeListing::line(qint64 k) const {
    if (k < 1 || k > m_count)
        return QString();
    if (m_ascii) {
        char buffer[MaxLineBytes];
        return QString::fromLatin1(buffer, writeLine(k, buffer));
    }
    const quint32 address = quint32(k - 1) << m_hostBits;
    char first[16];
    char last[16];
    const int firstLen = writeOctets(address + 1, m_computedOctets, first);
    const int lastLen =
        writeOctets(address + (quint32(1) << m_hostBits) - 2, m_computedOctets, last);
    return QString::number(k) + QLatin1String(">\t") + m_prefix + QLatin1String(first, firstLen) +
           QLatin1String("\tTO\t") + m_prefix + QLatin1String(last, lastLen);
}

bool RangeListing::operator==(const RangeListing& other) const {
    return m_count == other.m_count && m_subnetBits == other.m_subnetBits &&
           m_computedOctets == other.m_computedOctets && m_prefix == other.m_prefix;
}

} // namespace planning

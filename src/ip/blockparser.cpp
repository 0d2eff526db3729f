/*
 * Reads addresses, blocks, counts and prefix lengths strictly: text that does not fit its form
 * from end to end yields no value. parseBlock splits at the first slash and hands the left part to
 * parseAddress, where a colon selects readIpv6 and its absence readIpv4. readIpv6 splits at "::"
 * and has readGroups fill one GroupRun per side, which calls readIpv4 for a dotted ending. The
 * helpers see only slices, so a base offset travels with them to keep refusal positions relative
 * to the whole address text.
 */
#include "ip/blockparser.h"

#include "ip/hexdigit.h"

#include <algorithm>

namespace ip {

namespace {

// Values read from digit runs stop growing here, well above any prefix length or octet.
constexpr int saturatedValue = 100000;

using Refused = BlockTextRefusal;

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A run of decimal digits as a number (saturated); -1 when the run is empty or holds anything
// else.
int decimalValue(QStringView digits) {
    if (digits.isEmpty())
        return -1;
    int value = 0;
    for (QChar c : digits) {
        if (!isDigit(c))
            return -1;
        // Clamped at each digit, so int cannot overflow however long the run: the largest
        // intermediate value is 100000 * 10 + 9.
        value = std::min(value * 10 + (c.unicode() - '0'), saturatedValue);
    }
    return value;
}

// Four dotted octets; `base` is where `text` starts within the whole text.
Outcome<quint32, Refused> readIpv4(QStringView text, qsizetype base, AddressFamily family) {
    quint32 bits = 0;
    qsizetype start = 0;
    for (int octet = 0; octet < 4; ++octet) {
        qsizetype end = start;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        const bool last = octet == 3;
        // Each octet ends at a "." (the last one at the end of the text).
        const bool ended =
            last ? end == text.size() : end < text.size() && text[end] == QLatin1Char('.');
        // Points at the octet's start when it has no digits, else at whatever stopped it: "10.x"
        // gives 3, "10.1x" gives 4.
        if (end == start || !ended)
            return Refused{BlockTextProblem::BadIpv4, base + (end == start ? start : end), family};
        const QStringView digits = text.mid(start, end - start);
        if (digits.size() > 1 && digits[0] == QLatin1Char('0'))
            return Refused{BlockTextProblem::OctetLeadingZero, base + start, family};
        const int value = decimalValue(digits);
        if (value > 255)
            return Refused{BlockTextProblem::OctetTooLarge, base + start, family};
        bits = (bits << 8) | quint32(value);
        start = end + 1;
    }
    return bits;
}

// The 16-bit groups of one side of "::" (or of the whole address without one), appended to
// `groups`; an IPv4 part counts as two. `ipv4Allowed`: this side ends the address.
struct GroupRun {
    // The checks in readGroups keep count at 8 or less, so no store passes the end.
    quint16 groups[10];
    int count = 0;
};

std::optional<Refused> readGroups(QStringView text, qsizetype base, bool ipv4Allowed,
                                  GroupRun* run) {
    // An empty side is legal next to "::" (both are empty in "::" itself) and leaves count at 0.
    if (text.isEmpty())
        return std::nullopt;
    // One pass over the characters: addresses are short, and this reads millions of them.
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        unsigned group = 0;
        bool hexadecimal = true;
        bool dotted = false;
        for (; end < size && text[end] != QLatin1Char(':'); ++end) {
            const int digit = hexDigitValue(text[end]);
            if (digit < 0) {
                hexadecimal = false;
                dotted = dotted || text[end] == QLatin1Char('.');
            }
            // A non-digit adds junk bits and a long piece loses its top ones; neither matters,
            // because group is used only after the length and hexadecimal checks below.
            group = group << 4 | unsigned(digit & 0xF);
        }
        const bool lastPiece = end == size;
        const QStringView piece = text.mid(start, end - start);
        if (dotted) {
            if (!lastPiece || !ipv4Allowed)
                return Refused{BlockTextProblem::Ipv4NotLast, base + start, AddressFamily::V6};
            const Outcome<quint32, Refused> v4 = readIpv4(piece, base + start, AddressFamily::V6);
            if (v4.isRefused())
                return v4.refusal();
            // The dotted part fills two groups, so at most six may stand before it.
            if (run->count > 6)
                return Refused{BlockTextProblem::WrongGroupCount, base + start, AddressFamily::V6};
            run->groups[run->count++] = quint16(v4.value() >> 16);
            run->groups[run->count++] = quint16(v4.value());
            return std::nullopt;
        }
        if (piece.isEmpty() || piece.size() > 4 || !hexadecimal)
            return Refused{BlockTextProblem::BadGroup, base + start, AddressFamily::V6};
        // Tested before the store, so a ninth group is refused rather than written.
        if (run->count == 8)
            return Refused{BlockTextProblem::WrongGroupCount, base + start, AddressFamily::V6};
        run->groups[run->count++] = quint16(group);
        if (lastPiece)
            return std::nullopt;
        // After a trailing ":" start equals size, so the next pass finds an empty piece and
        // refuses it as BadGroup.
        start = end + 1;
    }
}

// Where "::" first stands in the text, or -1.
qsizetype doubleColonIn(QStringView text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char(':') && text[i + 1] == QLatin1Char(':'))
            return i;
    }
    return -1;
}

Outcome<Address, Refused> readIpv6(QStringView text) {
    const qsizetype compression = doubleColonIn(text);
    const bool compressed = compression >= 0;
    const QStringView head = compressed ? text.left(compression) : text;
    const qsizetype tailStart = compressed ? compression + 2 : text.size();
    const QStringView tail = text.mid(tailStart);
    if (compressed) {
        // The search begins past the first pair, so "1:::2" is not a second "::"; its third colon
        // makes an empty group in the tail.
        const qsizetype second = doubleColonIn(tail);
        if (second >= 0)
            return Refused{BlockTextProblem::SecondDoubleColon, tailStart + second,
                           AddressFamily::V6};
    }

    GroupRun front;
    GroupRun back;
    // With "::" present the head does not end the address, so a dotted part is allowed there only
    // without one.
    if (std::optional<Refused> refused = readGroups(head, 0, !compressed, &front))
        return *refused;
    if (std::optional<Refused> refused = readGroups(tail, tailStart, true, &back))
        return *refused;
    // Each side may hold up to eight groups on its own, so the sum needs its own check:
    // "1:2:3:4::5:6:7:8" passes readGroups twice but leaves "::" nothing to stand for.
    const int groups = front.count + back.count;
    // "::" stands for one zero group or more.
    if (compressed ? groups > 7 : groups != 8)
        return Refused{BlockTextProblem::WrongGroupCount, 0, AddressFamily::V6};

    Uint128 bits = 0;
    for (int i = 0; i < front.count; ++i)
        bits = bits << 16 | front.groups[i];
    // With an empty front the distance is 128, for which the built-in << is undefined on a 128-bit
    // value, so shiftedLeft is used. For 2001:db8::1 the two front groups move up by 96 bits.
    bits = shiftedLeft(bits, 16 * (8 - front.count));
    Uint128 low = 0;
    for (int i = 0; i < back.count; ++i)
        low = low << 16 | back.groups[i];
    return Address::v6(bits | low);
}

} // namespace

Outcome<Address, BlockTextRefusal> parseAddress(QStringView text) {
    if (text.isEmpty())
        return Refused{BlockTextProblem::Empty, 0, AddressFamily::V4};
    for (QChar c : text) {
        if (c == QLatin1Char(':'))
            return readIpv6(text);
    }
    const Outcome<quint32, Refused> v4 = readIpv4(text, 0, AddressFamily::V4);
    if (v4.isRefused())
        return v4.refusal();
    return Address::v4(v4.value());
}

Outcome<ParsedBlock, BlockTextRefusal> parseBlock(QStringView text) {
    if (text.isEmpty())
        return Refused{BlockTextProblem::Empty, 0, AddressFamily::V4};
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const QStringView addressPart = slash < 0 ? text : text.left(slash);
    const Outcome<Address, Refused> address = parseAddress(addressPart);
    // The address is judged before the missing slash, so "10.0.0" reports BadIpv4, not
    // NoPrefixLength.
    if (address.isRefused()) {
        Refused refused = address.refusal();
        if (refused.problem == BlockTextProblem::Empty)
            refused.problem = BlockTextProblem::BadIpv4; // "/24": a prefix with no address
        return refused;
    }
    const AddressFamily family = address.value().family();
    if (slash < 0)
        return Refused{BlockTextProblem::NoPrefixLength, text.size(), family};
    const int prefix = decimalValue(text.mid(slash + 1));
    if (prefix < 0)
        return Refused{BlockTextProblem::BadPrefixLength, slash + 1, family};
    // Saturation keeps huge numbers far above 128, so they land here instead of wrapping into
    // range.
    if (prefix > addressWidth(family))
        return Refused{BlockTextProblem::PrefixTooLong, slash + 1, family};
    return ParsedBlock(Block::containing(address.value(), PrefixLength(prefix)), address.value(),
                       text.toString());
}

Outcome<Count, CountTextProblem> parseCount(QStringView text) {
    if (text.isEmpty())
        return CountTextProblem::Empty;
    // Needs digits after the sign: "-5" is Negative, while "-" and "-x" go on to NotDecimal.
    if (text[0] == QLatin1Char('-') && text.size() > 1 && decimalValue(text.mid(1)) >= 0)
        return CountTextProblem::Negative;
    if (decimalValue(text) < 0)
        return CountTextProblem::NotDecimal;
    qsizetype first = 0;
    // Stops at the last character, so "000" still reads as 0, and leading zeros do not use up the
    // 39 digits.
    while (first + 1 < text.size() && text[first] == QLatin1Char('0'))
        ++first;
    // 2^128 has 39 digits; forty are too many whatever they are.
    if (text.size() - first > 39)
        return CountTextProblem::TooLarge;
    Count value;
    for (QChar c : text.mid(first)) {
        // Ten times value is built as 8 + 2 times. With at most 39 digits it stays below 10^39,
        // far under 2^192, so no sum saturates.
        const Count twice = value + value;
        const Count eightTimes = twice + twice + twice + twice;
        value = eightTimes + twice + Count(quint64(c.unicode() - '0'));
    }
    // The digit limit alone is not enough: 2^128 is about 3.4 * 10^38, and 39 digits reach nearly
    // 10^39.
    if (value > Count::powerOfTwo(128))
        return CountTextProblem::TooLarge;
    return value;
}

std::optional<PrefixLength> parsePrefixLength(QStringView text) {
    // Drops one slash only, so "//24" and a bare "/" give no value.
    const int value = decimalValue(text.startsWith(QLatin1Char('/')) ? text.mid(1) : text);
    if (value < 0)
        return std::nullopt;
    return PrefixLength(value);
}

} // namespace ip

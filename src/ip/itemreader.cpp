#include "ip/itemreader.h"

#include "ip/blockparser.h"
#include "ip/hexdigit.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ip {

namespace {

using P = AddressTextProblem;

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\n');
}

// A blank within a line: a space, a tab, a CR, or any other Unicode space but a line end.
bool isBlank(QChar c) {
    return c.isSpace() && !isLineEnd(c);
}

bool endsOperand(QChar c) {
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('#') || c == QLatin1Char('-');
}

// The same for the bytes of UTF-8 text, where the plain forms are read without decoding: an
// ASCII blank, and nothing beyond ASCII (a byte of a longer character ends no operand, so that
// the general way decides).
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r' && c != '\n');
}

bool endsOperand(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == ',' || c == '#' || c == '-';
}

qsizetype operandEnd(QStringView text, qsizetype at) {
    while (at < text.size() && !endsOperand(text[at]))
        ++at;
    return at;
}

template <class View> qsizetype skipBlanks(View text, qsizetype at) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

AddressTextRefusal textRefusal(const BlockTextRefusal& refusal, qsizetype offset) {
    return {P::Text, refusal.problem, offset + refusal.position, refusal.family};
}

AddressTextRefusal plainRefusal(P problem, qsizetype position, AddressFamily family) {
    return {problem, BlockTextProblem::Empty, position, family};
}

// A prefix length of one to three decimal digits no longer than `width`, or -1.
int prefixLengthOf(QStringView digits, int width) {
    if (digits.isEmpty() || digits.size() > 3)
        return -1;
    int value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value <= width ? value : -1;
}

// A character's or a byte's code, for comparing either with ASCII.
char16_t codeOf(QChar c) {
    return c.unicode();
}

char16_t codeOf(char c) {
    return char16_t(uchar(c));
}

// Four plain dotted decimal octets at `at`, as the block reader takes them (no leading zeros,
// each 0 to 255); `at` is moved past them. None for anything else.
template <class View> std::optional<quint32> readPlainOctets(View text, qsizetype* at) {
    const auto* const data = text.data();
    const qsizetype size = text.size();
    qsizetype i = *at;
    quint32 bits = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (i == size || codeOf(data[i]) != '.')
                return std::nullopt;
            ++i;
        }
        if (i == size)
            return std::nullopt;
        unsigned value = unsigned(codeOf(data[i])) - '0';
        if (value > 9)
            return std::nullopt;
        ++i;
        // A leading zero stands alone; at most three digits.
        if (value != 0) {
            for (int digits = 1; digits < 3 && i < size; ++digits) {
                const unsigned digit = unsigned(codeOf(data[i])) - '0';
                if (digit > 9)
                    break;
                value = value * 10 + digit;
                ++i;
            }
            if (value > 255)
                return std::nullopt;
        }
        bits = bits << 8 | value;
    }
    *at = i;
    return bits;
}

struct PlainIpv4 {
    // An address or a block, or a range from first to last.
    std::optional<Block> block;
    quint32 first = 0;
    quint32 last = 0;
    qsizetype end = 0;
};

// The items most lists are made of, read in one pass: a dotted IPv4 address or a block without
// host bits set, or a range of two dotted IPv4 addresses in order. None for anything else, which
// the general way reads or refuses: this takes only what the general way takes, the same way.
template <class View> std::optional<PlainIpv4> readPlainIpv4(View text, qsizetype at) {
    const qsizetype size = text.size();
    const std::optional<quint32> bits = readPlainOctets(text, &at);
    if (!bits)
        return std::nullopt;
    int prefix = 32;
    bool prefixGiven = false;
    if (at < size && codeOf(text[at]) == '/') {
        ++at;
        if (at == size || !isDecimalDigit(text[at]))
            return std::nullopt;
        prefix = codeOf(text[at++]) - '0';
        if (at < size && isDecimalDigit(text[at]))
            prefix = prefix * 10 + (codeOf(text[at++]) - '0');
        if (prefix > 32)
            return std::nullopt;
        prefixGiven = true;
    }
    if (at < size && !endsOperand(text[at]))
        return std::nullopt;
    const qsizetype next = skipBlanks(text, at);
    if (next < size && codeOf(text[next]) == '-') {
        if (prefixGiven)
            return std::nullopt;
        qsizetype lastEnd = skipBlanks(text, next + 1);
        const std::optional<quint32> last = readPlainOctets(text, &lastEnd);
        if (!last || *last < *bits || (lastEnd < size && !endsOperand(text[lastEnd])))
            return std::nullopt;
        return PlainIpv4{std::nullopt, *bits, *last, lastEnd};
    }
    const Block block = Block::containing(Address::v4(*bits), PrefixLength(prefix));
    if (block.network().v4Bits() != *bits)
        return std::nullopt; // host bits set: noted the general way
    return PlainIpv4{block, 0, 0, at};
}

// An end of a range at `offset` in its item.
Outcome<Address, AddressTextRefusal> rangeEnd(QStringView text, qsizetype offset) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const AddressFamily family =
            text.left(slash).contains(QLatin1Char(':')) ? AddressFamily::V6 : AddressFamily::V4;
        return plainRefusal(P::RangeEndNotAddress, offset + slash, family);
    }
    const Outcome<Address, BlockTextRefusal> read = parseAddress(text);
    if (read.isRefused())
        return textRefusal(read.refusal(), offset);
    return read.value();
}

} // namespace

std::optional<ItemRefusal> ItemReader::readLines(QStringView text) {
    return read(text, {});
}

std::optional<ItemRefusal> ItemReader::readUtf8(QByteArrayView bytes) {
    const qsizetype lastLineEnd = bytes.lastIndexOf('\n');
    if (lastLineEnd < 0) {
        m_partialLine += bytes;
        return std::nullopt;
    }
    // The line begun by earlier bytes is finished and read on its own, so that the rest is
    // decoded where it lies.
    qsizetype from = 0;
    if (!m_partialLine.isEmpty()) {
        from = bytes.indexOf('\n') + 1;
        m_partialLine += bytes.first(from);
        if (std::optional<ItemRefusal> refused = readUtf8Lines(m_partialLine))
            return refused;
    }
    if (std::optional<ItemRefusal> refused =
            readUtf8Lines(bytes.sliced(from, lastLineEnd + 1 - from)))
        return refused;
    m_partialLine = bytes.sliced(lastLineEnd + 1).toByteArray();
    return std::nullopt;
}

std::optional<ItemRefusal> ItemReader::finishUtf8() {
    const QByteArray rest = std::exchange(m_partialLine, QByteArray());
    return readUtf8Lines(rest);
}

std::optional<ItemRefusal> ItemReader::readUtf8Lines(QByteArrayView lines) {
    if (!m_utf8Started && !lines.isEmpty()) {
        m_utf8Started = true;
        if (lines.startsWith("\xEF\xBB\xBF"))
            lines = lines.sliced(3);
    }
    // Lines of plain IPv4 items, blanks, commas and comments are read from the bytes; each run
    // of other lines is decoded and read the general way, in its place.
    qsizetype generalStart = -1;
    const auto readGeneral = [&](qsizetype end) -> std::optional<ItemRefusal> {
        if (generalStart < 0)
            return std::nullopt;
        const QByteArrayView run = lines.sliced(generalStart, end - generalStart);
        generalStart = -1;
        return readLines(QString::fromUtf8(run));
    };
    std::vector<PlainIpv4> found; // on the line so far
    const qsizetype size = lines.size();
    qsizetype lineStart = 0;
    qsizetype at = 0;
    while (lineStart < size) {
        const char c = at < size ? lines[at] : '\n';
        if (c == '\n') {
            if (std::optional<ItemRefusal> refused = readGeneral(lineStart))
                return refused;
            for (const PlainIpv4& plain : found) {
                if (plain.block)
                    m_items.add(*plain.block);
                else
                    m_items.add(AddressRange{Address::v4(plain.first), Address::v4(plain.last)});
            }
            found.clear();
            if (at < size)
                ++m_line;
            lineStart = ++at;
            continue;
        }
        if (isBlank(c) || c == ',') {
            ++at;
            continue;
        }
        if (c == '#') { // to the end of the line
            const qsizetype lineEnd = lines.indexOf('\n', at);
            at = lineEnd < 0 ? size : lineEnd;
            continue;
        }
        if (const std::optional<PlainIpv4> plain = readPlainIpv4(lines, at)) {
            found.push_back(*plain);
            at = plain->end;
            continue;
        }
        // The whole line goes the general way.
        found.clear();
        if (generalStart < 0)
            generalStart = lineStart;
        const qsizetype lineEnd = lines.indexOf('\n', at);
        lineStart = at = lineEnd < 0 ? size : lineEnd + 1;
    }
    return readGeneral(lines.size());
}

std::optional<ItemRefusal>
ItemReader::readArguments(const std::vector<NumberedArgument>& arguments) {
    // One text, the arguments apart by a blank, so that a range may take three of them; each
    // place is then found in the argument it falls in.
    QString joined;
    std::vector<ArgumentStart> starts;
    for (const NumberedArgument& argument : arguments) {
        if (!joined.isEmpty() || !starts.empty())
            joined += QLatin1Char(' ');
        starts.push_back({joined.size(), argument.number});
        joined += argument.text;
    }
    return read(joined, starts);
}

std::optional<AddressTextRefusal> ItemReader::addSingle(QStringView item, ItemPlace place) {
    qsizetype slash = 0;
    while (slash < item.size() && item[slash] != QLatin1Char('/'))
        ++slash;
    if (slash == item.size()) {
        const Outcome<Address, BlockTextRefusal> address = parseAddress(item);
        if (address.isRefused())
            return textRefusal(address.refusal(), 0);
        m_items.add(address.value());
        return std::nullopt;
    }
    // Plain digits after the "/" are read here; anything else the block reader decides.
    const Outcome<Address, BlockTextRefusal> address = parseAddress(item.left(slash));
    const int prefix =
        address.ok() ? prefixLengthOf(item.mid(slash + 1), address.value().width()) : -1;
    Block block;
    Address typed;
    if (prefix >= 0) {
        block = Block::containing(address.value(), PrefixLength(prefix));
        typed = address.value();
    } else {
        const Outcome<ParsedBlock, BlockTextRefusal> read = parseBlock(item);
        if (read.isRefused())
            return textRefusal(read.refusal(), 0);
        block = read.value().block;
        typed = read.value().typed;
    }
    if (block.network() != typed) {
        if (m_hostParts++ == 0)
            m_firstHostPart = HostPartNote{place, item.toString(), block};
    }
    m_items.add(block);
    return std::nullopt;
}

std::optional<ItemRefusal> ItemReader::read(QStringView text,
                                            const std::vector<ArgumentStart>& arguments) {
    const bool lines = arguments.empty();
    qsizetype lineStart = 0;
    qsizetype at = 0;
    const auto placeOf = [&](qsizetype offset) {
        if (lines)
            return ItemPlace{m_line, offset - lineStart};
        const auto after = std::upper_bound(
            arguments.begin(), arguments.end(), offset,
            [](qsizetype o, const ArgumentStart& argument) { return o < argument.offset; });
        return ItemPlace{(after - 1)->number, offset - (after - 1)->offset};
    };
    const auto refuse = [&](const AddressTextRefusal& reason, qsizetype start, qsizetype end) {
        return ItemRefusal{reason, placeOf(start), placeOf(start + reason.position),
                           text.mid(start, end - start).toString()};
    };
    while (at < text.size()) {
        const QChar c = text[at];
        if (isLineEnd(c) && lines) {
            ++m_line;
            lineStart = ++at;
            continue;
        }
        if (c.isSpace() || c == QLatin1Char(',')) {
            ++at;
            continue;
        }
        if (c == QLatin1Char('#')) { // to the end of the line, or of the argument
            qsizetype end = text.size();
            if (!lines) {
                const auto next = std::upper_bound(
                    arguments.begin(), arguments.end(), at,
                    [](qsizetype o, const ArgumentStart& argument) { return o < argument.offset; });
                if (next != arguments.end())
                    end = next->offset;
            }
            while (at < end && !isLineEnd(text[at]))
                ++at;
            continue;
        }

        const qsizetype start = at;
        if (c == QLatin1Char('-')) {
            const qsizetype end = operandEnd(text, skipBlanks(text, at + 1));
            return refuse(plainRefusal(P::RangeWithoutFirst, 0, AddressFamily::V4), start, end);
        }
        if (const std::optional<PlainIpv4> plain = readPlainIpv4(text, at)) {
            if (plain->block)
                m_items.add(*plain->block);
            else
                m_items.add(AddressRange{Address::v4(plain->first), Address::v4(plain->last)});
            at = plain->end;
            continue;
        }
        const qsizetype firstEnd = operandEnd(text, at);
        const qsizetype dash = skipBlanks(text, firstEnd);
        if (dash == text.size() || text[dash] != QLatin1Char('-')) {
            if (std::optional<AddressTextRefusal> refused =
                    addSingle(text.mid(start, firstEnd - start), placeOf(start)))
                return refuse(*refused, start, firstEnd);
            at = firstEnd;
            continue;
        }

        const qsizetype lastStart = skipBlanks(text, dash + 1);
        const qsizetype lastEnd = operandEnd(text, lastStart);
        if (lastEnd == lastStart) {
            const AddressFamily family =
                text.mid(start, firstEnd - start).contains(QLatin1Char(':')) ? AddressFamily::V6
                                                                             : AddressFamily::V4;
            // The item runs to where its last address was wanted.
            return refuse(plainRefusal(P::RangeWithoutLast, lastStart - start, family), start,
                          lastStart);
        }
        const Outcome<Address, AddressTextRefusal> first =
            rangeEnd(text.mid(start, firstEnd - start), 0);
        if (first.isRefused())
            return refuse(first.refusal(), start, lastEnd);
        const Outcome<Address, AddressTextRefusal> last =
            rangeEnd(text.mid(lastStart, lastEnd - lastStart), lastStart - start);
        if (last.isRefused())
            return refuse(last.refusal(), start, lastEnd);
        if (first.value().family() != last.value().family()) {
            return refuse(
                plainRefusal(P::RangeMixesFamilies, lastStart - start, last.value().family()),
                start, lastEnd);
        }
        if (last.value() < first.value()) {
            return refuse(plainRefusal(P::RangeBackwards, lastStart - start, last.value().family()),
                          start, lastEnd);
        }
        m_items.add(AddressRange{first.value(), last.value()});
        at = lastEnd;
    }
    return std::nullopt;
}

} // namespace ip

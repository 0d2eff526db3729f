#include "ip/itemreader.h"

#include "ip/blockparser.h"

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

qsizetype operandEnd(QStringView text, qsizetype at) {
    while (at < text.size() && !endsOperand(text[at]))
        ++at;
    return at;
}

qsizetype skipBlanks(QStringView text, qsizetype at) {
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

// A prefix length of decimal digits no longer than `width`, or -1; the block reader says why
// when it is -1.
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
    return read(text, 0);
}

std::optional<ItemRefusal> ItemReader::readArgument(QStringView text, qint64 argumentNumber) {
    return read(text, argumentNumber);
}

std::optional<AddressTextRefusal> ItemReader::addSingle(QStringView item, ItemPlace place) {
    const qsizetype slash = item.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        const Outcome<Address, BlockTextRefusal> address = parseAddress(item);
        if (address.isRefused())
            return textRefusal(address.refusal(), 0);
        m_items.add(address.value());
        return std::nullopt;
    }
    const Outcome<Address, BlockTextRefusal> address = parseAddress(item.left(slash));
    const int prefix =
        address.ok() ? prefixLengthOf(item.mid(slash + 1), address.value().width()) : -1;
    if (prefix < 0) {
        // The block reader's own verdict, with its reason and place.
        const Outcome<ParsedBlock, BlockTextRefusal> block = parseBlock(item);
        return textRefusal(block.isRefused() ? block.refusal() : BlockTextRefusal{}, 0);
    }
    const Block block = Block::containing(address.value(), PrefixLength(prefix));
    if (block.network() != address.value()) {
        if (m_hostParts++ == 0)
            m_firstHostPart = HostPartNote{place, item.toString(), block};
    }
    m_items.add(block);
    return std::nullopt;
}

std::optional<ItemRefusal> ItemReader::read(QStringView text, qint64 argumentNumber) {
    const bool lines = argumentNumber == 0;
    qsizetype lineStart = 0;
    qsizetype at = 0;
    const auto placeOf = [&](qsizetype start) {
        return ItemPlace{lines ? m_line : argumentNumber, start - lineStart};
    };
    const auto refuse = [&](const AddressTextRefusal& reason, qsizetype start, qsizetype end) {
        return ItemRefusal{reason, placeOf(start), text.mid(start, end - start).toString()};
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
        if (c == QLatin1Char('#')) {
            while (at < text.size() && !isLineEnd(text[at]))
                ++at;
            continue;
        }

        const qsizetype start = at;
        if (c == QLatin1Char('-')) {
            const qsizetype end = operandEnd(text, skipBlanks(text, at + 1));
            return refuse(plainRefusal(P::RangeWithoutFirst, 0, AddressFamily::V4), start, end);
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
            return refuse(plainRefusal(P::RangeWithoutLast, lastStart - start, AddressFamily::V4),
                          start, dash + 1);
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

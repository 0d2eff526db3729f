/*
 * Splits a text into an address and an optional suffix, and works out the network the address is
 * asked about in. A suffix goes to readMask or, as a prefix length, to parseBlock; without one,
 * alone() chooses the network. The first fault found ends the reading. Pieces are parsed on their
 * own, so the positions of their faults are shifted back to count from the start of the full text.
 */
#include "ip/addressquery.h"

#include "ip/blockparser.h"
#include "ip/ipv4class.h"

namespace ip {

namespace {

using P = AddressTextProblem;
using Refused = AddressTextRefusal;

bool isBlank(QChar c) {
    return c.isSpace();
}

qsizetype skipBlanks(QStringView text, qsizetype at) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

qsizetype tokenEnd(QStringView text, qsizetype at) {
    while (at < text.size() && !isBlank(text[at]))
        ++at;
    return at;
}

// A fault at 2 in a mask that begins at 9 is reported at 11.
Refused textRefusal(const BlockTextRefusal& refusal, qsizetype offset) {
    return {P::Text, refusal.problem, offset + refusal.position, refusal.family};
}

// The prefix length of a dotted mask at `offset`, or why it is not one.
Outcome<PrefixLength, Refused> readMask(QStringView mask, qsizetype offset, Address address) {
    // Checked before the mask is read, so an IPv6 address gets this refusal even when the mask is
    // malformed too.
    if (address.family() == AddressFamily::V6)
        return Refused{P::MaskWithIpv6, BlockTextProblem::Empty, offset, AddressFamily::V6};
    const Outcome<Address, BlockTextRefusal> read = parseAddress(mask);
    if (read.isRefused()) {
        // A faulty text that was taken for IPv6 is refused for not being dotted, not for its
        // spelling.
        if (read.refusal().family == AddressFamily::V6)
            return Refused{P::MaskNotDotted, BlockTextProblem::Empty, offset, AddressFamily::V4};
        return textRefusal(read.refusal(), offset);
    }
    if (read.value().family() == AddressFamily::V6)
        return Refused{P::MaskNotDotted, BlockTextProblem::Empty, offset, AddressFamily::V4};
    const quint32 hostBits = ~read.value().v4Bits();
    // The host bits of a contiguous mask are a run of 1s at the bottom.
    if ((hostBits & (hostBits + 1u)) != 0)
        return Refused{P::MaskNotContiguous, BlockTextProblem::Empty, offset, AddressFamily::V4};
    return PrefixLength(32 - __builtin_popcount(hostBits));
}

// An IPv4 class without a network yields no prefix and falls through to the full width, as IPv6
// does.
AddressQuery alone(Address address) {
    if (address.family() == AddressFamily::V4) {
        if (const std::optional<PrefixLength> prefix = classNetworkPrefix(ipv4ClassOf(address)))
            return {address, Block::containing(address, *prefix), PrefixOrigin::ClassNetwork};
    }
    return {address, Block::containing(address, PrefixLength(address.width())),
            PrefixOrigin::AddressAlone};
}

} // namespace

Outcome<AddressQuery, AddressTextRefusal> parseAddressQuery(QStringView text) {
    const qsizetype begin = skipBlanks(text, 0);
    qsizetype end = text.size();
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // Only the end is cut off. Leading blanks stay, so indexes into whole are also positions in
    // text.
    const QStringView whole = text.left(end);

    qsizetype addressEnd = begin;
    while (addressEnd < end && whole[addressEnd] != QLatin1Char('/') && !isBlank(whole[addressEnd]))
        ++addressEnd;
    const Outcome<Address, BlockTextRefusal> address =
        parseAddress(whole.mid(begin, addressEnd - begin));
    // A text of blanks only has addressEnd == end, so its refusal is passed on unchanged.
    if (address.isRefused()) {
        BlockTextRefusal refusal = address.refusal();
        // "/24": a prefix with no address, as the block reader says it.
        if (refusal.problem == BlockTextProblem::Empty && addressEnd < end)
            refusal.problem = BlockTextProblem::BadIpv4;
        return textRefusal(refusal, begin);
    }
    if (addressEnd == end)
        return alone(address.value());

    // After "/" a prefix length or a mask; after blanks a mask.
    const bool slash = whole[addressEnd] == QLatin1Char('/');
    const qsizetype suffixStart = slash ? addressEnd + 1 : skipBlanks(whole, addressEnd);
    const qsizetype suffixEnd = tokenEnd(whole, suffixStart);
    const QStringView suffix = whole.mid(suffixStart, suffixEnd - suffixStart);
    const bool mask =
        !slash || suffix.contains(QLatin1Char('.')) || suffix.contains(QLatin1Char(':'));
    PrefixLength prefix;
    if (mask) {
        const Outcome<PrefixLength, Refused> read = readMask(suffix, suffixStart, address.value());
        if (read.isRefused())
            return read.refusal();
        prefix = read.value();
    } else {
        // The block reader decides what a prefix length is.
        const Outcome<ParsedBlock, BlockTextRefusal> read =
            parseBlock(whole.mid(begin, suffixEnd - begin));
        // parseBlock was given the address as well, so its positions count from begin, not from
        // suffixStart.
        if (read.isRefused())
            return textRefusal(read.refusal(), begin);
        prefix = read.value().block.prefix();
    }
    if (suffixEnd != end) {
        return Refused{P::ExtraText, BlockTextProblem::Empty, skipBlanks(whole, suffixEnd),
                       address.value().family()};
    }
    return AddressQuery{address.value(), Block::containing(address.value(), prefix),
                        mask ? PrefixOrigin::Mask : PrefixOrigin::Length};
}

} // namespace ip

#pragma once

#include "ip/address.h"
#include "ip/addressfamily.h"
#include "ip/count.h"
#include "ip/outcome.h"
#include "ip/parsedblock.h"
#include "ip/prefixlength.h"

#include <QStringView>

#include <optional>

// Reading the texts of block plans: blocks, addresses, counts and prefix lengths. Nothing is
// trimmed: a blank anywhere is a fault, and callers that take typed text trim it first.
namespace ip {

// Why a block or address text was refused.
enum class BlockTextProblem {
    // No text at all.
    Empty,
    // A block without "/" and a prefix length.
    NoPrefixLength,
    // After "/": not decimal digits only (or nothing).
    BadPrefixLength,
    // A prefix length above 32 (IPv4) or 128 (IPv6).
    PrefixTooLong,
    // IPv4: not four decimal octets joined by ".".
    BadIpv4,
    // IPv4: an octet above 255.
    OctetTooLarge,
    // IPv4: an octet with a leading zero ("010"). Refused, not guessed: some programs read it as
    // octal (8), others as decimal (10). "0" alone is an octet.
    OctetLeadingZero,
    // IPv6: a group that is not one to four hexadecimal digits (an empty one included, as in
    // ":1::" or "1:::2").
    BadGroup,
    // IPv6: not eight groups without "::", or eight or more with it.
    WrongGroupCount,
    // IPv6: "::" more than once.
    SecondDoubleColon,
    // IPv6: a dotted IPv4 part anywhere but at the end.
    Ipv4NotLast,
};

struct BlockTextRefusal {
    BlockTextProblem problem = BlockTextProblem::Empty;
    // Where in the text the fault begins (0 for the whole text, the text's length for something
    // missing at its end).
    qsizetype position = 0;
    // The family the text was read as: IPv6 when the address has a ":".
    AddressFamily family = AddressFamily::V4;
};

// An address without a prefix length. IPv4: exactly four octets of plain decimal digits, each 0
// to 255 with no leading zero (so 10.0.0.1, not 010.000.000.001 and not 10.1 or 0x0a.0.0.1).
// IPv6: any form RFC 4291 allows, in either case: eight groups of one to four hexadecimal digits
// (leading zeros allowed), one "::" for one or more zero groups, and the last 32 bits as a dotted
// IPv4 address read as above (::ffff:192.0.2.1, 64:ff9b::192.0.2.1). No zone ("%eth0").
Outcome<Address, BlockTextRefusal> parseAddress(QStringView text);

// "address/prefix": the address as parseAddress reads it, then "/" and the prefix length in
// decimal digits (leading zeros allowed: no other reading exists), 0 to 32 or 0 to 128. An
// address with host bits set gives its network's block, the address kept as typed.
Outcome<ParsedBlock, BlockTextRefusal> parseBlock(QStringView text);

enum class CountTextProblem {
    Empty,
    // "-" and digits.
    Negative,
    // Anything but decimal digits.
    NotDecimal,
    // Above 2^128, more than any block holds.
    TooLarge,
};

// A count of subnets or hosts: decimal digits only (leading zeros allowed), 0 to 2^128. Zero is
// read; the planners refuse it.
Outcome<Count, CountTextProblem> parseCount(QStringView text);

// A prefix length: decimal digits, with or without a "/" in front ("64", "/64"). Values far out
// of range are kept above 128 for the planners to refuse. None for any other text.
std::optional<PrefixLength> parsePrefixLength(QStringView text);

} // namespace ip

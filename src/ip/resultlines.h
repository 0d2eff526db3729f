#pragma once

#include "ip/address.h"
#include "ip/addressitems.h"
#include "ip/addresstext.h"
#include "ip/block.h"

#include <QString>

// The lines in which the results of address set operations are written, one result a line, the
// same for tavrel-plan's plain output and the window's list and its saved file. Each writer fills
// `out` with the line's bytes, without its line end, and returns their count; `out` has room for
// MaxResultLineBytes.
namespace ip {

// An item as given and its earlier overlapping item, each at most a range of two addresses.
constexpr int MaxResultLineBytes = 4 * MaxAddressBytes + 8;

// network/prefix, the prefix always written (/32 and /128 too).
int writeBlockLine(const Block& block, char* out);
// FIRST-LAST.
int writeRangeLine(Address first, Address last, char* out);
// An item as it was given: a block (an address as its /32 or /128) or a range.
int writeItemLine(const AddressItem& item, char* out);
// ITEM<TAB>EARLIER: an item and the first earlier item it shares an address with.
int writeOverlapLine(const AddressItem& item, const AddressItem& earlier, char* out);

// A line's bytes as text (they are ASCII).
QString resultLineText(const char* line, int size);

} // namespace ip

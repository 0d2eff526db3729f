/*
 * Writes result lines straight into a buffer of the caller. Each writer puts its first part at
 * out, continues where that part ended and returns the total, so that longer lines are built from
 * shorter ones.
 */
#include "ip/resultlines.h"

#include "ip/asciinumbers.h"

namespace ip {

int writeBlockLine(const Block& block, char* out) {
    char* p = out + writeAddress(block.network(), out);
    *p++ = '/';
    p += writeDecimal(quint64(block.prefix().bits()), p);
    return int(p - out);
}

int writeRangeLine(Address first, Address last, char* out) {
    char* p = out + writeAddress(first, out);
    *p++ = '-';
    p += writeAddress(last, p);
    return int(p - out);
}

int writeItemLine(const AddressItem& item, char* out) {
    if (item.block)
        return writeBlockLine(*item.block, out);
    return writeRangeLine(item.range.first, item.range.last, out);
}

// The longest line is two ranges: four addresses, two '-' and a tab, within MaxResultLineBytes.
int writeOverlapLine(const AddressItem& item, const AddressItem& earlier, char* out) {
    char* p = out + writeItemLine(item, out);
    *p++ = '\t';
    p += writeItemLine(earlier, p);
    return int(p - out);
}

// size must be the count a writer returned, since the writers append no terminating zero.
QString resultLineText(const char* line, int size) {
    return QString::fromLatin1(line, size);
}

} // namespace ip

/*
 * Spells an address bit by bit from the top, noting the text positions around the prefix boundary.
 */
#include "ip/binarytext.h"

namespace ip {

BinaryText binaryText(Address address, PrefixLength prefix) {
    const bool v4 = address.family() == AddressFamily::V4;
    const int groupBits = v4 ? 8 : 16;
    const QChar separator = v4 ? QLatin1Char('.') : QLatin1Char(':');
    const int width = address.width();
    BinaryText text;
    text.digits.reserve(width + width / groupBits - 1);
    for (int bit = 0; bit < width; ++bit) {
        if (bit > 0 && bit % groupBits == 0)
            text.digits += separator;
        if (bit == prefix.bits()) {
            // At an IPv4 /24 the separator is already appended, so hostStart is 27 and networkEnd
            // steps back to 26; at /20 both are 22.
            text.networkEnd = bit == 0 ? 0 : text.digits.size() - (bit % groupBits == 0 ? 1 : 0);
            text.hostStart = text.digits.size();
        }
        const bool one = (address.bits() >> (width - 1 - bit) & 1) != 0;
        text.digits += one ? QLatin1Char('1') : QLatin1Char('0');
    }
    // The loop ends before bit reaches width, so a full-length prefix is handled here.
    if (prefix.bits() >= width) {
        text.networkEnd = text.digits.size();
        text.hostStart = text.digits.size();
    }
    return text;
}

} // namespace ip

/*
 * Turns integers into ASCII digits in the caller's buffer, adding no terminating zero.
 */
#include "ip/asciinumbers.h"

#include <cstring>

namespace ip {

int writeDecimal(quint64 value, char* out) {
    char digits[20];
    int n = 0;
    // The body runs once even for 0, giving "0"; digits come out lowest first (192 as 2, 9, 1),
    // hence the reversal.
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    return n;
}

int writeDottedOctets(quint32 value, int octets, char* out) {
    int len = 0;
    for (int i = octets - 1; i >= 0; --i) {
        const quint32 octet = (value >> (8 * i)) & 0xFFu;
        std::memcpy(out + len, octetTexts.text[octet], 4);
        len += octetTexts.length[octet];
        if (i > 0)
            out[len++] = '.';
    }
    return len;
}

} // namespace ip

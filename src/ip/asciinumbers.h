#pragma once

#include <QtGlobal>

// Numbers written as ASCII straight into byte buffers, for the listings' fast paths.
namespace ip {

// "0" to "255" with their lengths, so an octet is one small copy. Each text is padded to four
// bytes: copying all four is cheaper than copying exactly, when the byte after may be scratch.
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

inline constexpr OctetTexts octetTexts{};

// Writes value in plain decimal and returns the number of bytes written (at most 20).
int writeDecimal(quint64 value, char* out);

// Writes the low `octets` octets of value (1 to 4), most significant first, in plain decimal
// joined by ".", and returns the byte count. Needs one byte of room past the text, which it may
// overwrite.
int writeDottedOctets(quint32 value, int octets, char* out);

} // namespace ip

#include "cli/jsontext.h"

#include "ip/addresstext.h"

namespace cli {

QByteArray jsonString(const QString& text) {
    // Byte by byte in UTF-8, whose bytes of characters beyond ASCII are never a quote, a
    // backslash or a control character.
    QByteArray out("\"");
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (uchar(c) < 0x20) {
            out += "\\u00" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
        } else {
            out += c;
        }
    }
    return out + '"';
}

QByteArray jsonAddress(ip::Address address) {
    char text[ip::MaxAddressBytes];
    return '"' + QByteArray(text, ip::writeAddress(address, text)) + '"';
}

QByteArray jsonCount(ip::Count count) {
    const QByteArray digits = ip::countText(count).toLatin1();
    return count <= ip::Count(largestJsonNumber) ? digits : '"' + digits + '"';
}

} // namespace cli

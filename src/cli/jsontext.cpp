#include "cli/jsontext.h"

#include "planning/addresstext.h"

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

QByteArray jsonAddress(planning::Address address) {
    char text[planning::MaxAddressBytes];
    return '"' + QByteArray(text, planning::writeAddress(address, text)) + '"';
}

QByteArray jsonCount(planning::Count count) {
    const QByteArray digits = planning::countText(count).toLatin1();
    return count <= planning::Count(largestJsonNumber) ? digits : '"' + digits + '"';
}

#pragma once

#include <QChar>

namespace ip {

// Whether c is one of the decimal digits 0 to 9.
inline bool isDecimalDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The same for a byte of UTF-8 or Latin-1 text.
inline bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit in either case; -1 for any other character.
inline int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace ip

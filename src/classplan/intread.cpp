/*
 * Reads integers by one hand-written parser that the strict and lenient reads share, so they
 * accept exactly the same texts and differ only in how they report a failure: an error holding the
 * text, or 0.
 */
#include "classplan/intread.h"

#include "ip/hexdigit.h"

#include <optional>

namespace classplan {

namespace {

// The value, or nullopt when the text is not an integer.
std::optional<qint32> readInteger(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }

    bool hex = false;
    if (i < n && (text.at(i) == QLatin1Char('$') || text.at(i) == QLatin1Char('x') ||
                  text.at(i) == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Catches an empty text, blanks alone, a lone sign and a bare prefix such as "$" or "0x".
    if (i == n)
        return std::nullopt; // no digits at all

    if (hex) {
        quint32 bits = 0;
        for (; i < n; ++i) {
            const int d = ip::hexDigitValue(text.at(i));
            // Tested before the shift, which would push the top digit out once eight significant
            // digits are in. Leading zeros do not count, so "$000000001" is 1.
            if (d < 0 || bits > 0x0FFFFFFFu)
                return std::nullopt;
            bits = (bits << 4) | quint32(d);
        }
        // The 32-bit pattern is the value; a sign negates it modulo 2^32.
        if (negative)
            bits = 0u - bits;
        return qint32(bits);
    }

    // Accumulate as a negative magnitude so -2147483648 fits.
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < '0' || u > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (u - '0');
        // Stopping here at each digit keeps a very long text from overflowing the 64-bit sum.
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    // 2147483648 passes the loop but is valid only after a minus.
    if (!negative && magnitude > 2147483647LL)
        return std::nullopt;
    return qint32(negative ? -magnitude : magnitude);
}

} // namespace

ip::Outcome<qint32, ConversionError> strictRead(const QString& text) {
    if (const std::optional<qint32> value = readInteger(text))
        return *value;
    return ConversionError(text);
}

qint32 lenientRead(const QString& text) {
    return readInteger(text).value_or(0);
}

} // namespace classplan

#include "classplan/intread.h"

#include "classplan/conversionerror.h"
#include "ip/hexdigit.h"

namespace classplan {

bool tryRead(const QString& text, qint32* value) {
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
    if (i == n)
        return false; // no digits at all

    if (hex) {
        quint32 bits = 0;
        for (; i < n; ++i) {
            const int d = ip::hexDigitValue(text.at(i));
            if (d < 0 || bits > 0x0FFFFFFFu)
                return false;
            bits = (bits << 4) | quint32(d);
        }
        // The 32-bit pattern is the value; a sign negates it modulo 2^32.
        if (negative)
            bits = 0u - bits;
        *value = qint32(bits);
        return true;
    }

    // Accumulate as a negative magnitude so -2147483648 fits.
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < '0' || u > '9')
            return false;
        magnitude = magnitude * 10 + (u - '0');
        if (magnitude > 2147483648LL)
            return false;
    }
    if (!negative && magnitude > 2147483647LL)
        return false;
    *value = qint32(negative ? -magnitude : magnitude);
    return true;
}

qint32 strictRead(const QString& text) {
    qint32 value = 0;
    if (!tryRead(text, &value))
        throw ConversionError(text);
    return value;
}

qint32 lenientRead(const QString& text) {
    qint32 value = 0;
    return tryRead(text, &value) ? value : 0;
}

} // namespace classplan

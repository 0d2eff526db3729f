/*
 * Reads four parts in one pass, shifting each into the address, and gives nothing at the first
 * character that does not fit.
 */
#include "resultlist/dottedaddress.h"

namespace resultlist {

std::optional<quint32> parseDottedAddress(QStringView text) {
    text = text.trimmed();
    quint32 address = 0;
    int parts = 0;
    qsizetype i = 0;
    while (parts < 4) {
        uint value = 0;
        int digits = 0;
        for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
            // Stopping at three digits keeps the value at 999 or less, so it cannot overflow.
            if (++digits > 3)
                return std::nullopt;
            value = value * 10 + (text[i].unicode() - '0');
        }
        if (digits == 0 || value > 255)
            return std::nullopt;
        address = (address << 8) | value;
        if (++parts < 4) {
            if (i >= text.size() || text[i] != QLatin1Char('.'))
                return std::nullopt;
            ++i;
        }
    }
    // Refuses leftovers, as in "1.2.3.4.5".
    if (i != text.size())
        return std::nullopt;
    return address;
}

} // namespace resultlist

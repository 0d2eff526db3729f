/*
 * Puts a comma wherever the digits still to come are a multiple of three: "4194302" gets them
 * before indices 1 and 4.
 */
#include "planner/groupeddigits.h"

namespace planner {

QString groupedDigits(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace planner

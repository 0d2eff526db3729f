/*
 * Formats numbers as field texts: plain decimal, zero-padded decimal and binary.
 */
#include "classplan/textforms.h"

#include "classplan/intread.h"

#include <algorithm>
#include <string>

namespace classplan {

QString plainDecimal(qint64 value) {
    return QString::number(value);
}

QString threeDigit(qint64 value) {
    // Widen before negating so the smallest 64-bit value cannot overflow.
    const QString digits =
        value < 0 ? QString::number(quint64(0) - quint64(value)) : QString::number(value);
    // Padded before the sign goes on, so -5 becomes "-005"; longer numbers stay whole.
    const QString padded = digits.rightJustified(3, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + padded : padded;
}

QString binaryDigits(qint64 value) {
    std::string acc;
    // Remainders arrive lowest digit first, hence the reversal below: 6 collects 0, 1 and the
    // final 1, giving "110".
    while (value > 1) {
        acc.push_back(char('0' + value % 2));
        value /= 2;
    }
    acc += std::to_string(value);
    std::reverse(acc.begin(), acc.end());
    return QString::fromLatin1(acc.data(), qsizetype(acc.size()));
}

ip::Outcome<QString, ConversionError> binaryOctetText(qint64 value) {
    // The binary digits are reread as a decimal qint32: 1023, ten ones, still fits, but 1024 has
    // eleven digits and does not.
    const ip::Outcome<qint32, ConversionError> asDecimal = strictRead(binaryDigits(value));
    if (asDecimal.isRefused())
        return asDecimal.refusal();
    return QString::number(asDecimal.value()).rightJustified(8, QLatin1Char('0'));
}

} // namespace classplan

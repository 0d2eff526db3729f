#pragma once

#include "classplan/conversionerror.h"
#include "ip/outcome.h"

#include <QString>
#include <QtGlobal>

namespace classplan {

// No leading zeros, "-" in front of negative values.
QString plainDecimal(qint64 value);

// At least three digits, padded with leading zeros ("007", "255", "1000"); a negative value
// keeps its sign in front of the padded digits ("-007").
QString threeDigit(qint64 value);

// Binary digits without leading zeros for values of 0 and more ("0", "1", "11000000"). For a
// negative value the digit loop never runs and the result is the decimal text reversed ("5-").
QString binaryDigits(qint64 value);

// binaryDigits read back as a decimal integer and printed with at least eight digits
// ("00000101"). From 1024 on, or for negative values, the digit text is no 32-bit integer: the
// conversion error names it ("10000000000", "5-"). Every value from 0 to 1023 has its text.
ip::Outcome<QString, ConversionError> binaryOctetText(qint64 value);

} // namespace classplan

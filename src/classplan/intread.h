#pragma once

#include "classplan/conversionerror.h"
#include "ip/outcome.h"

#include <QString>
#include <QtGlobal>

namespace classplan {

// Integer syntax shared by both reads: any number of leading spaces, one optional "+" or "-",
// then either decimal digits, or hexadecimal digits after "$", "x"/"X" or "0x"/"0X"; nothing
// may follow (a trailing blank is an error). Decimal values must lie in the signed 32-bit range.
// Hexadecimal values may use all 32 bits and are taken as two's complement, so "$FFFFFFFF"
// reads as -1 and "$80000000" as -2147483648; nine or more significant hex digits are an error.
// A sign in front of a hex value negates the 32-bit pattern ("-$10" is -16).

// The value, or the conversion error naming the whole text when it is not an integer.
ip::Outcome<qint32, ConversionError> strictRead(const QString& text);

// Same syntax; a text that is not an integer reads as 0.
qint32 lenientRead(const QString& text);

} // namespace classplan

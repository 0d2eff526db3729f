#pragma once

#include "ip/address.h"
#include "ip/count.h"

#include <QByteArray>
#include <QString>

namespace cli {

// Values as JSON text, for the JSON writers.

// A JSON string: quotes, backslashes and control characters escaped, the rest in UTF-8.
QByteArray jsonString(const QString& text);

// An address as a JSON string, in the text addressText gives.
QByteArray jsonAddress(ip::Address address);

// A count as JSON, never rounded: a number up to 2^53 - 1, the largest integer every JSON reader
// holds exactly, and above that a string of its decimal digits.
QByteArray jsonCount(ip::Count count);

// The largest count written as a JSON number.
constexpr quint64 largestJsonNumber = (quint64(1) << 53) - 1;

} // namespace cli

// Fuzzes the two integer reads and the binary octet text with arbitrary texts: they must never
// crash, the reads must agree with each other, every value they accept must print and read back
// unchanged, and a refusal must name the very text refused.
#include "classplan/conversionerror.h"
#include "classplan/intread.h"
#include "classplan/textforms.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const ip::Outcome<qint32, classplan::ConversionError> strict = classplan::strictRead(text);
    if (classplan::lenientRead(text) != (strict.ok() ? strict.value() : 0))
        std::abort();
    if (strict.isRefused()) {
        if (strict.refusal().text() != text || !strict.refusal().message().contains(text))
            std::abort();
        return 0;
    }

    const qint32 value = strict.value();
    const auto again = classplan::strictRead(classplan::plainDecimal(value));
    if (again.isRefused() || again.value() != value)
        std::abort();

    // The binary octet text has every value from 0 to 1023 and no other; its digits read back
    // as the value.
    const ip::Outcome<QString, classplan::ConversionError> binary =
        classplan::binaryOctetText(value);
    if (binary.ok() != (value >= 0 && value <= 1023))
        std::abort();
    if (binary.ok() && binary.value().toInt(nullptr, 2) != value)
        std::abort();
    if (binary.isRefused() && binary.refusal().text() != classplan::binaryDigits(value))
        std::abort();
    return 0;
}

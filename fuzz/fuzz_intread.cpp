// Fuzzes the two integer reads with arbitrary texts: they must never crash, must agree with each
// other, and every value they accept must print and read back unchanged.
#include "classplan/conversionerror.h"
#include "classplan/intread.h"
#include "classplan/textforms.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    qint32 value = 0;
    const bool ok = classplan::tryRead(text, &value);
    if (classplan::lenientRead(text) != (ok ? value : 0))
        std::abort();

    bool threw = false;
    try {
        if (classplan::strictRead(text) != value)
            std::abort();
    } catch (const classplan::ConversionError& e) {
        threw = true;
        if (!e.message().contains(text))
            std::abort();
    }
    if (threw == ok)
        std::abort();

    if (ok && classplan::strictRead(classplan::plainDecimal(value)) != value)
        std::abort();
    return 0;
}

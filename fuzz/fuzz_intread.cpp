// Fuzzes the two integer reads with arbitrary texts: they must never crash, must agree with each
// other, and every value they accept must print and read back unchanged.
#include "planning/conversionerror.h"
#include "planning/intread.h"
#include "planning/textforms.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    qint32 value = 0;
    const bool ok = planning::tryRead(text, &value);
    if (planning::lenientRead(text) != (ok ? value : 0))
        std::abort();

    bool threw = false;
    try {
        if (planning::strictRead(text) != value)
            std::abort();
    } catch (const planning::ConversionError& e) {
        threw = true;
        if (!e.message().contains(text))
            std::abort();
    }
    if (threw == ok)
        std::abort();

    if (ok && planning::strictRead(planning::plainDecimal(value)) != value)
        std::abort();
    return 0;
}

/*
 * Turns a byte count into message text: the exact grouped figure alone below 1024, otherwise with
 * a rounded binary size beside it.
 */
#include "planner/bytesize.h"

#include "planner/groupeddigits.h"
#include "planner/plannertexts.h"

#include "ip/addresstext.h"

namespace planner {

QString byteSizeText(ip::Count bytes) {
    const QString exact = texts::bytes().arg(groupedDigits(ip::countText(bytes)));
    static const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB", "ZiB", "YiB"};
    double size = bytes.toDouble();
    if (size < 1024)
        return exact;
    // Index of the unit reached: 1536 is divided once, to 1.5, and leaves 0, KiB.
    int unit = -1;
    while (size >= 1024 && unit + 1 < int(std::size(units))) {
        size /= 1024;
        ++unit;
    }
    return texts::bytesAbout().arg(exact, QString::number(size, 'f', 1) + QLatin1Char(' ') +
                                              QLatin1String(units[unit]));
}

} // namespace planner

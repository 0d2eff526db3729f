#include "resultlist/linesource.h"

namespace resultlist {

int LineSource::writeAscii(qint64, char*) const {
    return -1;
}

qint64 LineSource::writeAsciiLines(qint64 index, qint64 count, char* out, qint64 capacity,
                                   qint64* bytes) const {
    qint64 used = 0;
    qint64 written = 0;
    while (written < count && capacity - used >= MaxAsciiLineBytes + 2) {
        const int n = writeAscii(index + written, out + used);
        if (n < 0)
            break;
        used += n;
        out[used++] = '\r';
        out[used++] = '\n';
        ++written;
    }
    *bytes = used;
    return written == 0 && count > 0 && capacity - used >= MaxAsciiLineBytes + 2 ? -1 : written;
}

qint64 LineSource::lineHolding(quint32) const {
    return CannotLocate;
}

bool LineSource::holdsText() const {
    return false;
}

QStringView LineSource::storedLine(qint64) const {
    return {};
}

qint64 LineSource::textLength(qint64 index, qint64 count) const {
    qint64 total = 0;
    for (qint64 i = index; i < index + count; ++i)
        total += line(i).size();
    return total;
}

} // namespace resultlist

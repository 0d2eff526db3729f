/*
 * Supplies defaults for a source that can only produce its lines as strings: no ASCII form, no
 * addresses, no stored text.
 */
#include "resultlist/linesource.h"

namespace resultlist {

std::optional<int> LineSource::writeAscii(LineNumber, char*) const {
    return std::nullopt;
}

std::optional<LineCount> LineSource::writeAsciiLines(LineNumber index, LineCount count, char* out,
                                                     qint64 capacity, qint64* bytes) const {
    qint64 used = 0;
    LineCount written;
    // Room for CR LF is checked too: with capacity 100, a first line of 40 bytes leaves 58, under
    // 66, so the loop stops.
    while (written < count && capacity - used >= MaxAsciiLineBytes + 2) {
        const std::optional<int> n = writeAscii(index + written, out + used);
        if (!n)
            break;
        used += *n;
        out[used++] = '\r';
        out[used++] = '\n';
        written += LineCount(1);
    }
    *bytes = used;
    // Zero lines despite enough room means writeAscii() refused line `index`; a later refusal just
    // returns the lines before it.
    if (written == LineCount() && count > LineCount() && capacity - used >= MaxAsciiLineBytes + 2)
        return std::nullopt;
    return written;
}

bool LineSource::locatesAddresses() const {
    return false;
}

std::optional<LineNumber> LineSource::lineHolding(quint32) const {
    return std::nullopt;
}

bool LineSource::holdsText() const {
    return false;
}

QStringView LineSource::storedLine(LineNumber) const {
    return {};
}

// Builds each line only to measure it.
qint64 LineSource::textLength(LineNumber index, LineCount count) const {
    qint64 total = 0;
    for (LineNumber i = index, end = index + count; i < end; ++i)
        total += line(i).size();
    return total;
}

} // namespace resultlist

#pragma once

#include <QString>
#include <QtGlobal>

namespace resultlist {

// A run of lines produced on demand, e.g. a plan's range listing. Immutable, so one source can be
// shared by the document, its undo records and any copy of a slice of it.
class LineSource {
public:
    // Size of the buffer handed to writeAscii().
    static constexpr int MaxAsciiLineBytes = 64;

    virtual ~LineSource() = default;

    virtual qint64 lineCount() const = 0;
    // Line `index`, counted from 0, without any line end.
    virtual QString line(qint64 index) const = 0;
    // Fast path for saving and copying: writes line `index` as ASCII into `out` (room for
    // MaxAsciiLineBytes) and returns the byte count, or -1 when the source has no such path.
    virtual int writeAscii(qint64 index, char* out) const;
};

} // namespace resultlist

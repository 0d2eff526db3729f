#pragma once

#include "resultlist/linenumber.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace resultlist {

// A run of lines produced on demand, e.g. a plan's range listing. Immutable, so one source can be
// shared by the document, its undo records and any copy of a slice of it.
class LineSource {
public:
    // Size of the buffer handed to writeAscii().
    static constexpr int MaxAsciiLineBytes = 64;

    virtual ~LineSource() = default;

    virtual LineCount lineCount() const = 0;
    // Line `index`, without any line end.
    virtual QString line(LineNumber index) const = 0;
    // Fast path for saving and copying: writes line `index` as ASCII into `out` (room for
    // MaxAsciiLineBytes) and returns the byte count, or nothing when the line has no ASCII form.
    virtual std::optional<int> writeAscii(LineNumber index, char* out) const;
    // The same for a run of lines, each followed by CR LF: writes lines index, index + 1, ...
    // (at most count) while room for another line remains of capacity, sets *bytes and
    // returns how many lines it wrote (none when the room is too small: the caller empties its
    // buffer and asks again), or nothing when line `index` has no ASCII form. A source needs at
    // most 2 * MaxAsciiLineBytes of room for a line; the default, which loops over writeAscii(),
    // needs MaxAsciiLineBytes + 2. A source that produces consecutive lines more cheaply than
    // single ones overrides it.
    virtual std::optional<LineCount> writeAsciiLines(LineNumber index, LineCount count, char* out,
                                                     qint64 capacity, qint64* bytes) const;

    // Whether each line stands for a block of IPv4 addresses (a plan's subnets) that
    // lineHolding() can find. The default, for lines of any other kind, is false: such lines can
    // only be read as text.
    virtual bool locatesAddresses() const;
    // The line whose block holds `address` (a 32-bit value, first octet highest), or nothing
    // when no line's does; asked only of a source that locatesAddresses().
    virtual std::optional<LineNumber> lineHolding(quint32 address) const;

    // A source that holds its lines as text (a pasted text, say) rather than producing them
    // returns true; the list counts such lines as literal text, and reads them with
    // storedLine() without a copy.
    virtual bool holdsText() const;
    // Line `index` as held, valid while the source lives; only for a source that holds text.
    virtual QStringView storedLine(LineNumber index) const;

    // The total length in UTF-16 units of lines index .. index + count - 1, without line ends.
    // The default adds up line(); a source that can count without producing its lines
    // overrides it, so that offsets into the list stay cheap however long it is.
    virtual qint64 textLength(LineNumber index, LineCount count) const;
};

} // namespace resultlist

#pragma once

#include <QString>
#include <QtGlobal>

namespace cli {

// tavrel-plan's standard input as the set operations read it: bytes in pieces, until its end.
class ProgramInput {
public:
    ProgramInput() = default;
    virtual ~ProgramInput() = default;
    ProgramInput(const ProgramInput&) = delete;
    ProgramInput& operator=(const ProgramInput&) = delete;

    // Reads up to `size` bytes into `data`: how many were read, 0 at the end of the input, -1
    // when it cannot be read.
    virtual qint64 read(char* data, qint64 size) = 0;
    // Why the input could not be read, in the system's words.
    virtual QString failure() const = 0;
};

} // namespace cli

#pragma once

#include "planning/bytesink.h"

#include <QString>

namespace cli {

// tavrel-plan's standard output as its writers see it: a byte sink that, once closed, was
// written whole, cut short by a reader that stopped reading (| head), or failed.
class ProgramOutput : public planning::ByteSink {
public:
    enum class End {
        Written,
        ReaderGone, // the output is simply no longer wanted
        Failed,
    };

    using planning::ByteSink::ByteSink;

    // Hands on what is left and ends the output.
    virtual End close() = 0;
    // Why the output failed, in the system's words; for a Failed end.
    virtual QString failure() const = 0;
};

} // namespace cli

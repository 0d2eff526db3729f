#pragma once

#include "ip/count.h"

namespace ip {

// An exact ratio of two counts, as given (not reduced).
struct Ratio {
    Count numerator;
    Count denominator;

    // The nearest double; 0 for a zero denominator.
    double value() const {
        return denominator.isZero() ? 0.0 : numerator.toDouble() / denominator.toDouble();
    }
};

} // namespace ip

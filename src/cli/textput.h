#pragma once

#include <cstring>

namespace cli {

// Appends a fixed piece of text at p and returns the position after it: the output forms build
// their lines in a buffer they have sized, without a string per piece.
inline char* putText(char* p, const char* text) {
    const std::size_t n = std::strlen(text);
    std::memcpy(p, text, n);
    return p + n;
}

} // namespace cli

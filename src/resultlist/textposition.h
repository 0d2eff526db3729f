#pragma once

#include "resultlist/linenumber.h"

namespace resultlist {

// A place in the list: a caret line and a column in UTF-16 units within that line.
struct TextPosition {
    LineNumber line;
    int column = 0;

    friend bool operator==(TextPosition a, TextPosition b) {
        return a.line == b.line && a.column == b.column;
    }
    friend bool operator!=(TextPosition a, TextPosition b) { return !(a == b); }
    friend bool operator<(TextPosition a, TextPosition b) {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    }
    friend bool operator>(TextPosition a, TextPosition b) { return b < a; }
    friend bool operator<=(TextPosition a, TextPosition b) { return !(b < a); }
    friend bool operator>=(TextPosition a, TextPosition b) { return !(a < b); }
};

} // namespace resultlist

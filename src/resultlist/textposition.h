#pragma once

#include <QtGlobal>

namespace resultlist {

// A place in the list: a line (from 0) and a column in UTF-16 units within that line.
struct TextPosition {
    qint64 line = 0;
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

#pragma once

#include "resultlist/linenumber.h"
#include "resultlist/linerow.h"

namespace resultlist {

// A row of the list as the view shows it: row `row` of caret line `line`.
struct ListRow {
    LineNumber line;
    LineRow row;

    friend bool operator==(ListRow a, ListRow b) { return a.line == b.line && a.row == b.row; }
    friend bool operator!=(ListRow a, ListRow b) { return !(a == b); }
    friend bool operator<(ListRow a, ListRow b) {
        return a.line < b.line || (a.line == b.line && a.row < b.row);
    }
    friend bool operator>(ListRow a, ListRow b) { return b < a; }
    friend bool operator<=(ListRow a, ListRow b) { return !(b < a); }
    friend bool operator>=(ListRow a, ListRow b) { return !(a < b); }
};

} // namespace resultlist

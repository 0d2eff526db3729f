#pragma once

namespace resultlist {

// A row of a laid-out line: row `row` of piece `piece` (see LineLayout). Rows count within their
// piece, so a row keeps its place when another piece of the line is laid out for the first time.
struct LineRow {
    int piece = 0;
    int row = 0;

    friend bool operator==(LineRow a, LineRow b) { return a.piece == b.piece && a.row == b.row; }
    friend bool operator!=(LineRow a, LineRow b) { return !(a == b); }
    friend bool operator<(LineRow a, LineRow b) {
        return a.piece < b.piece || (a.piece == b.piece && a.row < b.row);
    }
    friend bool operator>(LineRow a, LineRow b) { return b < a; }
    friend bool operator<=(LineRow a, LineRow b) { return !(b < a); }
    friend bool operator>=(LineRow a, LineRow b) { return !(a < b); }
};

} // namespace resultlist

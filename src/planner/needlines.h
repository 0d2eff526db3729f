#pragma once

#include "planner/needlist.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace planner {

// Pasted lines as their cells, as a spreadsheet's rows or lines of text give them:
// "名称<Tab>主机数" (a spreadsheet's columns; any after the second are left out), "名称,主机数"
// or "名称=主机数" give two cells, a name and a count; any other line gives one cell. Held as
// compactly as the needs table holds its rows.
struct PastedLines {
    // Each line's first cell, and its second (empty for lines of one cell).
    NeedList cells;
    // 1 or 2, by line.
    std::vector<quint8> cellCounts;

    int size() const { return cells.size(); }
    // The need a line stands for on its own: one cell is a host count.
    QStringView needName(int line) const {
        return cellCounts[size_t(line)] == 2 ? cells.name(line) : QStringView();
    }
    QStringView needHosts(int line) const {
        return cellCounts[size_t(line)] == 2 ? cells.hosts(line) : cells.name(line);
    }
};

// The lines of pasted text, each cell trimmed, blank lines left out, and the first line left
// out when it reads as the titles of a table's columns (no digit in it, and one of its cells a
// title such as "名称" or "主机数"). Every other line is kept, so that a line that holds no host
// count is refused by its row when the needs are planned, never dropped unseen. A count is kept
// as typed, to be read when the needs are planned.
PastedLines readPastedLines(QStringView text);

// A count written with its digits in groups of three, "1,000", "1 000" or "1 000 000", as
// plain digits; any other text as it is.
QString withoutDigitGroups(QStringView count);

} // namespace planner

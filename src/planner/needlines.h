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

// The lines of pasted text as planning::NeedLineReader reads them, every cell kept as typed, to
// be read when the needs are planned.
PastedLines readPastedLines(QStringView text);

} // namespace planner

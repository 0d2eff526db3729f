#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace planner {

// The needs table's columns.
constexpr int needNameColumn = 0;
constexpr int needHostsColumn = 1;

// A need as typed or pasted: a name (may be empty) and the text of its host count.
struct NeedLine {
    QString name;
    QString hosts;

    bool isBlank() const { return name.isEmpty() && hosts.isEmpty(); }

    friend bool operator==(const NeedLine& a, const NeedLine& b) {
        return a.name == b.name && a.hosts == b.hosts;
    }
};

// Needs from pasted lines, one need a line: "名称<Tab>主机数" (a spreadsheet's two columns; any
// further columns are left out), "名称,主机数", "名称=主机数" or just "主机数". Blank lines are
// skipped, and so is a first line whose count is no number at all, the titles a spreadsheet's
// columns often have. Names and counts are trimmed; a count is kept as typed, to be read when
// the needs are planned.
std::vector<NeedLine> readNeedLines(QStringView text);

} // namespace planner

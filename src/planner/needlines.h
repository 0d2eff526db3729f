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

// A pasted line's cells, as a spreadsheet's row or a line of text gives them: "名称<Tab>主机数"
// (a spreadsheet's columns; any after the second are left out), "名称,主机数" or
// "名称=主机数" give two cells, a name and a count; any other line gives one cell.
struct PastedLine {
    QString cells[2];
    int cellCount = 1;

    // The need the line stands for on its own: one cell is a host count.
    NeedLine need() const {
        return cellCount == 2 ? NeedLine{cells[0], cells[1]} : NeedLine{QString(), cells[0]};
    }
};

// The lines of pasted text, each trimmed, blank lines left out, and the first line left out
// when it reads as the titles of a table's columns (no digit in it, and one of its cells a
// title such as "名称" or "主机数"). Every other line is kept, so that a line that holds no host
// count is refused by its row when the needs are planned, never dropped unseen.
std::vector<PastedLine> readPastedLines(QStringView text);

// Needs from pasted lines, one need a line (see readPastedLines); a count is kept as typed, to
// be read when the needs are planned.
std::vector<NeedLine> readNeedLines(QStringView text);

// A count written with its digits in groups of three, "1,000", "1 000" or "1 000 000", as
// plain digits; any other text as it is.
QString withoutDigitGroups(QStringView count);

} // namespace planner

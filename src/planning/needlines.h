#pragma once

#include <QString>
#include <QStringView>

namespace planning {

// A line of needs as its cells, as a spreadsheet's rows or lines of text give them:
// "名称<Tab>主机数" (a spreadsheet's columns; any after the second are left out), "名称,主机数"
// or "名称=主机数" give two cells, a name and a count; any other line gives one cell, a count.
// The cells are trimmed and point into the text read.
struct NeedLineCells {
    QStringView cells[2];
    int count = 1;
    // The whole line, trimmed, and its number counted from 1 over every line of the text, blank
    // ones included.
    QStringView text;
    qsizetype line = 0;

    QStringView name() const { return count == 2 ? cells[0] : QStringView(); }
    QStringView hosts() const { return count == 2 ? cells[1] : cells[0]; }
};

// Reads needs a line at a time from text pasted into the planner window or given to
// tavrel-plan --needs as a file: lines end with LF, CR LF or CR; blank lines are left out, and
// so is the first line when it reads as the titles of a table's columns (no digit in it, and
// one of its cells a title such as "名称" or "主机数"). Every other line is given, so that a
// line that holds no host count is refused where it is, never dropped unseen.
class NeedLineReader {
public:
    explicit NeedLineReader(QStringView text) : m_text(text) {}

    // The next line's cells; false after the last.
    bool next(NeedLineCells& cells);

    // Lines to come at most, to reserve room for them.
    qsizetype lineBound() const { return m_text.count(QLatin1Char('\n')) + 1; }

private:
    QStringView m_text;
    qsizetype m_at = 0;
    qsizetype m_line = 0;
    bool m_first = true;
};

// A count written with its digits in groups of three, "1,000", "1 000" or "1 000 000", as
// plain digits; any other text as it is.
QString withoutDigitGroups(QStringView count);

} // namespace planning

#include "planner/needlines.h"

#include "planner/plannertexts.h"

#include <algorithm>
#include <limits>

namespace planner {

namespace {

// A line's cells, trimmed.
struct LineCells {
    QStringView cells[2];
    int count = 1;
};

LineCells readLine(QStringView line) {
    LineCells read;
    // A spreadsheet's cells first: names may hold commas or equals signs there.
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        QStringView hosts = line.mid(tab + 1);
        hosts = hosts.left(hosts.indexOf(QLatin1Char('\t')));
        read.cells[0] = line.left(tab).trimmed();
        read.cells[1] = hosts.trimmed();
        read.count = 2;
        return read;
    }
    for (QChar separator : {QLatin1Char('='), QLatin1Char(',')}) {
        const qsizetype at = line.lastIndexOf(separator);
        if (at < 0)
            continue;
        read.cells[0] = line.left(at).trimmed();
        read.cells[1] = line.mid(at + 1).trimmed();
        read.count = 2;
        return read;
    }
    read.cells[0] = line.trimmed();
    return read;
}

bool hasDigit(QStringView text) {
    for (QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

bool isColumnTitle(QStringView cell) {
    for (const QString& title : texts::needColumnTitles()) {
        if (cell.compare(title, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool readsAsTitles(QStringView line, const LineCells& read) {
    if (hasDigit(line))
        return false;
    for (int i = 0; i < read.count; ++i) {
        if (isColumnTitle(read.cells[i]))
            return true;
    }
    return false;
}

bool isGroupSeparator(QChar c) {
    // Commas, and the blanks spreadsheets put between groups of digits.
    return c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QChar(0x00A0) ||
           c == QChar(0x202F) || c == QChar(0x2009);
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

PastedLines readPastedLines(QStringView text) {
    PastedLines lines;
    const qsizetype breaks = text.count(QLatin1Char('\n')) + 1;
    lines.cells.reserve(int(std::min<qsizetype>(breaks, std::numeric_limits<int>::max())),
                        text.size());
    lines.cellCounts.reserve(size_t(breaks));
    bool first = true;
    qsizetype at = 0;
    while (at <= text.size()) {
        qsizetype end = at;
        while (end < text.size() && text[end] != QLatin1Char('\n') &&
               text[end] != QLatin1Char('\r'))
            ++end;
        const QStringView line = text.mid(at, end - at);
        // "\r\n" is one line break.
        at = end + (end + 1 < text.size() && text[end] == QLatin1Char('\r') &&
                            text[end + 1] == QLatin1Char('\n')
                        ? 2
                        : 1);
        if (line.trimmed().isEmpty())
            continue;
        const LineCells read = readLine(line);
        const bool heading = first && readsAsTitles(line, read);
        first = false;
        if (heading)
            continue;
        lines.cells.append(read.cells[0], read.cells[1]);
        lines.cellCounts.push_back(quint8(read.count));
    }
    return lines;
}

QString withoutDigitGroups(QStringView count) {
    // Digits, then groups of a separator and three digits; one kind of separator throughout.
    qsizetype lead = 0;
    while (lead < count.size() && isAsciiDigit(count[lead]))
        ++lead;
    if (lead == 0 || lead > 3 || lead == count.size())
        return count.toString();
    const QChar separator = count[lead];
    if (!isGroupSeparator(separator))
        return count.toString();
    QString digits = count.left(lead).toString();
    for (qsizetype at = lead; at < count.size(); at += 4) {
        if (count[at] != separator || at + 4 > count.size())
            return count.toString();
        for (qsizetype i = at + 1; i < at + 4; ++i) {
            if (!isAsciiDigit(count[i]))
                return count.toString();
        }
        digits += count.mid(at + 1, 3);
    }
    return digits;
}

} // namespace planner

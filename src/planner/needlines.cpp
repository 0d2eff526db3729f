#include "planner/needlines.h"

#include "planner/plannertexts.h"

namespace planner {

namespace {

PastedLine readLine(QStringView line) {
    PastedLine read;
    // A spreadsheet's cells first: names may hold commas or equals signs there.
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        QStringView hosts = line.mid(tab + 1);
        hosts = hosts.left(hosts.indexOf(QLatin1Char('\t')));
        read.cells[0] = line.left(tab).trimmed().toString();
        read.cells[1] = hosts.trimmed().toString();
        read.cellCount = 2;
        return read;
    }
    for (QChar separator : {QLatin1Char('='), QLatin1Char(',')}) {
        const qsizetype at = line.lastIndexOf(separator);
        if (at < 0)
            continue;
        read.cells[0] = line.left(at).trimmed().toString();
        read.cells[1] = line.mid(at + 1).trimmed().toString();
        read.cellCount = 2;
        return read;
    }
    read.cells[0] = line.trimmed().toString();
    return read;
}

bool hasDigit(QStringView text) {
    for (QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

bool isColumnTitle(const QString& cell) {
    const QString folded = cell.toCaseFolded();
    for (const QString& title : texts::needColumnTitles()) {
        if (folded == title.toCaseFolded())
            return true;
    }
    return false;
}

bool readsAsTitles(QStringView line, const PastedLine& read) {
    if (hasDigit(line))
        return false;
    for (int i = 0; i < read.cellCount; ++i) {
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

std::vector<PastedLine> readPastedLines(QStringView text) {
    std::vector<PastedLine> lines;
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
        PastedLine read = readLine(line);
        const bool heading = first && readsAsTitles(line, read);
        first = false;
        if (!heading)
            lines.push_back(std::move(read));
    }
    return lines;
}

std::vector<NeedLine> readNeedLines(QStringView text) {
    std::vector<NeedLine> needs;
    for (const PastedLine& line : readPastedLines(text))
        needs.push_back(line.need());
    return needs;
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

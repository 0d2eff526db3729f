/*
 * Turns pasted or loaded text into cells, one non-blank line per call of next(), and strips digit
 * grouping from counts. The reader moves a position through the text and hands out views into it,
 * so the text has to outlive the cells. Counts stay raw here: no number is parsed, and
 * withoutDigitGroups is a separate step on a cell's text.
 */
#include "planning/needlines.h"

#include "planning/texts.h"

namespace planning {

namespace {

NeedLineCells readLine(QStringView line) {
    NeedLineCells read;
    // A spreadsheet's cells first: names may hold commas or equals signs there.
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        QStringView hosts = line.mid(tab + 1);
        // With no second tab indexOf gives -1, and left(-1) keeps all the rest.
        hosts = hosts.left(hosts.indexOf(QLatin1Char('\t')));
        read.cells[0] = line.left(tab).trimmed();
        read.cells[1] = hosts.trimmed();
        read.count = 2;
        return read;
    }
    // The equals sign goes first so that a grouped count survives behind it: "a,b=1,000" gives
    // "a,b" and "1,000". Splitting at the last separator leaves earlier ones in the name.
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

bool readsAsTitles(QStringView line, const NeedLineCells& read) {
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

bool NeedLineReader::next(NeedLineCells& cells) {
    // The position may equal the size: that reads a final, empty line, which is skipped, and then
    // moves past the end.
    while (m_at <= m_text.size()) {
        qsizetype end = m_at;
        while (end < m_text.size() && m_text[end] != QLatin1Char('\n') &&
               m_text[end] != QLatin1Char('\r'))
            ++end;
        const QStringView line = m_text.mid(m_at, end - m_at);
        // "\r\n" is one line break.
        m_at = end + (end + 1 < m_text.size() && m_text[end] == QLatin1Char('\r') &&
                              m_text[end + 1] == QLatin1Char('\n')
                          ? 2
                          : 1);
        ++m_line;
        if (line.trimmed().isEmpty())
            continue;
        cells = readLine(line);
        cells.text = line.trimmed();
        cells.line = m_line;
        // Only the first non-blank line can be a heading. If nothing follows it, false is returned
        // with the heading still in `cells`, so they count only after true.
        const bool heading = m_first && readsAsTitles(line, cells);
        m_first = false;
        if (!heading)
            return true;
    }
    return false;
}

QString withoutDigitGroups(QStringView count) {
    // Digits, then groups of a separator and three digits; one kind of separator throughout.
    qsizetype lead = 0;
    while (lead < count.size() && isAsciiDigit(count[lead]))
        ++lead;
    // Plain digits and a lead of over three digits are no grouping, nor is text that starts with
    // something else.
    if (lead == 0 || lead > 3 || lead == count.size())
        return count.toString();
    const QChar separator = count[lead];
    if (!isGroupSeparator(separator))
        return count.toString();
    QString digits = count.left(lead).toString();
    // Each step covers a separator and three digits: "1,000,000" has a lead of 1 and groups at 1
    // and 5, giving 1000000. "1,00" runs out of characters at the first group and comes back
    // unchanged.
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

} // namespace planning

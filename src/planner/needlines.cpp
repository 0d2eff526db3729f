#include "planner/needlines.h"

#include <QRegularExpression>

namespace planner {

namespace {

NeedLine readLine(QStringView line) {
    // A spreadsheet's cells first: names may hold commas or equals signs there.
    for (QChar separator : {QLatin1Char('\t'), QLatin1Char('='), QLatin1Char(',')}) {
        const qsizetype at =
            separator == QLatin1Char('\t') ? line.indexOf(separator) : line.lastIndexOf(separator);
        if (at < 0)
            continue;
        QStringView hosts = line.mid(at + 1);
        if (separator == QLatin1Char('\t'))
            hosts = hosts.left(hosts.indexOf(QLatin1Char('\t')));
        return {line.left(at).trimmed().toString(), hosts.trimmed().toString()};
    }
    return {QString(), line.trimmed().toString()};
}

bool hasDigit(const QString& text) {
    for (QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

} // namespace

std::vector<NeedLine> readNeedLines(QStringView text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    std::vector<NeedLine> needs;
    bool first = true;
    for (QStringView line : text.split(lineBreak)) {
        if (line.trimmed().isEmpty())
            continue;
        NeedLine need = readLine(line);
        const bool heading = first && !hasDigit(need.hosts);
        first = false;
        if (!heading)
            needs.push_back(std::move(need));
    }
    return needs;
}

} // namespace planner

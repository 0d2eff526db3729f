#include "cli/itemplace.h"

#include <QList>
#include <QStringView>

namespace cli::texts {

namespace {

// Characters of a refused text shown, enough for any address, block or range.
constexpr qsizetype shownCharacters = 100;

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

} // namespace

UsageError itemPlace(const ip::ItemPlace& place, bool fromInput) {
    if (fromInput) {
        return {QStringLiteral("标准输入第 %1 行").arg(place.line),
                QStringLiteral("standard input line %1").arg(place.line)};
    }
    return {QStringLiteral("第 %1 个参数").arg(place.line),
            QStringLiteral("argument %1").arg(place.line)};
}

QString shownText(const QString& text) {
    // A UTF-16 unit or two a character: the start is enough.
    const QList<uint> characters = QStringView(text).left(2 * shownCharacters + 2).toUcs4();
    QString shown;
    qsizetype count = 0;
    for (const uint c : characters) {
        if (count++ == shownCharacters)
            return shown + QStringLiteral("…");
        if (isControl(c))
            shown += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        else // not by way of fromUcs4, which drops a byte order mark
            shown += QStringView(QChar::fromUcs4(char32_t(c)));
    }
    return shown;
}

} // namespace cli::texts

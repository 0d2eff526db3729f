/*
 * Replaces control characters in a text with printable escapes, one character at a time, and hands
 * back the text itself when it has none.
 */
#include "cli/visibletext.h"

#include <algorithm>

namespace cli {

namespace {

// Covers 0x00 to 0x1F, then 0x7F to 0x9F, which takes in DEL and the C1 controls; 0xA0, the
// no-break space, is kept.
bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u < 0xA0);
}

} // namespace

QString visibleText(const QString& text) {
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!isControl(c)) {
            shown += c;
            continue;
        }
        switch (c.unicode()) {
        case u'\n':
            shown += QLatin1String("\\n");
            break;
        case u'\r':
            shown += QLatin1String("\\r");
            break;
        case u'\t':
            shown += QLatin1String("\\t");
            break;
        default:
            // Two hex digits are enough because isControl() accepts nothing above 0x9F; the zero
            // padding turns 0x07 into \x07.
            shown += QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

} // namespace cli

/*
 * Adds up a text's columns one UTF-16 unit at a time: two for a surrogate pair or a unit in the
 * wide ranges, one for the rest, so an empty text gives 0.
 */
#include "planning/terminalcolumns.h"

namespace planning {

namespace {

bool isWide(char16_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

} // namespace

int terminalColumns(QStringView text) {
    int columns = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The bound is tested before the next unit is read; a high surrogate at the very end
        // counts as a single unit.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            columns += 2;
            ++i;
        } else {
            columns += isWide(c) ? 2 : 1;
        }
    }
    return columns;
}

} // namespace planning

#pragma once

#include <QString>

namespace cli {

// A name as the terminal table shows it: each control character written as an escape a reader
// sees (a line break "\n", a carriage return "\r", a tab "\t", any other "\x1b"), so that no name
// can move the cursor, clear the screen or set the terminal's title, or break the table's lines.
// Every other character is kept.
QString visibleText(const QString& text);

} // namespace cli

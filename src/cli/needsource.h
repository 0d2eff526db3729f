#pragma once

#include "cli/messagewriter.h"
#include "cli/programinput.h"
#include "cli/usageerror.h"

#include "ip/outcome.h"
#include "planning/allocation.h"

#include <QString>

#include <vector>

namespace cli {

// Needs or existing subnets read a line at a time from a file (--needs @FILE, --existing @FILE)
// or standard input (-), in the forms the planner window's paste reads
// (planning::NeedLineReader), any number of them.
struct ListText {
    QString text;
    // Where the text came from, as a refusal names it before the line: the file, or standard
    // input.
    UsageError source;
};

// What a list file holds, for the words that name it.
enum class ListFile { Needs, Existing };

// LIST names a file (@FILE) or standard input (-) rather than listing the items itself.
bool namesListSource(const QString& list);

// The text of the file or standard input LIST names, as UTF-8 (a byte order mark at its start
// left out). A file that cannot be read, or text that is not UTF-8, is refused (the line named);
// the exit status comes back instead of the text.
ip::Outcome<ListText, int> readListText(const QString& list, ListFile kind, ProgramInput& in,
                                        const MessageWriter& messages);

// The needs read from the text, and for each the line it is on, counted from 1.
struct NeedLines {
    std::vector<planning::Need> needs;
    std::vector<qsizetype> lines;
};

// The needs of the text; a line whose host count cannot be read is refused with its place.
ip::Outcome<NeedLines, UsageError> readNeedLines(const ListText& needs);

// The place of a need's line, before the reason in a refusal: "标准输入第 3 行：".
UsageError linePlace(const UsageError& source, qsizetype line);

} // namespace cli

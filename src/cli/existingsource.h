#pragma once

#include "cli/needsource.h"
#include "cli/usageerror.h"

#include "ip/outcome.h"
#include "planning/existingsubnet.h"

#include <QString>

#include <vector>

namespace cli {

// Existing subnets read from a file (--existing @FILE) or standard input (--existing -), one a
// line, as the planner window's paste reads them: "BLOCK", or a name and a block as
// "名称<Tab>BLOCK", "名称=BLOCK" or "名称,BLOCK"; and for each the line it is on, counted from 1.
struct ExistingLines {
    std::vector<planning::ExistingSubnet> subnets;
    std::vector<qsizetype> lines;
};

// The existing subnets of the text. A block that cannot be read is refused with its line and
// the column of the fault in it; a block with host bits set is kept as its network, with a note
// naming its line put in `notes`.
ip::Outcome<ExistingLines, UsageError> readExistingLines(const ListText& text,
                                                         std::vector<UsageError>* notes);

// The place of two lines, before the reason in a refusal: "现有子网文件 a 第 2 行与第 5 行：".
UsageError linesPlace(const UsageError& source, qsizetype first, qsizetype second);

} // namespace cli

#pragma once

#include "cli/usageerror.h"

#include "classplan/checks.h"
#include "classplan/subnetposition.h"
#include "planning/plansummary.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace cli {

enum class OutputKind {
    Text,   // the result list's lines (a class plan) or the block plan's table, UTF-8, LF
    Saved,  // the bytes a save of the result list writes: GBK, CR LF
    Csv,    // one record per subnet
    Json,   // the plan and one record per subnet
    Subnet, // one subnet's addresses, as the detail browser shows them
};

// The block form's arguments as given: BLOCK and one of --count N, --hosts H, --prefix Q and
// --needs LIST.
struct BlockArguments {
    QString block;
    planning::PlanMode mode = planning::PlanMode::Count;
    QString option; // the mode's option as written, without a value ("--count")
    QString value;
};

// What the command line asks for.
struct CommandLine {
    enum class Action {
        Plan,      // ADDRESS COUNT: the window's class plan
        PlanBlock, // BLOCK and a way to divide it
        Help,
        Version,
        Usage,
    };
    Action action = Action::Usage;
    OutputKind output = OutputKind::Text;
    // The entry fields as the window would hold them: three-digit octet texts and the count as
    // typed.
    classplan::RequestTexts request;
    classplan::SubnetPosition subnet; // with --subnet
    BlockArguments block;             // with PlanBlock
    UsageError error;                 // when action is Usage
};

// The count field of the window holds at most this many characters.
constexpr int maxCountCharacters = 7;

// Reads the arguments after the program name. --help and --version win over everything else.
// The block form is the one with a "/" in its first operand or one of the options --count,
// --hosts, --prefix and --needs; any other command line is the class form, ADDRESS COUNT.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace cli

#pragma once

#include "cli/planfileoptions.h"
#include "cli/usageerror.h"

#include "classplan/checks.h"
#include "classplan/subnetposition.h"
#include "ip/itemreader.h"
#include "planning/plansummary.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace cli {

enum class OutputKind {
    Text,   // the result list's lines (a class plan) or the block plan's table, UTF-8, LF
    Saved,  // the bytes a save of the result list writes: GBK, CR LF
    Csv,    // one record per subnet
    Json,   // the plan and one record per subnet; the details; a record per result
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

// The address sets' operations, by option.
enum class SetOperation {
    Summarize, // --summarize: the fewest blocks
    Ranges,    // --ranges: the maximal ranges
    Supernet,  // --supernet: the one smallest block
    Overlaps,  // --overlaps: items that share addresses with earlier ones
    Exclude,   // BLOCK --exclude: what remains of the block
};

// A set operation's arguments as given.
struct SetArguments {
    SetOperation operation = SetOperation::Summarize;
    QString option; // as written ("--summarize")
    QString block;  // --exclude's BLOCK
    // The items with their numbers among all the arguments; none when they come from standard
    // input.
    std::vector<ip::NumberedArgument> items;
    bool fromInput = false; // no items given, or the one item "-"
};

// What the command line asks for.
struct CommandLine {
    enum class Action {
        Plan,      // ADDRESS COUNT: the window's class plan
        PlanBlock, // BLOCK and a way to divide it
        Details,   // an address with its prefix or mask, or alone, or a BLOCK with no way
        SetOperation,
        OpenPlan,  // --open FILE: a plan file's rows
        CheckPlan, // --check FILE: a plan file's faults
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
    // With Details: the address and what names its network as given, arguments joined by a
    // blank ("192.168.1.77 255.255.255.192"), and those arguments with their numbers, which name
    // the one at fault in a refusal.
    QString address;
    std::vector<ip::NumberedArgument> addressArguments;
    SetArguments set; // with SetOperation
    // --open and --check's FILE; with PlanBlock, --existing, --growth, --nibble and --save.
    PlanFileArguments planFile;
    UsageError error; // when action is Usage
};

// The count field of the window holds at most this many characters.
constexpr int maxCountCharacters = 7;

// Reads the arguments after the program name. --help and --version win over everything else.
// A set operation is asked for by its option, and so are --open and --check, which take no
// other operand or way. --existing, --growth and --nibble go with --needs alone; --save with
// any way of the block form. The block form is the one with one of the options
// --count, --hosts, --prefix and --needs, or with a "/" in its first operand and --csv. The
// details form is one without those options (nor --saved, --subnet or --csv) whose first operand
// holds a "/" or a ":", or is a dotted address alone (four parts), or is followed by an operand
// that looks like a mask (four dotted parts, or a ":"); operands past the mask are then refused
// as more than one address. Any other command line is the class form, ADDRESS COUNT.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace cli

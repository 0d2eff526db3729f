#pragma once

#include "cli/usageerror.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

// The plan file's options as given: --open FILE and --check FILE, forms of their own, and the
// block form's --existing ITEMS, --growth G, --nibble and --save FILE.
struct PlanFileArguments {
    QString open;  // --open's FILE
    QString check; // --check's FILE
    std::optional<QString> existing;
    std::optional<QString> growth;
    bool nibble = false;
    std::optional<QString> save;
    // The first of --existing, --growth and --nibble as written, which only --needs takes.
    QString needsOption;

    bool opens() const { return !open.isNull(); }
    bool checks() const { return !check.isNull(); }
    // Whether the block form's plan is made as a plan file holds it.
    bool shapesPlan() const { return existing || growth || nibble; }
};

// What readPlanFileOption made of an argument.
enum class PlanFileOptionRead {
    NotOurs, // not one of the plan file's options
    Taken,   // read into the arguments, with its value if it takes one
    Refused, // the option lacks its value, or was given twice
};

// Reads arguments[*i] if it is one of the plan file's options, with the value after "=" or in
// the next argument (moving *i past it). A refusal is put in *error.
PlanFileOptionRead readPlanFileOption(const QStringList& arguments, int* i, PlanFileArguments* into,
                                      UsageError* error);

} // namespace cli

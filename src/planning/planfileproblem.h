#pragma once

#include "ip/blockparser.h"
#include "planning/fileline.h"
#include "planning/reciperefusal.h"

#include <QString>

#include <optional>

namespace planning {

// Why a plan file is refused, or what is wrong in it.
enum class PlanFileProblem {
    // More than the planner takes: larger than MaxPlanFileBytes (no place), more JSON values
    // than a plan file of that size holds (the line where they go over), or more than
    // MaxPlanFileItems needs, existing subnets and entries together (the list that goes over).
    FileTooLarge,
    // Bytes that are not UTF-8.
    NotUtf8,
    // Not JSON: a syntax error at the place's line.
    NotJson,
    // Arrays and objects nested deeper than any plan file nests them.
    NestedTooDeep,
    // An object with the place's key twice.
    DuplicateKey,
    // JSON, but not an object with a "format" string: no plan file.
    NotPlanFile,
    // "format" names another format.
    OtherFormat,
    // "version" is newer than this program reads (1).
    NewerVersion,
    // An object without the place's key, which it needs (the line of its "{").
    MissingKey,
    // A key this object does not take: unknown, of another way (a "hosts" for a count), or of
    // another kind (a "split" on a free entry).
    UnexpectedKey,
    // The place's value has the wrong type: see PlanFileRefusal::expected.
    WrongType,
    // A value of the right type out of its range: a version of 0, an unknown way or kind, a count
    // above 2^128, a growth above 2^32 - 1, a prefix or split out of range, needed hosts of 0.
    BadValue,
    // A block text the planner refuses: see PlanFileRefusal::blockText.
    BadBlock,
    // The recipe makes no plan: see PlanFileRefusal::recipe.
    PlanRefused,

    // Faults in a readable file (checkPlanFile lists every one; readPlanFile refuses the first).
    // A block with host bits set (10.0.0.1/24).
    Misaligned,
    // An existing subnet or entry not inside the plan's block.
    OutsideBlock,
    // An existing subnet or entry sharing addresses with the one at `other`.
    Overlapping,
    // An entry of kind "existing" that is no existing subnet of the plan.
    UnlistedExisting,
    // An allocated entry whose block holds fewer usable hosts than its "hosts".
    BelowHosts,
};

// What a value should have been (WrongType).
enum class ExpectedValue { Object, Array, String, Count, Integer, Boolean };

// Where in a file: a line and the key of the member there (empty for the file as a whole or a
// syntax error).
struct FilePlace {
    FileLine line;
    QString key;

    friend bool operator==(const FilePlace& a, const FilePlace& b) {
        return a.line == b.line && a.key == b.key;
    }
};

// A fault of a readable plan file, with the other party of an overlap.
struct PlanFault {
    PlanFileProblem problem = PlanFileProblem::Misaligned;
    FilePlace place;
    std::optional<FilePlace> other;
};

// A plan file refused: the problem, its place and the details some problems have.
struct PlanFileRefusal {
    PlanFileProblem problem = PlanFileProblem::NotJson;
    FilePlace place;
    // Overlapping: the other block.
    std::optional<FilePlace> other;
    // WrongType.
    ExpectedValue expected = ExpectedValue::Object;
    // BadBlock.
    ip::BlockTextRefusal blockText;
    // PlanRefused.
    RecipeRefusal recipe;
};

// The largest plan file read, and the most needs, existing subnets and entries together: some
// five times the entries of any plan edited by hand, and what keeps reading a file within a
// few seconds and a few hundred MiB of memory (a plan of 100,000 entries opens in a fraction of
// a second). A plan beyond them is written all the same, but not read back.
constexpr qint64 MaxPlanFileBytes = qint64(64) << 20;
constexpr std::size_t MaxPlanFileItems = 500'000;

} // namespace planning

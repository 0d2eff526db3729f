/*
 * Turns refusals from reading and planning into sentences for the window, and names the input
 * field a planning refusal belongs to. The sentences of the shared text functions are used as they
 * come or with a position or a quote of the input added. Rows arrive counted from 0 and are shown
 * counted from 1. Nothing is kept between calls.
 */
#include "planner/refusaltexts.h"

#include "planner/plannertexts.h"

#include "ip/texts.h"
#include "planning/growth.h"
#include "planning/texts.h"

namespace planner {

using ip::BlockTextProblem;
using ip::CountTextProblem;
using planning::PlanProblem;

namespace {

// Enough to recognise what was typed.
constexpr qsizetype QuotedCharacters = 24;

} // namespace

// The limit counts UTF-16 units: 24 are returned whole, while 25 become the first 24 and the cut
// mark, or the first 23 if the 24th opens a surrogate pair.
QString typedPiece(QStringView typed) {
    if (typed.size() <= QuotedCharacters)
        return typed.toString();
    // A surrogate pair is never split.
    const qsizetype cut =
        typed[QuotedCharacters - 1].isHighSurrogate() ? QuotedCharacters - 1 : QuotedCharacters;
    return typed.left(cut).toString() + texts::cutShort();
}

QString blockProblem(const ip::BlockTextRefusal& refusal) {
    const QString reason = ip::texts::blockTextProblem(refusal).sentence;
    // Where a whole text is wrong, or something is missing, no place is worth naming.
    if (refusal.problem == BlockTextProblem::Empty ||
        refusal.problem == BlockTextProblem::NoPrefixLength || refusal.position == 0)
        return reason;
    // Positions count from 0 but are shown from 1, so a fault at position 4 is named as 5.
    return reason + texts::faultPosition().arg(refusal.position + 1);
}

QString missingValue(planning::PlanMode mode) {
    switch (mode) {
    case planning::PlanMode::Hosts:
        return texts::noHosts();
    case planning::PlanMode::Prefix:
        return texts::noPrefix();
    case planning::PlanMode::Count:
    // Both modes take the sentence after the switch. With no default label, a compiler can warn
    // about a new mode that is not listed.
    case planning::PlanMode::Needs:
        break;
    }
    return texts::noCount();
}

QString valueProblem(CountTextProblem problem) {
    return ip::texts::countTextProblem(problem, QString()).sentence;
}

QString prefixNotNumber() {
    return ip::texts::prefixLengthNotNumber(QString()).sentence;
}

QString needHostsMissing(int row) {
    // An empty field takes the same path as an unreadable one, so both get their wording from one
    // place.
    return needHostsProblem(row, QString(), CountTextProblem::Empty);
}

QString needHostsProblem(int row, const QString& typed, CountTextProblem problem) {
    // The window quotes a short piece of what was typed: a message never grows with it.
    return planning::texts::needHostsProblem(problem, row + 1, typedPiece(typed), QString())
        .sentence;
}

QString existingBlockMissing(int row) {
    return texts::existingBlockMissing().arg(row + 1);
}

QString existingBlockProblem(int row, const QString& typed, const ip::BlockTextRefusal& refusal) {
    // The typed text is filled in last: if it contains something like %1, no later arg() call
    // takes that for a place to fill.
    return texts::existingBlockProblem().arg(row + 1).arg(typedPiece(typed)) +
           ip::texts::blockTextProblem(refusal).sentence;
}

QString growthProblem(const QString& typed) {
    // Trimmed before it is cut, so that leading spaces do not use up the quoted characters.
    return texts::growthProblem().arg(planning::MaxGrowthPercent).arg(typedPiece(typed.trimmed()));
}

QString planRefusalText(const planning::PlanRefusal& refusal, const ip::Block& block, int needRow) {
    return planning::texts::planRefusal(refusal, block, needRow + 1, QString()).sentence;
}

// The limit decides between two fields for TooManyHosts: with a limit of 254 a smaller number can
// help, so the value field is named, while with a limit of 0 no number would.
InputField planRefusalField(const planning::PlanRefusal& refusal) {
    switch (refusal.problem) {
    case PlanProblem::NoNeeds:
    case PlanProblem::NeedWithoutHosts:
    case PlanProblem::NeedsDoNotFit:
        return InputField::Needs;
    case PlanProblem::TooManyHosts:
        // A block too small for any host: the block is what must change.
        return refusal.limit.isZero() ? InputField::Block : InputField::Value;
    case PlanProblem::PrefixTooLong:
    case PlanProblem::PrefixShorterThanBlock:
    case PlanProblem::NoSubnets:
    case PlanProblem::TooManySubnets:
    case PlanProblem::NoHosts:
        break;
    }
    return InputField::Value;
}

} // namespace planner

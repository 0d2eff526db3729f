#include "planner/refusaltexts.h"

#include "planner/plannertexts.h"

#include "ip/addresstext.h"

namespace planner {

using ip::AddressFamily;
using ip::BlockTextProblem;
using ip::CountTextProblem;
using planning::PlanProblem;

namespace {

QString blockProblemReason(const ip::BlockTextRefusal& refusal) {
    switch (refusal.problem) {
    case BlockTextProblem::Empty:
        return texts::noBlock();
    case BlockTextProblem::NoPrefixLength:
        return texts::noPrefixLength();
    case BlockTextProblem::BadPrefixLength:
        return texts::badPrefixLength();
    case BlockTextProblem::PrefixTooLong:
        return refusal.family == AddressFamily::V4 ? texts::ipv4PrefixTooLong()
                                                   : texts::ipv6PrefixTooLong();
    case BlockTextProblem::BadIpv4:
        return texts::badIpv4();
    case BlockTextProblem::OctetTooLarge:
        return texts::octetTooLarge();
    case BlockTextProblem::OctetLeadingZero:
        return texts::octetLeadingZero();
    case BlockTextProblem::BadGroup:
        return texts::badGroup();
    case BlockTextProblem::WrongGroupCount:
        return texts::wrongGroupCount();
    case BlockTextProblem::SecondDoubleColon:
        return texts::secondDoubleColon();
    case BlockTextProblem::Ipv4NotLast:
        return texts::ipv4NotLast();
    }
    return texts::noBlock();
}

QString rowNumber(int row) {
    return QString::number(row + 1);
}

// Enough to recognise what was typed.
constexpr qsizetype QuotedCharacters = 24;

} // namespace

QString typedPiece(QStringView typed) {
    if (typed.size() <= QuotedCharacters)
        return typed.toString();
    // A surrogate pair is never split.
    const qsizetype cut =
        typed[QuotedCharacters - 1].isHighSurrogate() ? QuotedCharacters - 1 : QuotedCharacters;
    return typed.left(cut).toString() + texts::cutShort();
}

QString blockProblem(const ip::BlockTextRefusal& refusal) {
    const QString reason = blockProblemReason(refusal);
    // Where a whole text is wrong, or something is missing, no place is worth naming.
    if (refusal.problem == BlockTextProblem::Empty ||
        refusal.problem == BlockTextProblem::NoPrefixLength || refusal.position == 0)
        return reason;
    return reason + texts::faultPosition().arg(refusal.position + 1);
}

QString missingValue(planning::PlanMode mode) {
    switch (mode) {
    case planning::PlanMode::Hosts:
        return texts::noHosts();
    case planning::PlanMode::Prefix:
        return texts::noPrefix();
    case planning::PlanMode::Count:
    case planning::PlanMode::Needs:
        break;
    }
    return texts::noCount();
}

QString valueProblem(CountTextProblem problem) {
    switch (problem) {
    case CountTextProblem::Negative:
        return texts::negativeValue();
    case CountTextProblem::TooLarge:
        return texts::valueTooLarge();
    case CountTextProblem::Empty:
    case CountTextProblem::NotDecimal:
        break;
    }
    return texts::valueNotDecimal();
}

QString prefixNotNumber() {
    return texts::badPrefix();
}

QString needHostsMissing(int row) {
    return texts::needHostsMissing().arg(rowNumber(row));
}

QString needHostsProblem(int row, const QString& typed, CountTextProblem problem) {
    if (problem == CountTextProblem::TooLarge)
        return texts::needHostsTooLarge().arg(rowNumber(row));
    return texts::needHostsNotDecimal().arg(rowNumber(row), typedPiece(typed));
}

QString planRefusalText(const planning::PlanRefusal& refusal, const ip::Block& block, int needRow) {
    const QString asked = ip::countText(refusal.asked);
    const QString limit = ip::countText(refusal.limit);
    switch (refusal.problem) {
    case PlanProblem::PrefixTooLong:
        return texts::subnetPrefixTooLong()
            .arg(refusal.prefixAsked.bits())
            .arg(refusal.prefixLimit.bits());
    case PlanProblem::PrefixShorterThanBlock:
        return texts::subnetPrefixShorterThanBlock()
            .arg(refusal.prefixAsked.bits())
            .arg(refusal.prefixLimit.bits())
            .arg(block.width());
    case PlanProblem::NoSubnets:
        return texts::noSubnets();
    case PlanProblem::TooManySubnets:
        return texts::tooManySubnets().arg(asked, limit);
    case PlanProblem::NoHosts:
        return texts::noHostsPerSubnet();
    case PlanProblem::TooManyHosts:
        if (refusal.limit.isZero())
            return texts::blockHoldsNoHosts();
        return texts::tooManyHosts().arg(asked, limit);
    case PlanProblem::NoNeeds:
        return texts::noNeeds();
    case PlanProblem::NeedWithoutHosts:
        return texts::needWithoutHosts().arg(rowNumber(needRow));
    case PlanProblem::NeedsDoNotFit:
        return texts::needsDoNotFit().arg(asked, limit);
    }
    return texts::noSubnets();
}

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

/*
 * Builds the two-language usage errors for requests that the parsing and planning code refused.
 * The reason mostly comes ready-made as a wording with a Chinese and an English sentence, and the
 * helpers at the top frame it with the refused text: Chinese puts the text before the reason,
 * English after it. The class plan refusals differ, since they arrive with one message and get
 * their English line here.
 */
#include "cli/refusals.h"

#include "cli/itemplace.h"
#include "cli/usageerrors.h"

#include "ip/texts.h"
#include "planning/texts.h"

namespace cli::texts {

namespace {

UsageError said(const ip::Wording& wording) {
    return {wording.sentence, wording.english};
}

// Where in a refused text the fault lies: its place counted in characters from 1.
UsageError faultPlace(const QString& text, qsizetype position) {
    // A fault at or past the end has no character to point to, so it is named in words instead of
    // by number.
    if (position >= text.size())
        return {QStringLiteral("（在末尾）"), QStringLiteral(" (at the end)")};
    // Counts whole code points, not UTF-16 units, so a character stored as a surrogate pair counts
    // once. A fault at position 3 of plain ASCII text is shown as character 4.
    const qsizetype place = text.left(position).toUcs4().size() + 1;
    return {QStringLiteral("（第 %1 个字符处）").arg(place),
            QStringLiteral(" (at character %1)").arg(place)};
}

// An option's value refused: the option and its value, then the reason.
UsageError valueRefused(const ip::Wording& wording, const QString& option, const QString& text) {
    return {option + QLatin1Char(' ') + text + QStringLiteral("：") + wording.sentence,
            wording.english + QStringLiteral(": ") + text};
}

// The text refused (and the place in it), then the reason; in English the reason first.
UsageError refusing(const ip::Wording& wording, const QString& text, const UsageError& place) {
    return {text + place.chinese + QStringLiteral("：") + wording.sentence,
            wording.english + QStringLiteral(": ") + text + place.english};
}

} // namespace

UsageError classRefusal(const classplan::RequestRefusal& refusal) {
    using Problem = classplan::RequestRefusal::Problem;
    // CountNotPositive keeps this sentence. With no default case below, a Problem added without a
    // case of its own would get it too.
    const char* english = "COUNT must be an integer above 0";
    switch (refusal.problem) {
    case Problem::CountNotPositive:
        break;
    case Problem::FirstOctetOutOfRange:
        english = "the first octet must lie from 1 to 223 (only class A, B and C networks are "
                  "divided)";
        break;
    case Problem::Loopback:
        english = "127 is the loopback network: dividing it means nothing";
        break;
    case Problem::SecondOctetOutOfRange:
        english = "the second octet must lie from 0 to 255";
        break;
    case Problem::ThirdOctetOutOfRange:
        english = "the third octet must lie from 0 to 255";
        break;
    }
    return {refusal.message, QString::fromLatin1(english)};
}

UsageError classLimitRefusal(const QString& message, classplan::NetClass netClass) {
    // The class C sentence is the starting value, replaced only for B and A.
    const char* english = "a class C network is divided into at most 128 subnets (of 256)";
    if (netClass == classplan::NetClass::B)
        english = "a class B network is divided into at most 16384 subnets (2^14 of 2^16)";
    else if (netClass == classplan::NetClass::A)
        english = "a class A network is divided into at most 4194304 subnets (2^22 of 2^24)";
    return {message, QString::fromLatin1(english)};
}

UsageError badBlock(const QString& text, const ip::BlockTextRefusal& refusal) {
    const ip::Wording wording = ip::texts::blockTextProblem(refusal);
    // An empty BLOCK has nothing to show.
    if (refusal.problem == ip::BlockTextProblem::Empty)
        return said(wording);
    return refusing(wording, text, faultPlace(text, refusal.position));
}

UsageError badCount(const QString& option, const QString& text, ip::CountTextProblem problem) {
    // An empty count is reported as a missing value, since there is no text to quote.
    if (problem == ip::CountTextProblem::Empty)
        return optionWithoutValue(option);
    return valueRefused(ip::texts::countTextProblem(problem, option), option, text);
}

UsageError badPrefixLength(const QString& text) {
    const QString option = QStringLiteral("--prefix");
    return valueRefused(ip::texts::prefixLengthNotNumber(option), option, text);
}

UsageError badNeed(qsizetype index, const QString& item, const QString& hosts,
                   ip::CountTextProblem problem) {
    // The item goes through shownText() before it is quoted, and so does the host count. The
    // Chinese sentence gets the item as a prefix, while the English one stands as the wording made
    // it.
    const QString shown = shownText(item);
    const ip::Wording wording =
        planning::texts::needHostsProblem(problem, index, shownText(hosts), shown);
    return {QStringLiteral("“%1”：").arg(shown) + wording.sentence, wording.english};
}

UsageError planRefused(const planning::PlanRefusal& refusal, const ip::Block& block,
                       const std::vector<planning::Need>& needs, const QString& value) {
    // Handled apart from the other problems because its sentence quotes what was typed: "/40" and
    // "40" both lead to "40", as one leading slash is dropped.
    if (refusal.problem == planning::PlanProblem::PrefixTooLong) {
        // The length as typed: a long one is read as a saturated number.
        const QString typed = value.startsWith(QLatin1Char('/')) ? value.mid(1) : value;
        return said(planning::texts::prefixTooLong(shownText(typed), refusal.prefixLimit.bits()));
    }
    // The window's sentence asks for a need in its table; here LIST is empty.
    if (refusal.problem == planning::PlanProblem::NoNeeds)
        return noNeeds();
    // Not every refusal need point at an entry of the list, so the index is checked before use and
    // the name stays empty when it lies outside.
    const QString name =
        refusal.need < needs.size() ? shownText(needs[refusal.need].name) : QString();
    // refusal.need counts from 0 and the sentence from 1, so need 0 is shown as 1.
    return said(planning::texts::planRefusal(refusal, block, qsizetype(refusal.need) + 1, name));
}

} // namespace cli::texts

/*
 * Turns refusals from the address and item readers into messages in Chinese and English, each made
 * of the place, the refused text, the position of the fault and then the reason. The place and the
 * printable form of the text come from cli/itemplace.h, the reason from ip/texts.h, and a small
 * helper joins them. Positions arrive counted from 0 and are shown counted from 1, or as "at its
 * end" when the text stops too early. A missing supernet concerns the items together, so its
 * message names no place.
 */
#include "cli/itemrefusals.h"

#include "cli/itemplace.h"

#include "ip/texts.h"

#include <QList>

namespace cli::texts {

namespace {

// The text refused and the fault's place, then the reason.
UsageError refused(const UsageError& where, const ip::Wording& reason) {
    // Each language is joined on its own, with the full-width colon in Chinese and a colon and
    // blank in English.
    return {where.chinese + QStringLiteral("：") + reason.sentence,
            where.english + QStringLiteral(": ") + reason.english};
}

} // namespace

UsageError badAddressQuery(const std::vector<ip::NumberedArgument>& arguments,
                           const ip::AddressTextRefusal& refusal) {
    // The argument the fault falls in (a blank between two belongs to the later one), and the
    // fault's place in it; past the last, its end.
    std::size_t k = 0;
    qsizetype start = 0;
    while (k + 1 < arguments.size() && refusal.position > start + arguments[k].text.size()) {
        // The 1 is the blank that joins two arguments.
        start += arguments[k].text.size() + 1;
        ++k;
    }
    // Needs at least one argument: with an empty vector k stays 0 and there is nothing to refer
    // to.
    const ip::NumberedArgument& argument = arguments[k];
    // With false, itemPlace takes the first number as an argument number; it does not use the
    // column, hence the 0.
    const UsageError place = itemPlace({argument.number, 0}, false);
    const QString shown = shownText(argument.text);
    const qsizetype column = refusal.position - start;
    UsageError where;
    if (column >= argument.text.size()) {
        where = {QStringLiteral("%1 %2（在它的末尾）").arg(place.chinese, shown),
                 QStringLiteral("%1, %2 (at its end)").arg(place.english, shown)};
    } else {
        // The column counts UTF-16 units, while a reader counts characters. A character outside
        // the basic plane takes two units, so with one such before the fault, column 4 is
        // character 4 and not 5. The count is taken from the argument itself, because the shown
        // form may be cut or have control characters written as \xHH.
        const qsizetype character = argument.text.left(column).toUcs4().size() + 1;
        where = {
            QStringLiteral("%1 %2（第 %3 个字符处）").arg(place.chinese, shown).arg(character),
            QStringLiteral("%1, %2 (at character %3)").arg(place.english, shown).arg(character)};
    }
    return refused(where, ip::texts::addressTextProblem(refusal));
}

// Tells three cases apart: the item ends too soon, the fault is in a later argument than the one
// the item starts in, or it is in the same argument or line.
UsageError badItem(const ip::ItemRefusal& refusal, bool fromInput) {
    const UsageError place = itemPlace(refusal.place, fromInput);
    const QString shown = shownText(refusal.item);
    UsageError where;
    // Tested first, so an item that breaks off is reported by its starting place even if it runs
    // over several arguments. Otherwise a range begun in argument 2 with "10.0.0.x" as argument 4
    // has its fault at column 7 there, and the message ends with "(argument 4, at character 8)".
    if (refusal.reason.position >= refusal.item.size()) {
        where = {QStringLiteral("%1 %2（在它的末尾）").arg(place.chinese, shown),
                 QStringLiteral("%1, %2 (at its end)").arg(place.english, shown)};
    } else if (refusal.fault.line != refusal.place.line) {
        // A range over several arguments, faulty in a later one.
        const UsageError faultPlace = itemPlace(refusal.fault, false);
        where = {QStringLiteral("%1起的 %2（%3第 %4 个字符处）")
                     .arg(place.chinese, shown, faultPlace.chinese)
                     .arg(refusal.fault.column + 1),
                 QStringLiteral("%1, %2 (%3, at character %4)")
                     .arg(place.english, shown, faultPlace.english)
                     .arg(refusal.fault.column + 1)};
    } else {
        where = {QStringLiteral("%1 %2（第 %3 个字符处）")
                     .arg(place.chinese, shown)
                     .arg(refusal.fault.column + 1),
                 QStringLiteral("%1, %2 (at character %3)")
                     .arg(place.english, shown)
                     .arg(refusal.fault.column + 1)};
    }
    return refused(where, ip::texts::addressTextProblem(refusal.reason));
}

UsageError noSupernet(ip::SupernetProblem problem) {
    const ip::Wording reason = ip::texts::supernetProblem(problem);
    return {reason.sentence, reason.english};
}

} // namespace cli::texts

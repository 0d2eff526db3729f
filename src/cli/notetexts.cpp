/*
 * Words the notes as pairs of Chinese and English text. Apart from the class plan note, the
 * sentences come from ip::texts and are carried over into a UsageError. The pairs have neither the
 * program's name nor a line end; noteMessage() adds both.
 */
#include "cli/notetexts.h"

#include "cli/itemplace.h"

#include "ip/texts.h"

namespace cli::texts {

UsageError classPlanNote(const QString& classNetwork, const QString& block,
                         const QString& command) {
    // The place markers are numbered by argument, so the English text can name the command, %3,
    // before the block, %2.
    return {QStringLiteral("按类别划分的是整个类别网络 %1，地址中其后各段不起作用；要划分 %2，"
                           "请用 %3")
                .arg(classNetwork, block, command),
            QStringLiteral("a class plan divides the whole class network %1 and takes nothing "
                           "from the octets after it; %3 splits %2")
                .arg(classNetwork, block, command)};
}

UsageError hostPartNote(const QString& given, const ip::Block& planned) {
    const ip::Wording wording = ip::texts::hostPartSet(given, planned);
    return {wording.sentence, wording.english};
}

UsageError itemHostPartNote(const ip::HostPartNote& first, qint64 count, bool fromInput) {
    const UsageError place = itemPlace(first.place, fromInput);
    const ip::Wording wording = ip::texts::itemHostPartSet(shownText(first.item), first.block);
    UsageError note{place.chinese + QStringLiteral("：") + wording.sentence,
                    place.english + QStringLiteral(": ") + wording.english};
    // count includes the item already named: with 3 items the note names the first and adds that 2
    // more are alike. With 1 nothing is added.
    if (count > 1) {
        note.chinese += QStringLiteral("另有 %1 项也是这样。").arg(count - 1);
        note.english += QStringLiteral(" (and so are %1 more)").arg(count - 1);
    }
    return note;
}

UsageError excludedBlockHostPartNote(const QString& given, const ip::Block& taken) {
    const ip::Wording wording = ip::texts::itemHostPartSet(shownText(given), taken);
    return {wording.sentence, wording.english};
}

UsageError networkNotGivenNote(const ip::AddressQuery& query) {
    const ip::Wording wording = ip::texts::networkNotGiven(query);
    return {wording.sentence, wording.english};
}

} // namespace cli::texts

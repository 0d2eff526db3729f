/*
 * Asks the user for a split size or a note through Qt's modal input dialogs, and gives nullopt on
 * cancel, so that an emptied note stays distinct from a cancelled one.
 */
#include "planner/editdialogs.h"

#include "planner/groupeddigits.h"
#include "planner/plannertexts.h"

#include "ip/addresstext.h"

#include <QInputDialog>
#include <QStringList>

namespace planner {

std::optional<int> askSplitBits(QWidget* parent, const ip::Block& block, int mostBits) {
    QStringList parts;
    // Entry i stands for i + 1 bits: for a /24 the first entry offers 2 parts of /25, the second 4
    // parts of /26.
    for (int bits = 1; bits <= mostBits; ++bits) {
        parts << texts::splitParts()
                     .arg(groupedDigits(ip::countText(ip::Count::powerOfTwo(bits))))
                     .arg(block.prefix().bits() + bits);
    }
    bool chosen = false;
    const QString part = QInputDialog::getItem(parent, texts::splitTitle(),
                                               texts::splitPrompt().arg(ip::blockText(block)),
                                               parts, 0, false, &chosen);
    if (!chosen)
        return std::nullopt;
    // The dialog gives back the entry's text, so its place in the list tells the bits: index 1 is
    // 2 bits, 4 parts.
    const qsizetype index = parts.indexOf(part);
    if (index < 0)
        return std::nullopt;
    return int(index) + 1;
}

std::optional<QString> askNote(QWidget* parent, const ip::Block& block, const QString& note) {
    bool given = false;
    const QString text = QInputDialog::getText(parent, texts::noteTitle(),
                                               texts::notePrompt().arg(ip::blockText(block)),
                                               QLineEdit::Normal, note, &given);
    if (!given)
        return std::nullopt;
    return text;
}

} // namespace planner

/*
 * Reads a list of existing subnets, one block a line with its name, and reports faults by their
 * place in the text. The lines are split by the reader that also serves needs lists, and each
 * block cell is then parsed. A block that cannot be read ends the reading with a refusal, while
 * one with host bits set only adds a note.
 */
#include "cli/existingsource.h"

#include "cli/itemplace.h"

#include "ip/blockparser.h"
#include "ip/texts.h"
#include "planning/needlines.h"
#include "planning/planfiletexts.h"

#include <algorithm>

namespace cli {

namespace {

// The column, counted in characters from 1, of `at` in the line that holds it in `text`.
qsizetype columnOf(QStringView text, const QChar* at) {
    // `at` must point into the text itself or just past its end. In "lab,10.x" with `at` on the
    // "x", seven characters precede it, so the column is 8; toUcs4 makes a surrogate pair count
    // once.
    qsizetype start = at - text.data();
    const qsizetype end = start;
    while (start > 0 && text[start - 1] != QLatin1Char('\n') &&
           text[start - 1] != QLatin1Char('\r'))
        --start;
    return text.mid(start, end - start).toUcs4().size() + 1;
}

// Puts the place before the reason in both languages; the block's text precedes the Chinese reason
// but follows the English one.
UsageError badBlockAt(const UsageError& source, qsizetype line, qsizetype column,
                      const QString& shown, const ip::BlockTextRefusal& refusal) {
    const ip::Wording reason = ip::texts::blockTextProblem(refusal);
    const QString chinese =
        QStringLiteral("%1第 %2 行第 %3 列：").arg(source.chinese).arg(line).arg(column);
    const QString english =
        QStringLiteral("%1 line %2 column %3: ").arg(source.english).arg(line).arg(column);
    // An empty block has nothing to show.
    if (refusal.problem == ip::BlockTextProblem::Empty)
        return {chinese + reason.sentence, english + reason.english};
    return {chinese + shown + QStringLiteral("：") + reason.sentence,
            english + reason.english + QStringLiteral(": ") + shown};
}

} // namespace

ip::Outcome<ExistingLines, UsageError> readExistingLines(const ListText& text,
                                                         std::vector<UsageError>* notes) {
    ExistingLines read;
    planning::NeedLineReader reader(text.text);
    planning::NeedLineCells cells;
    while (reader.next(cells)) {
        // The reader's second cell is the block here, where it is a host count for needs.
        const QStringView blockCell = cells.hosts();
        const QString blockText = blockCell.toString();
        const ip::Outcome<ip::ParsedBlock, ip::BlockTextRefusal> block = ip::parseBlock(blockText);
        if (block.isRefused()) {
            // An empty cell may point nowhere: its place is then the line's end.
            const QChar* at =
                blockCell.data()
                    ? blockCell.data() + std::min(block.refusal().position, blockCell.size())
                    : cells.text.data() + cells.text.size();
            return badBlockAt(text.source, cells.line, columnOf(text.text, at),
                              texts::shownText(blockText), block.refusal());
        }
        // The block is still kept below; only the note tells of the host bits.
        if (block.value().hostPartSet()) {
            const ip::Wording note =
                planning::texts::existingHostPartSet(blockText, block.value().block);
            const UsageError place = linePlace(text.source, cells.line);
            notes->push_back({place.chinese + note.sentence, place.english + note.english});
        }
        // Both lists grow together, so lines[k] is the line that subnets[k] came from.
        read.subnets.push_back({cells.name().toString(), block.value().block});
        read.lines.push_back(cells.line);
    }
    return read;
}

// Only a prefix, ending in a colon, for a message about two lines at once.
UsageError linesPlace(const UsageError& source, qsizetype first, qsizetype second) {
    return {QStringLiteral("%1第 %2 行与第 %3 行：").arg(source.chinese).arg(first).arg(second),
            QStringLiteral("%1 lines %2 and %3: ").arg(source.english).arg(first).arg(second)};
}

} // namespace cli

#pragma once

#include "resultlist/linesource.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace resultlist {

// Lines held in one text buffer with a table of where each begins: a pasted text of millions of
// lines costs its own characters and four bytes a line, not a string for every line. Immutable,
// so the list, its undo steps and the clipboard share slices of it like any other source.
class TextLines : public LineSource {
public:
    // The lines of `text`, which breaks at CR LF, LF or a lone CR: one more line than breaks, the
    // last one what follows the last break (empty after a final break).
    // `lines`, when known, is countLines(text).
    static std::shared_ptr<const TextLines> fromText(QString text,
                                                     std::optional<LineCount> lines = {});
    // How many lines `text` has when it breaks as fromText() breaks it.
    static LineCount countLines(QStringView text);

    LineCount lineCount() const override;
    QString line(LineNumber index) const override { return storedLine(index).toString(); }
    bool holdsText() const override { return true; }
    QStringView storedLine(LineNumber index) const override;

private:
    TextLines(QString text, LineCount lines);
    qint64 start(qint64 index) const {
        return m_starts.empty() ? m_wideStarts[std::size_t(index)] : m_starts[std::size_t(index)];
    }

    QString m_text;
    // Where each line begins, and one more entry where a next line would begin; the wide table
    // only for a text too long for the narrow one.
    std::vector<quint32> m_starts;
    std::vector<qint64> m_wideStarts;
};

} // namespace resultlist

#pragma once

#include "resultlist/linesource.h"
#include "resultlist/linevisitor.h"
#include "resultlist/savedtext.h"
#include "resultlist/textfragment.h"
#include "resultlist/textposition.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;

namespace resultlist {

namespace detail {
struct Segment;
}

// The text of the result list, held as segments: literal lines (headers, the user's typing) and
// generated runs of a LineSource, so a listing of millions of lines costs one segment.
//
// The text is a sequence of lines; each line the program appends is followed by CR LF. The user
// may leave a last line without a line end. Positions address "caret lines": the lines of the
// text plus, when the text is empty or ends with a line end, the empty line after it.
class ResultDocument : public QObject, public SavedText {
    Q_OBJECT
public:
    enum class EditKind {
        Typing, // consecutive typing is undone as one step
        Other,
    };

    explicit ResultDocument(QObject* parent = nullptr);
    ~ResultDocument() override;

    // Appends one line (a text holding line breaks appends several). Emits changed() once.
    void appendLine(const QString& line);
    // Appends lines first .. first+count-1 of `source` in constant time. Emits changed() once.
    void appendLines(std::shared_ptr<const LineSource> source, LineNumber first, LineCount count);
    // Empties the list and forgets the undo steps. Does not emit changed().
    void clear();

    // True only when the text has not a single character and not a single line end.
    bool isEmpty() const;
    // The number of lines of the text (an unterminated last line counts).
    LineCount lineCount() const;
    // lineCount(), plus one for the empty line after a final line end (or of an empty text).
    LineCount caretLineCount() const;
    // The last of them, where endPosition() lies.
    LineNumber lastCaretLine() const;
    // Caret line `index` (0 .. lastCaretLine()); O(log segments).
    QString line(LineNumber index) const;
    // The total length in UTF-16 units of caret lines first .. first + count - 1, without line
    // ends; a generated run costs what its source's textLength() costs, not a line each.
    qint64 textLength(LineNumber first, LineCount count) const;
    TextPosition endPosition() const;
    // Clamps a position to a caret line and a column within it.
    TextPosition clamped(TextPosition position) const;

    // Read-only walk over caret lines [first, first + count), clipped to the list; backward
    // hands out the pieces, and the literal lines within them, from the last to the first.
    void visit(LineNumber first, LineCount count, LineVisitor& visitor,
               bool backward = false) const;

    // The whole text, each line followed by CR LF (an unterminated last line excepted).
    QString text() const;
    // The text between two positions, line ends as CR LF.
    QString text(TextPosition from, TextPosition to) const;
    // The same text as the list holds it, produced only when asked (see TextFragment).
    TextFragment fragment(TextPosition from, TextPosition to) const;
    // The length of text() in UTF-16 units, estimated from how the list is held.
    qint64 textSizeEstimate() const override;
    // Streams the whole text as a save writes it (see SavedTextEncoder). Returns false when the
    // device refuses a write (the device's errorString() then tells why) or when this Qt has no
    // GBK or GB18030 codec.
    bool writeText(QIODevice& device) const override;

    // Replaces the text between two positions with `text` (line breaks in any convention). Lines
    // of a generated run are turned into literal lines only where the edit touches them.
    // Returns the position after the inserted text. Emits changed() when anything changed.
    TextPosition replace(TextPosition from, TextPosition to, const QString& text,
                         EditKind kind = EditKind::Other);
    // The same with a piece of text as the list holds it: a piece of this or another list goes in
    // with its generated runs and shared lines, in time and memory that do not grow with its
    // lines; a long pasted text goes in as one buffer.
    TextPosition replace(TextPosition from, TextPosition to, const TextFragment& fragment,
                         EditKind kind = EditKind::Other);
    // Reverts the last edit; returns false when there is none. On success *caret is the
    // position after the restored text. Lines the program appended since stay, as text that
    // follows the edit.
    bool undo(TextPosition* caret = nullptr);

    // How the text is held: the number of segments, and how many caret lines are stored as
    // literal text rather than produced by a source.
    int segmentCount() const;
    LineCount literalLineCount() const;

signals:
    // Every append and every edit; never clear().
    void changed();
    // Caret lines [first, first+removed) were replaced by `inserted` lines. Also sent by clear(),
    // before which the view must drop what it knows about the lines.
    void linesReplaced(LineNumber first, LineCount removed, LineCount inserted);
    // After linesReplaced() for lines the program appended (not for the user's edits).
    void appended();

private:
    using Segment = detail::Segment;
    struct UndoStep;
    using Segments = std::vector<Segment>;

    int segmentAt(LineNumber line) const;
    // The length of caret line `index` (in range), without copying it.
    qsizetype lineSize(LineNumber index) const;
    Segments slice(LineNumber first, LineCount count) const;
    // Replaces `lines` caret lines from `first` with `insert`; returns what it took out.
    Segments splice(LineNumber first, LineCount lines, Segments insert);
    void rebuildStarts(int fromSegment);
    // Puts the program's lines `run` (not empty) after the text.
    void appendRun(Segments run);
    // Keeps the undo steps' lines apart from appended ones: `lineOnEmptyEnd` is the appended
    // line that goes on the empty last line, or null when the lines go after an unfinished one.
    void keepUndoStepsApart(const QString* lineOnEmptyEnd);
    // Literal runs alone become one, so that an edit inside a literal run is made in place.
    static void joinLiteral(Segments& pieces);

    Segments m_segments;              // never empty: the last caret line always exists
    std::vector<LineNumber> m_starts; // the first caret line of each segment
    LineCount m_lineTotal{1};         // caret lines
    std::vector<UndoStep> m_undo;
};

} // namespace resultlist

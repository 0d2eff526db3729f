#pragma once

#include "resultlist/linerow.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace resultlist {

// One caret line laid out for the view. A long wrapped line is cut in pieces of a few thousand
// characters, each laid out on its own and only once something reaches it: a walk over its rows,
// a paint, a caret. So a pasted line of fifty million characters costs the pieces in sight, and
// an edit in it lays out again only the piece it touches. A piece ends after a blank where it
// can, so its last row ends where a wrapped row may end anyway. An unwrapped line is one piece.
//
// Positions count UTF-16 units of the line with the input method's composition inserted, as the
// caret's position does. Rows are addressed as LineRow, counted within their piece.
class LineLayout {
public:
    struct Format {
        QFont font;
        QPaintDevice* device = nullptr;
        bool wrap = true;
        qreal width = 0; // of a row when wrapping
        qreal tabStop = 0;
        int rowHeight = 1;
        friend bool operator==(const Format& a, const Format& b) {
            return a.font == b.font && a.device == b.device && a.wrap == b.wrap &&
                   a.width == b.width && a.tabStop == b.tabStop && a.rowHeight == b.rowHeight;
        }
    };

    // `previous`, when given, is a layout of the same line before an edit: its pieces that the
    // edit left alone are taken over as they are.
    LineLayout(QString text, const Format& format, int preeditAt = -1,
               const QString& preedit = QString(), std::unique_ptr<LineLayout> previous = {});
    ~LineLayout();

    const QString& text() const { return m_text; }
    // How much of `text` a layout of it could take over from this one, in characters.
    qsizetype reusableFor(const QString& text) const;
    int pieceCount() const;
    // How many pieces have been laid out so far.
    int laidOutPieceCount() const;
    // The widest row of an unwrapped line (all of a wrapped line's pieces would be laid out).
    qreal maximumWidth() const;

    // Just after the last row, where a walk over the rows ends.
    LineRow end() const { return {pieceCount(), 0}; }
    LineRow lastRow() const;
    // The row nearest to `row` that the line has.
    LineRow clamped(LineRow row) const;
    // `row` moved by `delta` rows (up when negative) as far as the line goes; `delta` is left
    // with what lies beyond the line's first or last row (0 when the line had room).
    LineRow moved(LineRow row, qint64& delta) const;
    // The rows from `from` to `to` (not before it; `to` may be end()), or `limit` + 1 when there
    // are more than `limit`: a walk lays out only what it passes.
    int rowsBetween(LineRow from, LineRow to, int limit) const;

    LineRow rowAt(int position) const;
    int rowStart(LineRow row) const;
    // Where the End key leaves the caret on a row: before the blank that ends a wrapped row.
    int rowEnd(LineRow row) const;
    qreal naturalRowWidth(LineRow row) const;
    // The characters a row shows, as laid out (the composition included).
    QString rowText(LineRow row) const;
    qreal cursorToX(int position) const;
    int xToCursor(LineRow row, qreal x) const;
    int previousCursorPosition(int position, QTextLayout::CursorMode mode) const;
    int nextCursorPosition(int position, QTextLayout::CursorMode mode) const;

    // Paints the rows from `first` on with its top left at `origin`, as far down as `clip` reaches
    // (painter coordinates); `selectionFrom` to `selectionTo` in `selected`. Returns how many rows
    // the line has from `first` on, counted no further than past the bottom of `clip`.
    int draw(QPainter* painter, QPointF origin, LineRow first, const QRectF& clip,
             int selectionFrom, int selectionTo, const QTextCharFormat& selected) const;
    // Paints the cursor before `position`, the top left of its row at `rowOrigin`.
    void drawCursor(QPainter* painter, QPointF rowOrigin, int position) const;

private:
    struct Piece;

    void splitInto(std::vector<Piece>& out, qsizetype from, qsizetype to) const;
    void layOut(Piece& piece, bool keep) const;
    bool holdsComposition(const Piece& piece) const;
    void findPositions();
    int pieceAt(int position) const;
    int rowsOf(int piece) const;
    QTextLayout& layoutOf(int piece) const;
    QTextLine lineOf(LineRow row) const;

    QString m_text;
    Format m_format;
    int m_preeditAt;
    QString m_preedit;
    mutable std::vector<Piece> m_pieces; // laid out on demand
    std::vector<int> m_positionStarts;   // first position of each piece
    mutable std::vector<int> m_warm;     // pieces holding a shaped layout, most recent last
};

} // namespace resultlist

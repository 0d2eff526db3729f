#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace resultlist {

// One caret line laid out for the view. A long wrapped line is laid out in pieces of a few
// thousand characters, each on its own, so an edit in a line of a million characters lays out
// again only the piece it touches, and painting shapes only the pieces in sight. A piece ends
// after a blank where it can, so its last row ends where a wrapped row may end anyway. An
// unwrapped line is one piece.
//
// Positions count UTF-16 units of the line with the input method's composition inserted, as the
// caret's position does; rows count from the top of the line.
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
    int rowCount() const { return m_rowStarts.back(); }
    int pieceCount() const;
    // The widest row (for an unwrapped line, the line).
    qreal maximumWidth() const;

    int rowAt(int position) const;
    int rowStart(int row) const;
    // Where the End key leaves the caret on a row: before the blank that ends a wrapped row.
    int rowEnd(int row) const;
    qreal naturalRowWidth(int row) const;
    // The characters a row shows, as laid out (the composition included).
    QString rowText(int row) const;
    qreal cursorToX(int position) const;
    int xToCursor(int row, qreal x) const;
    int previousCursorPosition(int position, QTextLayout::CursorMode mode) const;
    int nextCursorPosition(int position, QTextLayout::CursorMode mode) const;

    // Paints the rows that meet `clip` (painter coordinates) with the line's top left at
    // `origin`; `selectionFrom` to `selectionTo` in `selected`.
    void draw(QPainter* painter, QPointF origin, const QRectF& clip, int selectionFrom,
              int selectionTo, const QTextCharFormat& selected) const;
    void drawCursor(QPainter* painter, QPointF origin, int position) const;

private:
    struct Piece;

    void splitInto(std::vector<Piece>& out, qsizetype from, qsizetype to) const;
    void layOut(Piece& piece, bool keep) const;
    bool holdsComposition(const Piece& piece) const;
    void finish();
    int pieceAt(int position) const;
    int pieceOfRow(int row) const;
    QTextLayout& layoutOf(int piece) const;

    QString m_text;
    Format m_format;
    int m_preeditAt;
    QString m_preedit;
    mutable std::vector<Piece> m_pieces; // shaped on demand
    std::vector<int> m_rowStarts;        // first row of each piece, and the row count at the end
    std::vector<int> m_positionStarts;   // first position of each piece
    mutable std::vector<int> m_warm;     // pieces holding a shaped layout, most recent last
};

} // namespace resultlist

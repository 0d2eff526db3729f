#pragma once

#include "referencelisting.h"

#include "resultlist/textposition.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What the result list must hold, kept as plainly as possible: caret lines as literal strings,
// and whole listings as references made on demand, so that a listing of millions of lines costs
// nothing until an edit reaches into it. The text is the caret lines joined by CR LF.
class ListModel {
    struct Part;

public:
    using Position = resultlist::TextPosition;
    // A piece of the text as the model holds it: listings stay references, so a piece of millions
    // of lines costs nothing. Its caret lines are those of the text between two positions.
    struct Excerpt {
        std::vector<Part> parts;
    };

    ListModel();

    void clear();
    // The program's appends: after a line the user left open, the new lines start a line of
    // their own; every appended line ends with CR LF.
    void appendLines(const QStringList& lines);
    void appendListing(std::shared_ptr<const ReferenceListing> listing);

    qint64 caretLineCount() const;
    QString line(qint64 index) const;
    bool isEmpty() const { return caretLineCount() == 1 && line(0).isEmpty(); }
    QString text() const;
    QString text(Position from, Position to) const;
    // The first line of each part the model is held in, for comparing near the joins.
    std::vector<qint64> partStarts() const;

    // Replaces the text between two positions (in either order); line breaks of any convention
    // become line ends. Returns the position after the inserted text.
    Position replace(Position a, Position b, const QString& text);
    Excerpt excerpt(Position a, Position b) const;
    // Replaces the text between two positions with an excerpt, as a paste of the program's own
    // copy does.
    Position replace(Position a, Position b, const Excerpt& piece);
    Position charLeft(Position p) const;
    Position charRight(Position p) const;

private:
    struct Part {
        QStringList lines;
        std::shared_ptr<const ReferenceListing> listing;
        qint64 first = 0;
        qint64 count = 0;
        qint64 size() const { return listing ? count : lines.size(); }
        QString line(qint64 i) const { return listing ? listing->line(first + i) : lines.at(i); }
    };
    using Parts = std::vector<Part>;

    Parts slice(qint64 first, qint64 count) const;
    void setParts(Parts parts);

    Parts m_parts;
};

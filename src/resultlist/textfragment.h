#pragma once

#include "resultlist/linenumber.h"
#include "resultlist/linevisitor.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace resultlist {

namespace detail {
struct Segment;
}

// A piece of text held as the list holds it: generated runs stay runs of their source, literal
// lines are shared, a long text lies in one buffer. Taking one from the list costs the same for
// ten lines or ten million; the characters are produced only when text() or toUtf8() asks for
// them. Immutable and cheap to copy.
//
// The text is its lines joined by CR LF: a piece that ends with a line end has an empty last line.
class TextFragment {
public:
    // The empty text: one empty line.
    TextFragment();
    // The lines of `text`, which may break at CR LF, LF or a lone CR.
    static TextFragment fromText(QString text);

    // True when there is not a single character and not a single line end.
    bool isEmpty() const;
    LineCount lineCount() const;
    QString line(LineNumber index) const;
    // The text with CR LF between lines.
    QString text() const;
    // The same text in UTF-8.
    QByteArray toUtf8() const;
    // At least the text's length in UTF-16 units for generated runs whose lines grow no longer
    // towards their end (as listings do), known without producing the text.
    qint64 sizeEstimate() const;
    // Read-only walk over every line, first to last, as ResultDocument::visit() walks the list's.
    // The piece is immutable, so another thread may walk it while the list it came from changes.
    void visit(LineVisitor& visitor) const;

private:
    friend class ResultDocument;
    struct Data;

    explicit TextFragment(std::vector<detail::Segment> segments);
    // Lines first .. first+count-1 as segments sharing this piece's storage.
    std::vector<detail::Segment> slice(LineNumber first, LineCount count) const;

    std::shared_ptr<const Data> m_data;
};

} // namespace resultlist

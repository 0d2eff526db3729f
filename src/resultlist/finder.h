#pragma once

#include "resultlist/textposition.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace resultlist {

class LineSource;
class ResultDocument;

// Finds a text in the result list without building the list's text: literal lines are searched
// as they are held, generated lines are rendered a few thousand at a time into one buffer and
// searched there. A query that is a dotted IPv4 address is answered, in every generated run
// that can locate addresses, by that run's own arithmetic: the match is the whole line of the
// block that holds the address, whatever form the line prints it in. Everything else, literal
// lines among them, is searched as text. A match never spans a line end.
class Finder {
public:
    enum class Status { Found, NotFound, Cancelled };
    struct Match {
        TextPosition start;
        TextPosition end;
        // For a line found by an address: its run's source and its index there; else null.
        const LineSource* source = nullptr;
        LineNumber sourceLine;
    };
    struct Result {
        Status status = Status::NotFound;
        Match match;
        // The match lies behind the starting point: the search went on round the list's end
        // (or, backward, its start).
        bool wrapped = false;
    };
    // Asked every few milliseconds of searching; returning false cancels the search.
    using KeepGoing = std::function<bool()>;

    Finder(const QString& query, Qt::CaseSensitivity caseSensitivity);

    bool isEmpty() const { return m_query.isEmpty(); }
    // The address the query names, when it is one in dotted form.
    std::optional<quint32> address() const { return m_address; }

    // The first match (backward: the last) that lies wholly between `from` and `to`.
    Result find(const ResultDocument& document, TextPosition from, TextPosition to, bool backward,
                const KeepGoing& keepGoing = {}) const;
    // The next match after the selection [selectionStart, selectionEnd] (backward: before it);
    // when there is none up to the list's end (start), the first one from its other end, then
    // marked wrapped. A search that starts at the very end going down (the very start going
    // up) begins at the other end and is not marked.
    Result findNext(const ResultDocument& document, TextPosition selectionStart,
                    TextPosition selectionEnd, bool backward,
                    const KeepGoing& keepGoing = {}) const;

private:
    friend class FinderWalk;

    QString m_query; // as searched in text: an address query without its surrounding blanks
    Qt::CaseSensitivity m_case;
    std::optional<quint32> m_address;
    // The query as the bytes of an ASCII line, folded to lower case when case does not count;
    // unset when no ASCII line can hold it.
    std::optional<QByteArray> m_asciiNeedle;
    bool m_foldAscii = false;
};

} // namespace resultlist

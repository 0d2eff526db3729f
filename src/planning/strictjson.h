#pragma once

#include "ip/outcome.h"
#include "planning/fileline.h"

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <vector>

// A small strict JSON reader (RFC 8259) that keeps the line of every value and key, which Qt's
// parser does not give, so that a file's faults can be shown where they are.
namespace planning::json {

enum class Type { Null, Bool, Number, String, Array, Object };

struct Member;

struct Value {
    Type type = Type::Null;
    // Where the value begins.
    FileLine line;
    bool boolean = false;
    // String: its text, unescaped, in UTF-8. Number: the number as written.
    QByteArrayView text;
    std::vector<Value> items;
    std::vector<Member> members;

    // The member named `key`; null when there is none.
    const Member* member(QByteArrayView key) const;
};

struct Member {
    // Unescaped, UTF-8.
    QByteArrayView key;
    FileLine line;
    Value value;
};

enum class Problem {
    // Bytes that are not UTF-8 (an overlong form, a surrogate, a code point above U+10FFFF or a
    // sequence cut short).
    NotUtf8,
    // Not JSON: a syntax error, a control character or lone surrogate escape in a string, or
    // anything after the value.
    Syntax,
    // Arrays and objects nested deeper than MaxDepth.
    TooDeep,
    // An object with a key twice: `key`.
    DuplicateKey,
};

struct Refusal {
    Problem problem = Problem::Syntax;
    FileLine line;
    QByteArray key;
};

constexpr int MaxDepth = 32;

// A parsed text: the top value and the storage its texts point into (the text given, which
// must outlive the document, and the unescaped strings).
class Document {
public:
    const Value& root() const { return m_root; }

private:
    friend class Parser;
    Value m_root;
    std::deque<QByteArray> m_unescaped;
};

// Reads `text` (UTF-8, an optional byte-order mark first) as one JSON value with nothing but
// blanks around it. Time and memory linear in the text; never recursion past MaxDepth.
ip::Outcome<Document, Refusal> parse(QByteArrayView text);

} // namespace planning::json

#pragma once

#include "ip/outcome.h"
#include "planning/fileline.h"

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <vector>

// A small strict JSON reader (RFC 8259) that keeps the line of every value and key, which Qt's
// parser does not give, so that a file's faults can be shown where they are. The values of a
// text are kept in two flat lists, an array's items and an object's members each one stretch
// of them, so that a large file costs a few dozen bytes a value and few allocations.
namespace planning::json {

enum class Type : quint8 { Null, Bool, Number, String, Array, Object };

// A value and a member keep their texts as a pointer and a 32-bit size beside their lines rather
// than as QByteArrayViews, and a value's text and its stretch of a list share their room: 24 and
// 40 bytes where they took 40 and 64, which a file of millions of values feels.
struct Value {
    // String: its text, unescaped, in UTF-8. Number: the number as written.
    QByteArrayView text() const { return QByteArrayView(m_text, qsizetype(m_size)); }
    void setText(QByteArrayView text) {
        m_text = text.data();
        m_size = quint32(text.size());
    }
    // Array and Object: where its items or members begin in the document's lists, and how many.
    quint32 first() const { return m_size; }
    quint32 count() const { return m_count; }
    void setStretch(quint32 first, quint32 count) {
        m_size = first;
        m_count = count;
    }

    // Where the value begins.
    FileLine line;
    Type type = Type::Null;
    bool boolean = false;

private:
    const char* m_text = nullptr;
    quint32 m_size = 0; // the text's size, or the first of the stretch
    quint32 m_count = 0;
};

struct Member {
    // Unescaped, UTF-8.
    QByteArrayView key() const { return QByteArrayView(m_key, qsizetype(m_keySize)); }
    void setKey(QByteArrayView key) {
        m_key = key.data();
        m_keySize = quint32(key.size());
    }

private:
    const char* m_key = nullptr;
    quint32 m_keySize = 0;

public:
    FileLine line;
    Value value;
};

// A stretch of a list.
template <class T> class Range {
public:
    Range(const T* begin, const T* end) : m_begin(begin), m_end(end) {}
    const T* begin() const { return m_begin; }
    const T* end() const { return m_end; }
    std::size_t size() const { return std::size_t(m_end - m_begin); }
    bool empty() const { return m_begin == m_end; }

private:
    const T* m_begin;
    const T* m_end;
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
    // More than MaxValues values (the members of objects counted too).
    TooManyValues,
};

struct Refusal {
    Problem problem = Problem::Syntax;
    FileLine line;
    QByteArray key;
};

constexpr int MaxDepth = 32;
// Some 130 MB of values: what a text of tens of megabytes of small numbers may not make.
constexpr std::size_t MaxValues = 4'000'000;

// A parsed text: the top value, the lists of items and members, and the storage the texts
// point into (the text given, which must outlive the document, and the unescaped strings).
class Document {
public:
    const Value& root() const { return m_root; }
    // An array's items and an object's members (none for other values).
    Range<Value> items(const Value& array) const;
    Range<Member> members(const Value& object) const;
    // The member of `object` named `key`; null when there is none.
    const Member* member(const Value& object, QByteArrayView key) const;

private:
    friend class Parser;
    Value m_root;
    std::vector<Value> m_items;
    std::vector<Member> m_members;
    std::deque<QByteArray> m_unescaped;
};

// Reads `text` (UTF-8, an optional byte-order mark first) as one JSON value with nothing but
// blanks around it. Time and memory linear in the text and bounded by MaxValues; never
// recursion past MaxDepth.
ip::Outcome<Document, Refusal> parse(QByteArrayView text);

} // namespace planning::json

#include "planning/strictjson.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace planning::json {

// A plan file of 100,000 needs holds 300,000 of these: their size is the parser's memory.
static_assert(sizeof(Value) <= 24 && sizeof(Member) <= 40);

Range<Value> Document::items(const Value& array) const {
    if (array.type != Type::Array || array.count() == 0)
        return {nullptr, nullptr};
    const Value* first = m_items.data() + array.first();
    return {first, first + array.count()};
}

Range<Member> Document::members(const Value& object) const {
    if (object.type != Type::Object || object.count() == 0)
        return {nullptr, nullptr};
    const Member* first = m_members.data() + object.first();
    return {first, first + object.count()};
}

const Member* Document::member(const Value& object, QByteArrayView key) const {
    for (const Member& m : members(object)) {
        if (m.key() == key)
            return &m;
    }
    return nullptr;
}

namespace {

// The length of the valid UTF-8 sequence at `p` (before `end`), or 0.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int length;
    unsigned lowest;
    unsigned code;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

// What checkUtf8 notes of a byte.
enum class ByteClass : unsigned char {
    Plain,
    LineEnd,
    Quote,
    Backslash,
    Colon,
    Comma,
    Opener, // '[' and '{'
    NonAscii,
};

constexpr std::array<ByteClass, 256> byteClassTable() {
    std::array<ByteClass, 256> table{};
    for (int c = 0x80; c < 256; ++c)
        table[std::size_t(c)] = ByteClass::NonAscii;
    table['\n'] = ByteClass::LineEnd;
    table['"'] = ByteClass::Quote;
    table['\\'] = ByteClass::Backslash;
    table[':'] = ByteClass::Colon;
    table[','] = ByteClass::Comma;
    table['['] = ByteClass::Opener;
    table['{'] = ByteClass::Opener;
    return table;
}
constexpr std::array<ByteClass, 256> byteClasses = byteClassTable();

class Parser {
public:
    explicit Parser(QByteArrayView text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    ip::Outcome<Document, Refusal> run() {
        // Sizes are kept in 32 bits.
        if (quint64(m_end - m_at) > 0xFFFFFFFFull)
            return fail(Problem::TooManyValues);
        Sizes sizes;
        if (const std::optional<Refusal> bad = checkUtf8(sizes))
            return *bad;
        if (m_end - m_at >= 3 && std::equal(m_at, m_at + 3, "\xEF\xBB\xBF"))
            m_at += 3;
        Document document;
        m_document = &document;
        // Room for every member and item at once: the lists then never move as they grow, which
        // on a large file costs more than reading it (each move a fresh copy to fault in).
        // A text that is not JSON may count far more than it could hold: a member takes four
        // bytes at least ("":0), an item two (0,).
        const std::size_t bytes = std::size_t(m_end - m_at);
        const std::size_t items = std::min({sizes.items(), bytes / 2 + 1, MaxValues});
        document.m_members.reserve(std::min({sizes.members, bytes / 4 + 1, MaxValues}));
        document.m_items.reserve(items);
        m_itemStack.reserve(items);
        if (!value(document.m_root, 0))
            return m_refusal;
        skipBlanks();
        if (m_at != m_end)
            return fail(Problem::Syntax);
        return document;
    }

private:
    // The members and items a text holds when it is JSON, counted from the characters outside
    // its strings: a member has one ':', and an array's or object's items are one more than the
    // commas between them. For a text that is not JSON they are only a guess.
    struct Sizes {
        std::size_t members = 0;
        std::size_t commas = 0;
        std::size_t openers = 0; // '[' and '{'

        std::size_t items() const {
            return commas + openers > members ? commas + openers - members : 0;
        }
    };

    // Checks that the text is UTF-8, and counts its sizes on the way.
    std::optional<Refusal> checkUtf8(Sizes& sizes) const {
        const auto* p = reinterpret_cast<const unsigned char*>(m_at);
        const auto* end = reinterpret_cast<const unsigned char*>(m_end);
        int line = 1;
        bool inString = false;
        while (p < end) {
            // Most bytes are plain ASCII with nothing to note: passed over a byte a step.
            const ByteClass kind = byteClasses[*p];
            if (kind == ByteClass::Plain) {
                ++p;
                continue;
            }
            switch (kind) {
            case ByteClass::NonAscii: {
                const int length = utf8SequenceLength(p, end);
                if (length == 0)
                    return Refusal{Problem::NotUtf8, FileLine(line), {}};
                p += length;
                continue;
            }
            case ByteClass::LineEnd:
                ++line;
                break;
            case ByteClass::Quote:
                inString = !inString;
                break;
            case ByteClass::Backslash:
                // An escape in a string: the byte after it is no quote that ends the string
                // (a line end or a byte above ASCII after it is not JSON, and is read as ever).
                if (inString && end - p > 1 && p[1] != '\n' && p[1] < 0x80)
                    ++p;
                break;
            case ByteClass::Colon:
                sizes.members += inString ? 0 : 1;
                break;
            case ByteClass::Comma:
                sizes.commas += inString ? 0 : 1;
                break;
            case ByteClass::Opener:
                sizes.openers += inString ? 0 : 1;
                break;
            case ByteClass::Plain:
                break;
            }
            ++p;
        }
        return std::nullopt;
    }

    Refusal fail(Problem problem, QByteArray key = {}) {
        m_refusal = Refusal{problem, FileLine(m_line), std::move(key)};
        return m_refusal;
    }
    bool failed(Problem problem, QByteArray key = {}) {
        fail(problem, std::move(key));
        return false;
    }

    void skipBlanks() {
        while (m_at != m_end) {
            const char c = *m_at;
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++m_at;
        }
    }

    bool literal(const char* word) {
        const qsizetype n = qsizetype(std::strlen(word));
        if (m_end - m_at < n || !std::equal(word, word + n, m_at))
            return failed(Problem::Syntax);
        m_at += n;
        return true;
    }

    bool value(Value& out, int depth) {
        if (++m_values > MaxValues)
            return failed(Problem::TooManyValues);
        skipBlanks();
        out.line = FileLine(m_line);
        if (m_at == m_end)
            return failed(Problem::Syntax);
        switch (*m_at) {
        case '{':
            out.type = Type::Object;
            return object(out, depth + 1);
        case '[':
            out.type = Type::Array;
            return array(out, depth + 1);
        case '"': {
            out.type = Type::String;
            QByteArrayView text;
            if (!string(text))
                return false;
            out.setText(text);
            return true;
        }
        case 't':
            out.type = Type::Bool;
            out.boolean = true;
            return literal("true");
        case 'f':
            out.type = Type::Bool;
            return literal("false");
        case 'n':
            out.type = Type::Null;
            return literal("null");
        default: {
            out.type = Type::Number;
            QByteArrayView text;
            if (!number(text))
                return false;
            out.setText(text);
            return true;
        }
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    bool digits() {
        if (m_at == m_end || !isDigit(*m_at))
            return failed(Problem::Syntax);
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
        return true;
    }

    bool number(QByteArrayView& text) {
        const char* start = m_at;
        if (m_at != m_end && *m_at == '-')
            ++m_at;
        if (m_at == m_end)
            return failed(Problem::Syntax);
        if (*m_at == '0')
            ++m_at;
        else if (!digits())
            return false;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            if (!digits())
                return false;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (!digits())
                return false;
        }
        text = QByteArrayView(start, m_at - start);
        return true;
    }

    int hexQuad() {
        if (m_end - m_at < 4)
            return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_at++;
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return -1;
            code = code << 4 | digit;
        }
        return code;
    }

    // After the opening quote: plain runs are taken as they are; a string with escapes is
    // written out unescaped into the document's storage.
    bool string(QByteArrayView& text) {
        ++m_at;
        const char* start = m_at;
        while (m_at != m_end && *m_at != '"' && *m_at != '\\' && uchar(*m_at) >= 0x20)
            ++m_at;
        if (m_at == m_end || uchar(*m_at) < 0x20)
            return failed(Problem::Syntax);
        if (*m_at == '"') {
            text = QByteArrayView(start, m_at - start);
            ++m_at;
            return true;
        }
        QByteArray& out = m_document->m_unescaped.emplace_back(start, m_at - start);
        while (true) {
            if (m_at == m_end || uchar(*m_at) < 0x20)
                return failed(Problem::Syntax);
            const char c = *m_at++;
            if (c == '"')
                break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at == m_end)
                return failed(Problem::Syntax);
            const char e = *m_at++;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                int code = hexQuad();
                if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF))
                    return failed(Problem::Syntax);
                if (code >= 0xD800 && code <= 0xDBFF) {
                    // A high surrogate only with the low one after it.
                    if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
                        return failed(Problem::Syntax);
                    m_at += 2;
                    const int low = hexQuad();
                    if (low < 0xDC00 || low > 0xDFFF)
                        return failed(Problem::Syntax);
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, unsigned(code));
                break;
            }
            default:
                return failed(Problem::Syntax);
            }
        }
        text = QByteArrayView(out);
        return true;
    }

    // The items of an array being read wait on a stack until it ends, then go to the
    // document's list as one stretch; so do an object's members.
    template <class T>
    static void moveStretch(std::vector<T>& stack, std::size_t mark, std::vector<T>& list,
                            Value& container) {
        container.setStretch(quint32(list.size()), quint32(stack.size() - mark));
        list.insert(list.end(), std::make_move_iterator(stack.begin() + std::ptrdiff_t(mark)),
                    std::make_move_iterator(stack.end()));
        stack.resize(mark);
    }

    bool array(Value& out, int depth) {
        if (depth > MaxDepth)
            return failed(Problem::TooDeep);
        ++m_at;
        skipBlanks();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            return true;
        }
        const std::size_t mark = m_itemStack.size();
        while (true) {
            Value item;
            if (!value(item, depth))
                return false;
            m_itemStack.push_back(item);
            skipBlanks();
            if (m_at == m_end)
                return failed(Problem::Syntax);
            const char c = *m_at++;
            if (c == ']') {
                moveStretch(m_itemStack, mark, m_document->m_items, out);
                return true;
            }
            if (c != ',')
                return failed(Problem::Syntax);
        }
    }

    // Whether `key` is among the keys of the object read from `mark` on the member stack. A
    // plan file's objects hold a few keys, and a look through them beats hashing; a long
    // object gets a set, so that no text makes this quadratic.
    bool isRepeated(std::size_t mark, std::unordered_set<std::string_view>& keys,
                    QByteArrayView key) const {
        constexpr std::size_t lookThrough = 16;
        const auto viewOf = [](QByteArrayView k) {
            return std::string_view(k.data(), std::size_t(k.size()));
        };
        if (m_memberStack.size() - mark < lookThrough) {
            for (std::size_t i = mark; i < m_memberStack.size(); ++i) {
                if (m_memberStack[i].key() == key)
                    return true;
            }
            return false;
        }
        if (keys.empty()) {
            for (std::size_t i = mark; i < m_memberStack.size(); ++i)
                keys.insert(viewOf(m_memberStack[i].key()));
        }
        return !keys.insert(viewOf(key)).second;
    }

    bool object(Value& out, int depth) {
        if (depth > MaxDepth)
            return failed(Problem::TooDeep);
        std::unordered_set<std::string_view> keys;
        ++m_at;
        skipBlanks();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            return true;
        }
        const std::size_t mark = m_memberStack.size();
        while (true) {
            skipBlanks();
            if (m_at == m_end || *m_at != '"')
                return failed(Problem::Syntax);
            Member member;
            member.line = FileLine(m_line);
            QByteArrayView key;
            if (!string(key))
                return false;
            member.setKey(key);
            if (isRepeated(mark, keys, key))
                return failed(Problem::DuplicateKey, key.toByteArray());
            skipBlanks();
            if (m_at == m_end || *m_at != ':')
                return failed(Problem::Syntax);
            ++m_at;
            if (!value(member.value, depth))
                return false;
            m_memberStack.push_back(member);
            skipBlanks();
            if (m_at == m_end)
                return failed(Problem::Syntax);
            const char c = *m_at++;
            if (c == '}') {
                moveStretch(m_memberStack, mark, m_document->m_members, out);
                return true;
            }
            if (c != ',')
                return failed(Problem::Syntax);
        }
    }

    const char* m_at;
    const char* m_end;
    int m_line = 1;
    Document* m_document = nullptr;
    Refusal m_refusal;
    std::size_t m_values = 0;
    std::vector<Value> m_itemStack;
    std::vector<Member> m_memberStack;
};

ip::Outcome<Document, Refusal> parse(QByteArrayView text) {
    return Parser(text).run();
}

} // namespace planning::json

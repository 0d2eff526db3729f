/*
 * Builds the JSON of a plan file by hand in one byte buffer, the recipe first and then the entries
 * that differ from it. The small helpers append to that shared buffer, and the two loops over
 * lists pass it to the sink and empty it between items once it grows past 65536 bytes. So no code
 * may remember a position in the buffer from one item to the next. planFileBytes runs the same
 * writer into a sink that collects in memory, then flushes it.
 */
#include "planning/planfilewriter.h"

#include "ip/addresstext.h"
#include "ip/asciinumbers.h"
#include "planning/planfileentry.h"
#include "planning/planfileformat.h"

#include <algorithm>

namespace planning {

namespace {

// JSON's largest integer every reader keeps exact: 2^53 - 1.
const ip::Count largestExactNumber = ip::Count((quint64(1) << 53) - 1);

// Appends `text` as a quoted JSON string. Text with a quote, a backslash, a control character or
// anything outside ASCII takes the second path, where the bytes of UTF-8 sequences pass through
// unescaped.
void appendString(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    // Plain ASCII, the usual name, goes as it is without a UTF-8 copy first.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('"') &&
               c != QLatin1Char('\\');
    });
    if (plain) {
        const qsizetype at = out.size();
        // The buffer grows once and is filled through a pointer. The check above keeps every
        // character below 0x7F, so narrowing it to char loses nothing.
        out.resize(at + text.size());
        char* p = out.data() + at;
        for (const QChar c : text)
            *p++ = char(c.unicode());
        out += '"';
        return;
    }
    for (const char c : text.toUtf8()) {
        // Compared as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative
        // and wrongly count as below 0x20.
        const uchar u = uchar(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// "network/prefix" as blockText writes it.
void appendBlock(QByteArray& out, const ip::Block& block) {
    // The 8 bytes beyond the address leave room for the slash and a prefix of up to three digits.
    char text[ip::MaxAddressBytes + 8];
    int n = ip::writeAddress(block.network(), text);
    text[n++] = '/';
    n += ip::writeDecimal(quint64(block.prefix().bits()), text + n);
    out += '"';
    out.append(text, n);
    out += '"';
}

// Larger counts go in quotes, because a reader that keeps numbers as doubles would round them:
// 9007199254740993 would come back as 9007199254740992.
void appendCount(QByteArray& out, ip::Count count) {
    char digits[ip::MaxCountBytes];
    const int n = ip::writeCount(count, digits);
    const bool quoted = count > largestExactNumber;
    if (quoted)
        out += '"';
    out.append(digits, n);
    if (quoted)
        out += '"';
}

// The key is not escaped, so it must hold no quote, backslash or control character.
void appendKey(QByteArray& out, const char* key) {
    out += '"';
    out += key;
    out += "\": ";
}

// `"key": value` members of one line, joined by ", ".
class Line {
public:
    // The opening brace is written here but the closing one waits for end(); there is no
    // destructor to add it, so a Line without end() leaves broken JSON.
    explicit Line(QByteArray& out) : m_out(out) { m_out += '{'; }
    // Returns the buffer so that the value can be appended straight after the key. One value must
    // follow before the next call, which starts with the comma.
    QByteArray& key(const char* key) {
        if (m_any)
            m_out += ", ";
        m_any = true;
        appendKey(m_out, key);
        return m_out;
    }
    void end() { m_out += '}'; }

private:
    QByteArray& m_out;
    bool m_any = false;
};

// An array of one-line items: "[]" when empty, else each item on a line of its own.
template <class Items, class Write>
void appendList(QByteArray& out, ByteSink& sink, const Items& items, Write write) {
    if (items.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += ",\n";
        first = false;
        out += "    ";
        write(item);
        // Long lists go out as they are made.
        if (out.size() > (1 << 16)) {
            // Emptying the buffer here is harmless to `write`, which appends to the same object
            // and keeps no offsets. `out` must therefore be the buffer `write` uses, or items
            // would be sent out of order.
            sink.write(out);
            out.clear();
        }
    }
    out += "\n  ]";
}

} // namespace

void writePlanFile(const AddressPlan& plan, ByteSink& sink) {
    const PlanRecipe& recipe = plan.recipe();
    QByteArray out;
    out += "{\n  \"format\": \"";
    out += planfile::Format;
    out += "\",\n  \"version\": ";
    out += QByteArray::number(planfile::Version);
    out += ",\n  ";
    appendKey(out, "block");
    appendBlock(out, recipe.block);
    out += ",\n  ";
    appendKey(out, "way");
    // The name serves twice: as the value of "way", and as the key under which that way's own
    // figure or list follows.
    const char* way = planfile::wayName(recipe.request.mode);
    out += '"';
    out += way;
    out += "\",\n  ";
    appendKey(out, way);
    switch (recipe.request.mode) {
    case PlanMode::Count:
    case PlanMode::Hosts:
        appendCount(out, recipe.request.amount);
        break;
    case PlanMode::Prefix:
        out += QByteArray::number(recipe.request.prefix.bits());
        break;
    case PlanMode::Needs:
        appendList(out, sink, recipe.request.needs, [&](const Need& need) {
            Line line(out);
            if (!need.name.isEmpty())
                appendString(line.key("name"), need.name);
            appendCount(line.key("hosts"), need.hosts);
            line.end();
        });
        break;
    }
    out += ",\n  ";
    appendKey(out, "growth");
    out += QByteArray::number(recipe.sizing.growth.percent());
    out += ",\n  ";
    appendKey(out, "nibble");
    out += recipe.sizing.nibble ? "true" : "false";
    out += ",\n  ";
    appendKey(out, "existing");
    appendList(out, sink, recipe.existing, [&](const ExistingSubnet& subnet) {
        Line line(out);
        if (!subnet.name.isEmpty())
            appendString(line.key("name"), subnet.name);
        appendBlock(line.key("block"), subnet.block);
        line.end();
    });
    out += ",\n  ";
    appendKey(out, "entries");
    // Written as they are worked out: a long list needs no list of its own.
    bool none = true;
    forEachEntryBeyondRecipe(plan, [&](const PlanFileEntry& entry) {
        // Whether there are entries is not known until the first one arrives, so that one opens
        // the bracket and later ones start with a comma. If none came, the code after the loop
        // writes "[]" instead.
        out += none ? "[\n    " : ",\n    ";
        none = false;
        Line line(out);
        appendBlock(line.key("block"), entry.block);
        QByteArray& kind = line.key("kind");
        kind += '"';
        kind += planfile::kindName(entry.kind);
        kind += '"';
        // Keys with nothing to say are left out of the line rather than written as empty or null.
        if (entry.split)
            line.key("split") += QByteArray::number(entry.split->bits());
        if (!entry.name.isEmpty())
            appendString(line.key("name"), entry.name);
        if (!entry.note.isEmpty())
            appendString(line.key("note"), entry.note);
        if (entry.neededHosts)
            appendCount(line.key("hosts"), *entry.neededHosts);
        line.end();
        if (out.size() > (1 << 16)) {
            sink.write(out);
            out.clear();
        }
    });
    out += none ? "[]" : "\n  ]";
    out += "\n}\n";
    // Hands over what is left since the last chunk. The sink is not flushed here; that is up to
    // the caller.
    sink.write(out);
}

namespace {

// Appends what it is given to a byte array it refers to but does not own, so the array must
// outlive it. Delivery always reports success.
class ByteArraySink : public ByteSink {
public:
    explicit ByteArraySink(QByteArray& bytes) : ByteSink(qint64(1) << 16), m_bytes(bytes) {}

protected:
    bool deliver(const char* data, qint64 n) override {
        m_bytes.append(data, n);
        return true;
    }

private:
    QByteArray& m_bytes;
};

} // namespace

QByteArray planFileBytes(const AddressPlan& plan) {
    QByteArray bytes;
    ByteArraySink sink(bytes);
    writePlanFile(plan, sink);
    // The sink may still hold the end of the file, which would be missing from `bytes` without
    // this.
    sink.flush();
    return bytes;
}

} // namespace planning

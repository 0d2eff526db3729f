#include "planning/planfilewriter.h"

#include "ip/addresstext.h"
#include "planning/planfileentry.h"
#include "planning/planfileformat.h"

namespace planning {

namespace {

// JSON's largest integer every reader keeps exact: 2^53 - 1.
const ip::Count largestExactNumber = ip::Count((quint64(1) << 53) - 1);

void appendString(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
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

void appendKey(QByteArray& out, const char* key) {
    out += '"';
    out += key;
    out += "\": ";
}

// `"key": value` members of one line, joined by ", ".
class Line {
public:
    explicit Line(QByteArray& out) : m_out(out) { m_out += '{'; }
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
    appendString(out, ip::blockText(recipe.block));
    out += ",\n  ";
    appendKey(out, "way");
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
        appendString(line.key("block"), ip::blockText(subnet.block));
        line.end();
    });
    out += ",\n  ";
    appendKey(out, "entries");
    appendList(out, sink, entriesBeyondRecipe(plan), [&](const PlanFileEntry& entry) {
        Line line(out);
        appendString(line.key("block"), ip::blockText(entry.block));
        appendString(line.key("kind"), QString::fromLatin1(planfile::kindName(entry.kind)));
        if (entry.split)
            line.key("split") += QByteArray::number(entry.split->bits());
        if (!entry.name.isEmpty())
            appendString(line.key("name"), entry.name);
        if (!entry.note.isEmpty())
            appendString(line.key("note"), entry.note);
        if (entry.neededHosts)
            appendCount(line.key("hosts"), *entry.neededHosts);
        line.end();
    });
    out += "\n}\n";
    sink.write(out);
}

namespace {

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
    sink.flush();
    return bytes;
}

} // namespace planning

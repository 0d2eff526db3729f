/*
 * Writes the results of set operations as text, CSV or JSON straight into the output sink's
 * buffer. The small put functions each write at a pointer and return the place just past what they
 * wrote, so a record is a chain of such calls. For lists, RecordLines supplies what surrounds the
 * records: begin() hands out the place to write, and end() reports to the sink how far the record
 * reached. A supernet is a single record and bypasses that class.
 */
#include "cli/setrecords.h"

#include "cli/jsontext.h"
#include "cli/textput.h"

#include "ip/addresstext.h"
#include "ip/asciinumbers.h"
#include "ip/resultlines.h"

#include <cstring>

namespace cli {

namespace {

using ip::Address;
using ip::Block;
using ip::Count;

// Like the other put functions, this checks no bounds: the caller must have room for the whole
// record.
char* putAddress(char* p, Address address) {
    return p + ip::writeAddress(address, p);
}

// The cast to unsigned means value must not be negative.
char* putNumber(char* p, int value) {
    return p + ip::writeDecimal(quint64(value), p);
}

char* putCount(char* p, Count count, bool json) {
    // In JSON a count above largestJsonNumber is written as a string, so that readers holding
    // numbers as doubles do not round it. CSV counts are never quoted.
    const bool quoted = json && count > Count(largestJsonNumber);
    if (quoted)
        *p++ = '"';
    p += ip::writeCount(count, p);
    if (quoted)
        *p++ = '"';
    return p;
}

char* putJsonAddress(char* p, const char* key, Address address) {
    p = putText(p, key);
    *p++ = '"';
    p = putAddress(p, address);
    *p++ = '"';
    return p;
}

// A block's record (not for Text): network, prefix, first, last, addresses.
char* putBlockRecord(char* p, const Block& block, bool json) {
    if (!json) {
        p = putAddress(p, block.network());
        *p++ = ',';
        p = putNumber(p, block.prefix().bits());
        *p++ = ',';
        p = putAddress(p, block.network());
        *p++ = ',';
        p = putAddress(p, block.last());
        *p++ = ',';
        return putCount(p, block.size(), false);
    }
    // The JSON object is left open so that writeSupernet() can add a field; each caller must write
    // the closing brace.
    p = putJsonAddress(p, "{\"network\": ", block.network());
    p = putText(p, ", \"prefix\": ");
    p = putNumber(p, block.prefix().bits());
    p = putJsonAddress(p, ", \"first\": ", block.network());
    p = putJsonAddress(p, ", \"last\": ", block.last());
    p = putText(p, ", \"addresses\": ");
    return putCount(p, block.size(), true);
}

char* putRangeRecord(char* p, Address first, Address last, OutputKind output) {
    const Count size = Count::fromUint128(last.bits() - first.bits()) + Count(1);
    if (output == OutputKind::Json) {
        p = putJsonAddress(p, "{\"first\": ", first);
        p = putJsonAddress(p, ", \"last\": ", last);
        p = putText(p, ", \"addresses\": ");
        return putText(putCount(p, size, true), "}");
    }
    if (output == OutputKind::Text)
        return p + ip::writeRangeLine(first, last, p);
    p = putAddress(p, first);
    *p++ = ',';
    p = putAddress(p, last);
    *p++ = ',';
    return putCount(p, size, false);
}

// Writes the records one a line: the CSV header or the JSON array around them.
class RecordLines {
public:
    // The opening goes out at construction, so an empty result still has its CSV header or JSON
    // bracket.
    RecordLines(OutputKind output, const char* csvHeader, planning::ByteSink& out)
        : m_output(output), m_out(out) {
        if (output == OutputKind::Csv)
            out.write(csvHeader, qint64(std::strlen(csvHeader)));
        else if (output == OutputKind::Json)
            out.write("[", 1);
    }
    RecordLines(const RecordLines&) = delete;
    RecordLines& operator=(const RecordLines&) = delete;

    // Ends the JSON array.
    void close() {
        // Without records the array closes on the same line, giving "[]"; otherwise the bracket
        // gets a line of its own.
        if (m_output == OutputKind::Json)
            m_out.write(m_any ? "\n]\n" : "]\n", m_any ? 3 : 2);
    }

    // Where the next record goes; false once the output wants no more.
    bool begin(char** p) {
        if (m_out.stopped())
            return false;
        *p = m_out.position();
        // Taken before the separator is written, so that end() counts the separator as part of the
        // record.
        m_start = *p;
        if (m_output == OutputKind::Json)
            *p = putText(*p, m_any ? ",\n  " : "\n  ");
        m_any = true;
        return true;
    }
    void end(char* p) {
        // JSON records get no newline here, since the next begin() or close() writes it, after a
        // comma where one is due.
        if (m_output != OutputKind::Json)
            *p++ = '\n';
        m_out.advance(p - m_start);
    }

private:
    OutputKind m_output;
    planning::ByteSink& m_out;
    char* m_start = nullptr;
    bool m_any = false;
};

const char* const blockHeader = "network,prefix,first,last,addresses\n";

} // namespace

void writeBlocks(const ip::BlockList& blocks, OutputKind output, planning::ByteSink& out) {
    RecordLines lines(output, blockHeader, out);
    blocks.forEach([&](const Block& block) {
        char* p = nullptr;
        // Once the sink has stopped, no further record is made.
        if (!lines.begin(&p))
            return false;
        if (output == OutputKind::Text) {
            p += ip::writeBlockLine(block, p);
        } else {
            p = putBlockRecord(p, block, output == OutputKind::Json);
            if (output == OutputKind::Json)
                *p++ = '}';
        }
        lines.end(p);
        return true;
    });
    lines.close();
}

void writeRanges(const ip::RangeSet& ranges, OutputKind output, planning::ByteSink& out) {
    RecordLines lines(output, "first,last,addresses\n", out);
    const auto writeAll = [&](const auto& spans, ip::AddressFamily family) {
        for (const auto& span : spans) {
            char* p = nullptr;
            // This leaves only the current family's loop; the call for IPv6 still runs and asks
            // begin() for itself.
            if (!lines.begin(&p))
                return;
            p = putRangeRecord(p, Address(family, span.first), Address(family, span.last), output);
            lines.end(p);
        }
    };
    writeAll(ranges.ipv4Spans(), ip::AddressFamily::V4);
    writeAll(ranges.ipv6Spans(), ip::AddressFamily::V6);
    lines.close();
}

void writeSupernet(const ip::Supernet& supernet, OutputKind output, planning::ByteSink& out) {
    // Everything, CSV header included, is built in one piece and reported by a single advance(),
    // so it must fit the room at position().
    char* const start = out.position();
    char* p = start;
    switch (output) {
    case OutputKind::Json:
        // JSON gives one object, not an array, and is the only form that carries the uncovered
        // count.
        p = putBlockRecord(p, supernet.block, true);
        p = putText(p, ", \"uncovered\": ");
        p = putText(putCount(p, supernet.uncovered, true), "}");
        break;
    case OutputKind::Csv:
        p = putText(p, blockHeader);
        p = putBlockRecord(p, supernet.block, false);
        break;
    default:
        p += ip::writeBlockLine(supernet.block, p);
        break;
    }
    *p++ = '\n';
    out.advance(p - start);
}

} // namespace cli

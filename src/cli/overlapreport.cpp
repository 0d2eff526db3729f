/*
 * Writes each overlap as a pair of items, in the order given, as text, CSV or JSON. Each pair is
 * formatted in the sink's buffer and then counted by advance(). Items are looked up by the two
 * indexes an overlap holds, so the overlaps must belong to the same items.
 */
#include "cli/overlapreport.h"

#include "cli/textput.h"

#include "ip/resultlines.h"

#include <cstring>

namespace cli {

namespace {

// Turns the length that writeItemLine() returns into an end pointer, so that calls nest with
// putText().
char* putItem(char* p, const ip::AddressItem& item) {
    return p + ip::writeItemLine(item, p);
}

} // namespace

void writeOverlaps(const ip::AddressItems& items, const std::vector<ip::Overlap>& overlaps,
                   OutputKind output, planning::ByteSink& out) {
    const bool json = output == OutputKind::Json;
    if (output == OutputKind::Csv)
        out.write(QByteArrayLiteral("item,earlier\n"));
    else if (json)
        out.write("[", 1);
    bool first = true;
    for (const ip::Overlap& overlap : overlaps) {
        if (out.stopped())
            return;
        char* const start = out.position();
        char* p = start;
        const ip::AddressItem item = items.item(overlap.itemIndex());
        const ip::AddressItem earlier = items.item(overlap.earlierIndex());
        if (json) {
            p = putText(p, first ? "\n  {\"item\": \"" : ",\n  {\"item\": \"");
            p = putText(putItem(p, item), "\", \"earlier\": \"");
            p = putText(putItem(p, earlier), "\"}");
        } else if (output == OutputKind::Csv) {
            p = putItem(p, item);
            *p++ = ',';
            p = putItem(p, earlier);
            *p++ = '\n';
        } else {
            p += ip::writeOverlapLine(item, earlier, p);
            *p++ = '\n';
        }
        first = false;
        out.advance(p - start);
    }
    // With no overlaps `first` is still true and the array closes as "[]"; otherwise the bracket
    // gets its own line. 2 and 3 are the lengths of the two literals.
    if (json)
        out.write(first ? "]\n" : "\n]\n", first ? 2 : 3);
}

} // namespace cli

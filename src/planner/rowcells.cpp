/*
 * Formats a subnet row as ten cells, either joined by a separator in a caller's buffer or one at a
 * time as strings. The writers move an end pointer forward and check no bounds, so the buffer must
 * have rowCellsRoom() bytes for that same row. Both forms use the same conditions to leave a cell
 * empty and follow the column order of csvHeader(), so a change of columns has to be made in all
 * three.
 */
#include "planner/rowcells.h"

#include "planning/addresstext.h"
#include "planning/asciinumbers.h"

#include <cstring>

namespace planner {

namespace {

using planning::RowKind;
using planning::SubnetRow;

// Addresses and counts: at most 4 + 2 of each; prefix and separators.
constexpr qsizetype fixedRoom = 6 * planning::MaxAddressBytes + 3 * planning::MaxCountBytes + 16;

// Testing single bytes is enough for UTF-8: the bytes of a character outside ASCII are all 0x80 or
// above and never equal one of these four.
bool needsQuotes(const QByteArray& name) {
    for (char c : name) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

char* writeName(const QString& name, char* out) {
    const QByteArray bytes = name.toUtf8();
    if (!needsQuotes(bytes)) {
        std::memcpy(out, bytes.constData(), size_t(bytes.size()));
        return out + bytes.size();
    }
    *out++ = '"';
    for (char c : bytes) {
        // A quote inside the name is doubled: a"b becomes "a""b", six bytes for three.
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

} // namespace

QByteArray csvHeader() {
    return QByteArrayLiteral(
        "number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts");
}

// The name's length is the only part that varies: five units add 6 * 5 + 2 = 32 bytes, the 2 being
// the enclosing quotes. The fixed part must grow with any cell added to writeRowCells.
qsizetype rowCellsRoom(const SubnetRow& row) {
    // A UTF-16 unit takes at most three bytes of UTF-8, twice that with every one quoted.
    return fixedRoom + 6 * row.name.size() + 2;
}

char* writeRowCells(const SubnetRow& row, char separator, char* out) {
    // Only the values depend on conditions, never the separators: nine are written for every row,
    // so a missing value leaves an empty cell and the later ones keep their columns.
    const bool numbered = row.kind != RowKind::Free;
    if (numbered)
        out += planning::writeCount(row.number.number(), out);
    *out++ = separator;
    if (row.kind == RowKind::Allocated)
        out = writeName(row.name, out);
    *out++ = separator;
    if (row.neededHosts)
        out += planning::writeCount(*row.neededHosts, out);
    *out++ = separator;
    out += planning::writeAddress(row.block.network(), out);
    *out++ = separator;
    out += planning::writeDecimal(quint64(row.block.prefix().bits()), out);
    *out++ = separator;
    if (row.mask)
        out += planning::writeAddress(*row.mask, out);
    *out++ = separator;
    out += planning::writeAddress(row.hosts.first, out);
    *out++ = separator;
    out += planning::writeAddress(row.hosts.last, out);
    *out++ = separator;
    if (row.hosts.broadcast)
        out += planning::writeAddress(*row.hosts.broadcast, out);
    *out++ = separator;
    out += planning::writeCount(row.hosts.count, out);
    // No zero byte is added; the length is this pointer less the one passed in.
    return out;
}

// Columns run from 0 to 9, and any other number gives an empty string. The name comes back without
// the quotes writeRowCells may put around it.
QString rowCell(const SubnetRow& row, int column) {
    switch (column) {
    case 0:
        return row.kind == RowKind::Free ? QString() : planning::countText(row.number.number());
    case 1:
        return row.kind == RowKind::Allocated ? row.name : QString();
    case 2:
        return row.neededHosts ? planning::countText(*row.neededHosts) : QString();
    case 3:
        return planning::addressText(row.block.network());
    case 4:
        return QString::number(row.block.prefix().bits());
    case 5:
        return row.mask ? planning::addressText(*row.mask) : QString();
    case 6:
        return planning::addressText(row.hosts.first);
    case 7:
        return planning::addressText(row.hosts.last);
    case 8:
        return row.hosts.broadcast ? planning::addressText(*row.hosts.broadcast) : QString();
    case 9:
        return planning::countText(row.hosts.count);
    }
    return QString();
}

} // namespace planner

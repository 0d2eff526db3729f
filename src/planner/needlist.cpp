/*
 * Keeps the cells' characters in one growing text and edits the row records that point into it. A
 * partial replacement appends its characters at the end and leaves those of the removed rows
 * behind. m_live counts the characters still in use, which lets replace() tell when compact() is
 * worth its cost; until then the rows that stay keep their offsets.
 */
#include "planner/needlist.h"

namespace planner {

bool NeedList::rowIsBlank(int row) const {
    return name(row).trimmed().isEmpty() && hosts(row).trimmed().isEmpty();
}

void NeedList::append(QStringView name, QStringView hosts) {
    // The two cells lie side by side, as cell() looks for the second at start + nameLength.
    m_rows.push_back({m_text.size(), name.size(), hosts.size()});
    m_text.append(name);
    m_text.append(hosts);
    m_live += name.size() + hosts.size();
}

void NeedList::reserve(int rows, qsizetype characters) {
    m_rows.reserve(size_t(rows));
    m_text.reserve(characters);
}

NeedList NeedList::slice(int first, int count) const {
    NeedList part;
    qsizetype characters = 0;
    for (int row = first; row < first + count; ++row)
        characters += m_rows[size_t(row)].nameLength + m_rows[size_t(row)].hostsLength;
    part.reserve(count, characters);
    for (int row = first; row < first + count; ++row)
        part.append(name(row), hosts(row));
    return part;
}

std::vector<NeedList> NeedList::replace(std::vector<NeedReplacement> replacements) {
    std::vector<NeedList> removed;
    if (replacements.empty())
        return removed;
    if (replacements.size() == 1 && replacements.front().first == 0 &&
        replacements.front().removed == size()) {
        removed.push_back(std::move(*this));
        *this = std::move(replacements.front().inserted);
        return removed;
    }
    std::vector<Row> rows;
    size_t total = m_rows.size();
    for (const NeedReplacement& r : replacements)
        total = total - size_t(r.removed) + size_t(r.inserted.size());
    rows.reserve(total);
    // The first old row not yet carried over: replacing 1 row at row 2 copies rows 0 and 1, adds
    // the new ones and sets this to 3.
    size_t at = 0;
    for (const NeedReplacement& r : replacements) {
        rows.insert(rows.end(), m_rows.begin() + qsizetype(at), m_rows.begin() + r.first);
        // slice() reads m_rows, which keeps its old numbering until the loop is over.
        removed.push_back(slice(r.first, r.removed));
        m_live -= removed.back().m_live;
        // The new rows' characters go after the text there is.
        const qsizetype base = m_text.size();
        m_text.append(r.inserted.m_text);
        // The inserted text was appended whole, so a row that starts at 5 in its own list starts
        // at base + 5 here.
        for (const Row& row : r.inserted.m_rows)
            rows.push_back({base + row.start, row.nameLength, row.hostsLength});
        m_live += r.inserted.m_live;
        at = size_t(r.first + r.removed);
    }
    rows.insert(rows.end(), m_rows.begin() + qsizetype(at), m_rows.end());
    m_rows = std::move(rows);
    // The characters of rows gone, and of inserted lists' own waste, are let go once they are
    // as many as those in use.
    if (m_text.size() > 2 * m_live + 4096)
        compact();
    return removed;
}

void NeedList::compact() {
    QString text;
    text.reserve(m_live);
    for (Row& row : m_rows) {
        const qsizetype start = text.size();
        text.append(QStringView(m_text).mid(row.start, row.nameLength + row.hostsLength));
        row.start = start;
    }
    m_text = std::move(text);
}

} // namespace planner

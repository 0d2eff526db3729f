/*
 * Keeps a plan's existing and allocated blocks in an unsorted list and works the free rows out
 * anew whenever rows are asked for. An edit finds its 1-based row in such a snapshot and makes its
 * checks before touching the list, so a refused edit leaves the model as it was. Snapshot
 * positions are not list positions, hence the lookups by block. Model and plan rows share one
 * formatter, so their texts compare line by line.
 */
#include "planmodel.h"

#include "ip/addresstext.h"

#include <algorithm>

using namespace planning;

namespace planmodel {

namespace {

const char* kindText(EntryKind kind) {
    switch (kind) {
    case EntryKind::Existing:
        return "existing";
    case EntryKind::Free:
        return "free";
    case EntryKind::Allocated:
        break;
    }
    return "allocated";
}

QString rowText(EntryKind kind, quint64 ordinal, const ip::Block& block, const QString& name,
                const QString& note, const std::optional<ip::Count>& hosts) {
    // Names and notes go in with one multi-argument call, so a "%4" inside a name stays as typed.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(QLatin1String(kindText(kind)))
        .arg(ordinal)
        .arg(ip::blockText(block), name, note, hosts ? ip::countText(*hosts) : QString());
}

bool overlaps(const ip::Block& a, const ip::Block& b) {
    return !(a.last() < b.network()) && !(b.last() < a.network());
}

EditRefusal refusal(EditProblem problem, quint64 row) {
    return EditRefusal{problem, RowNumber(row)};
}

} // namespace

Model::Model(const AddressPlan& plan) : m_block(plan.block()) {
    for (RowNumber k; plan.contains(k); ++k) {
        const PlanRow row = plan.row(k);
        if (row.kind != EntryKind::Free)
            m_entries.push_back(
                {row.kind, row.cells.block, row.cells.name, row.note, row.cells.neededHosts});
    }
}

void Model::freeIn(const ip::Block& block, std::vector<Entry>& out) const {
    bool touched = false;
    for (const Entry& entry : m_entries) {
        if (overlaps(entry.block, block)) {
            // Blocks are aligned, so two that overlap nest: an entry with an equal or shorter
            // prefix covers this block whole.
            if (entry.block.prefix() <= block.prefix())
                return; // all of it is the entry's
            touched = true;
        }
    }
    if (!touched) {
        out.push_back({EntryKind::Free, block, {}, {}, {}});
        return;
    }
    // A single address never gets here, as an entry touching it covers it, so halving stays within
    // the address width. With one /26 at the start of a /24, the output is the second /26, then
    // the upper /25.
    const ip::PrefixLength half(block.prefix().bits() + 1);
    freeIn(block.subnet(half, 0), out);
    freeIn(block.subnet(half, 1), out);
}

std::vector<Entry> Model::rows() const {
    std::vector<Entry> out = m_entries;
    freeIn(m_block, out);
    // Free rows were appended after the entries; start addresses are enough to order them all
    // while entries stay disjoint.
    std::sort(out.begin(), out.end(),
              [](const Entry& a, const Entry& b) { return a.block.network() < b.block.network(); });
    return out;
}

QStringList Model::rowTexts() const {
    QStringList out;
    // Counters run per kind, indexed by enum value and starting at 1, unlike the row numbers that
    // edits take.
    quint64 ordinals[3] = {0, 0, 0};
    for (const Entry& row : rows()) {
        out << rowText(row.kind, ++ordinals[int(row.kind)], row.block, row.name, row.note,
                       row.hosts);
    }
    return out;
}

std::optional<std::size_t> Model::entryOf(const ip::Block& block) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].block == block)
            return i;
    }
    return std::nullopt;
}

void Model::removeEntry(const ip::Block& block) {
    // A free block has no entry and is passed over; split and join rely on this.
    if (const std::optional<std::size_t> i = entryOf(block))
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(*i));
}

void Model::addEntry(Entry entry) {
    m_entries.push_back(std::move(entry));
}

std::optional<EditRefusal> Model::split(quint64 row, int bits, bool& changed) {
    changed = false;
    const std::vector<Entry> all = rows();
    if (row < 1 || row > all.size())
        return refusal(EditProblem::NoSuchRow, row);
    const Entry& target = all[row - 1];
    if (target.kind == EntryKind::Existing)
        return refusal(EditProblem::ExistingKept, row);
    if (bits < 1)
        return refusal(EditProblem::NoParts, row);
    if (bits > target.block.hostBits())
        return refusal(EditProblem::PartsBeyondWidth, row);
    removeEntry(target.block);
    const ip::PrefixLength part(target.block.prefix().bits() + bits);
    // With bits 2 a /24 becomes four /26 entries; the old name, note and host count are dropped.
    for (quint64 i = 0; i < (quint64(1) << bits); ++i)
        addEntry({EntryKind::Allocated, target.block.subnet(part, i), {}, {}, {}});
    changed = true;
    return std::nullopt;
}

std::optional<EditRefusal> Model::join(quint64 first, quint64 last, bool& changed) {
    changed = false;
    if (last < first)
        std::swap(first, last);
    const std::vector<Entry> all = rows();
    if (first < 1 || first > all.size())
        return refusal(EditProblem::NoSuchRow, first);
    if (last > all.size())
        return refusal(EditProblem::NoSuchRow, last);
    if (first == last)
        return refusal(EditProblem::OneRowOnly, first);
    for (quint64 k = first; k <= last; ++k) {
        if (all[k - 1].kind == EntryKind::Existing)
            return refusal(EditProblem::ExistingKept, k);
    }
    // The smallest aligned block holding the first row that reaches the last one.
    ip::Block joined = all[first - 1].block;
    while (joined.last() < all[last - 1].block.last() && joined.prefix().bits() > 0)
        joined =
            ip::Block::containing(joined.network(), ip::PrefixLength(joined.prefix().bits() - 1));
    // Rows leave no gaps, so matching both ends is enough. Rows .0/26 and .64/26 give a /25;
    // .64/26 and .128/26 grow to the /24 at .0, which starts before the first row, and are
    // refused.
    if (joined.network() != all[first - 1].block.network() ||
        joined.last() != all[last - 1].block.last())
        return refusal(EditProblem::NotOneBlock, first);
    Entry entry{EntryKind::Allocated, joined, {}, {}, {}};
    for (quint64 k = first; k <= last; ++k) {
        // The first row with any detail supplies all three fields; details of later rows are lost,
        // not merged.
        if (all[k - 1].hasDetails()) {
            entry.name = all[k - 1].name;
            entry.note = all[k - 1].note;
            entry.hosts = all[k - 1].hosts;
            break;
        }
    }
    for (quint64 k = first; k <= last; ++k)
        removeEntry(all[k - 1].block);
    addEntry(entry);
    changed = true;
    return std::nullopt;
}

std::optional<EditRefusal> Model::rename(quint64 row, const QString& name, bool& changed) {
    changed = false;
    const std::vector<Entry> all = rows();
    if (row < 1 || row > all.size())
        return refusal(EditProblem::NoSuchRow, row);
    const Entry& target = all[row - 1];
    // An empty name on a free row ends here too, so it allocates nothing.
    if (target.name == name)
        return std::nullopt;
    // Naming a free row allocates it. Any other row came from m_entries, so the lookup below finds
    // it.
    if (target.kind == EntryKind::Free)
        addEntry({EntryKind::Allocated, target.block, name, {}, {}});
    else
        m_entries[*entryOf(target.block)].name = name;
    changed = true;
    return std::nullopt;
}

std::optional<EditRefusal> Model::annotate(quint64 row, const QString& note, bool& changed) {
    changed = false;
    const std::vector<Entry> all = rows();
    if (row < 1 || row > all.size())
        return refusal(EditProblem::NoSuchRow, row);
    const Entry& target = all[row - 1];
    // Checked before the comparison, so even an empty note on a free row is refused.
    if (target.kind == EntryKind::Free)
        return refusal(EditProblem::FreeHoldsNoNote, row);
    if (target.note == note)
        return std::nullopt;
    m_entries[*entryOf(target.block)].note = note;
    changed = true;
    return std::nullopt;
}

std::optional<EditRefusal> Model::release(quint64 row, bool& changed) {
    changed = false;
    const std::vector<Entry> all = rows();
    if (row < 1 || row > all.size())
        return refusal(EditProblem::NoSuchRow, row);
    const Entry& target = all[row - 1];
    if (target.kind == EntryKind::Existing)
        return refusal(EditProblem::ExistingKept, row);
    if (target.kind == EntryKind::Free)
        return refusal(EditProblem::AlreadyFree, row);
    // Dropping the entry is enough: the next rows() reports the largest free blocks, so a released
    // /26 beside a free /26 in the same /25 shows as that /25 or larger.
    removeEntry(target.block);
    changed = true;
    return std::nullopt;
}

QStringList planRowTexts(const AddressPlan& plan, int limit) {
    QStringList out;
    for (RowNumber k; plan.contains(k) && out.size() < limit; ++k) {
        const PlanRow row = plan.row(k);
        // The number is the plan's own, not counted here, so a comparison with rowTexts also tests
        // the numbering.
        out << rowText(row.kind, row.cells.number.number().lowUint64(), row.cells.block,
                       row.cells.name, row.note, row.cells.neededHosts);
    }
    return out;
}

} // namespace planmodel

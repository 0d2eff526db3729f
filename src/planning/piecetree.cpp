/*
 * Keeps a plan's pieces, in address order, in a binary tree balanced by random priorities, where
 * each node holds a stretch of a shared array and the sums of its whole subtree. Lookups by row,
 * kind, address or index walk down from the root, adding the sums of what they pass on the left,
 * and scan pieces only inside a stretch. Nodes are immutable: an edit splits the tree, builds
 * nodes for the new pieces and merges, copying the nodes along the cut and sharing the rest with
 * the old tree. Builder makes a tree from pieces added in order and ends with finish().
 */
#include "planning/piecetree.h"

#include "planning/largepages.h"

#include "ip/alignedcover.h"

#include <algorithm>
#include <atomic>

namespace planning {

namespace {

// Heap priorities of new nodes: any well mixed sequence keeps the tree balanced in expectation;
// a counter through splitmix64 is reproducible and safe from several threads.
quint64 nextPriority() {
    // Relaxed order is enough: threads need only different counter values, and no other data is
    // handed over through it.
    static std::atomic<quint64> counter{0};
    quint64 z = counter.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Lets totals() return a reference for an empty tree too, which has no root to hold sums.
const PieceTotals noTotals;

} // namespace

void PieceTotals::add(const PieceTotals& other) {
    pieces += other.pieces;
    detailed += other.detailed;
    for (int k = 0; k < EntryKindCount; ++k) {
        rows[k] += other.rows[k];
        addresses[k] += other.addresses[k];
    }
    neededHosts += other.neededHosts;
}

// Takes back an add, so `other` has to be contained in these sums.
void PieceTotals::subtract(const PieceTotals& other) {
    pieces -= other.pieces;
    detailed -= other.detailed;
    for (int k = 0; k < EntryKindCount; ++k) {
        rows[k] = rows[k] - other.rows[k];
        addresses[k] = addresses[k] - other.addresses[k];
    }
    neededHosts = neededHosts - other.neededHosts;
}

// Pieces that never change once a tree is made of them, with the rows of each gap worked out
// once (they take a walk over its cover; a run's are a shift away). A Builder appends to the
// chunk before any tree can read it; nodes read it by index.
struct PieceTree::Chunk {
    // The two arrays run in parallel: coverRows[i] belongs to pieces[i], and is 0 for a piece that
    // isn't free.
    std::vector<PlanPiece> pieces;
    std::vector<quint16> coverRows;

    void reserve(std::size_t n) {
        pieces.reserve(n);
        coverRows.reserve(n);
        preferLargePages(pieces.data(), pieces.capacity() * sizeof(PlanPiece));
    }
    void append(PlanPiece piece) {
        // The kind and bounds are read before the piece is moved away. A cover of an IPv6 range
        // has at most 254 blocks, so its size fits 16 bits.
        coverRows.push_back(piece.kind == EntryKind::Free
                                ? quint16(ip::alignedCoverSize(piece.first, piece.last))
                                : quint16(0));
        pieces.push_back(std::move(piece));
    }
    ip::Count rows(std::size_t i) const {
        return pieces[i].kind == EntryKind::Free ? ip::Count(coverRows[i]) : pieces[i].rowCount();
    }
};

// Pieces begin to end of a chunk, between the subtrees before and after them.
struct PieceTree::Node {
    // Shared ownership keeps the array alive while any node, of whichever tree, still uses a
    // stretch of it.
    std::shared_ptr<const Chunk> chunk;
    // Indices into the chunk, with begin < end: the address lookups read the first and last piece
    // of a stretch without checking for an empty one.
    std::size_t begin;
    std::size_t end;
    // Never lower than a child's priority; merge relies on this to choose the root from the two
    // tops alone.
    quint64 priority;
    NodePtr left;
    NodePtr right;
    // Over the left subtree, this stretch and the right subtree, so a stretch's own share is what
    // remains after taking off both children.
    PieceTotals totals;

    // `own`, when given, holds the sums of pieces b to e, so that a copy of a node with other
    // children need not add them up again.
    Node(std::shared_ptr<const Chunk> c, std::size_t b, std::size_t e, quint64 p, NodePtr l,
         NodePtr r, const PieceTotals* own = nullptr)
        : chunk(std::move(c)), begin(b), end(e), priority(p), left(std::move(l)),
          right(std::move(r)) {
        if (left)
            totals.add(left->totals);
        if (own != nullptr)
            totals.add(*own);
        for (std::size_t i = b; i < e && own == nullptr; ++i) {
            const PlanPiece& piece = chunk->pieces[i];
            const int kind = int(piece.kind);
            totals.pieces += 1;
            totals.detailed += piece.hasDetails() ? 1 : 0;
            totals.rows[kind] += chunk->rows(i);
            totals.addresses[kind] += piece.addressCount();
            // Hosts count only for allocated pieces that carry a number.
            if (piece.kind == EntryKind::Allocated && piece.neededHosts)
                totals.neededHosts += *piece.neededHosts;
        }
        if (right)
            totals.add(right->totals);
    }

    std::size_t count() const { return end - begin; }
    const PlanPiece& at(std::size_t i) const { return chunk->pieces[begin + i]; }
    ip::Count rowsAt(std::size_t i) const { return chunk->rows(begin + i); }
    std::size_t leftPieces() const { return left ? left->totals.pieces : 0; }

    // This node's stretch with other children, or a part of it.
    NodePtr with(NodePtr l, NodePtr r) const {
        return part(begin, end, std::move(l), std::move(r));
    }
    // Chunk and priority carry over, so no piece is copied and the heap order holds; b and e are
    // positions in the chunk, not in the stretch.
    NodePtr part(std::size_t b, std::size_t e, NodePtr l, NodePtr r) const {
        return std::make_shared<const Node>(chunk, b, e, priority, std::move(l), std::move(r));
    }
};

namespace {

// The rows of `totals`, and of one kind (-1 for all).
ip::Count rowsOf(const PieceTotals& totals, int kind) {
    return kind < 0 ? totals.allRows() : totals.rows[kind];
}

} // namespace

void PieceTree::Builder::add(PlanPiece piece) {
    // The newest piece waits in m_last, outside the chunk, because the next one may still extend
    // it; once appended it is never changed.
    if (m_joinNeighbours && m_last && joinsWith(*m_last, piece)) {
        m_last->last = piece.last;
        return;
    }
    if (m_last)
        take(std::move(*m_last));
    m_last = std::move(piece);
}

void PieceTree::Builder::reserve(std::size_t pieces) {
    // All pieces then share this one chunk, which is still cut into nodes of ChunkPieces each. To
    // have that effect it has to come before the pieces.
    if (!m_chunk)
        m_chunk = std::make_shared<Chunk>();
    m_chunk->reserve(pieces);
    m_reserved = true;
}

void PieceTree::Builder::take(PlanPiece piece) {
    // Unknown in number, the pieces go in arrays of a stretch each: one array grown as they
    // come would be copied as it grows, and take twice its size meanwhile.
    if (!m_chunk) {
        m_chunk = std::make_shared<Chunk>();
        m_chunk->reserve(ChunkPieces);
    }
    m_chunk->append(std::move(piece));
    if (m_chunk->pieces.size() - m_open == ChunkPieces)
        closeStretch();
}

// The open stretch as the next node of a Cartesian tree on fresh priorities, built with its
// rightmost path on a stack; each node is made once its right subtree is known.
void PieceTree::Builder::closeStretch() {
    const std::size_t end = m_chunk ? m_chunk->pieces.size() : 0;
    if (end == m_open)
        return;
    const quint64 priority = nextPriority();
    NodePtr last;
    // Nodes of lower priority leave the path and become the new node's left subtree, each taking
    // the one popped before it as right child. With priorities 5, 3, 8: 8 pops 3, then 5, which
    // gets 3 on its right, and 5 ends up left of 8.
    while (!m_path.empty() && m_path.back().priority < priority) {
        Pending top = std::move(m_path.back());
        m_path.pop_back();
        last = std::make_shared<const Node>(std::move(top.chunk), top.begin, top.end, top.priority,
                                            std::move(top.left), std::move(last));
    }
    m_path.push_back({m_chunk, m_open, end, priority, std::move(last)});
    m_open = end;
    // Without a reservation each stretch has its own chunk. The path entry holds the full one, and
    // the next take() starts another.
    if (!m_reserved) {
        m_chunk.reset();
        m_open = 0;
    }
}

PieceTree PieceTree::Builder::finish() {
    // The held-back piece has to go in before the last stretch is closed.
    if (m_last) {
        take(std::move(*m_last));
        m_last.reset();
    }
    // An edit's few pieces keep no room for more.
    if (m_chunk && m_chunk->pieces.capacity() > m_chunk->pieces.size()) {
        // Moving the arrays here does no harm to nodes already made over this chunk, since they
        // find pieces by index and not by pointer.
        m_chunk->pieces.shrink_to_fit();
        m_chunk->coverRows.shrink_to_fit();
    }
    closeStretch();
    NodePtr root;
    // The path's end is the lowest node on the right edge, so each popped entry takes the tree
    // built so far as its right child: 8, 6, 2 becomes 8 over 6 over 2.
    while (!m_path.empty()) {
        Pending top = std::move(m_path.back());
        m_path.pop_back();
        root = std::make_shared<const Node>(std::move(top.chunk), top.begin, top.end, top.priority,
                                            std::move(top.left), std::move(root));
    }
    // Leaves the builder empty, ready for another tree.
    m_chunk.reset();
    m_open = 0;
    m_reserved = false;
    return PieceTree(std::move(root));
}

PieceTree::PieceTree(std::vector<PlanPiece> pieces) : m_root(build(pieces)) {}

PieceTree::NodePtr PieceTree::build(const std::vector<PlanPiece>& pieces) {
    Builder builder;
    // An empty list makes no node at all, so the result is a null root, which merge passes over.
    builder.reserve(pieces.size());
    for (const PlanPiece& piece : pieces)
        builder.add(piece);
    return builder.finish().m_root;
}

const PieceTotals& PieceTree::totals() const {
    return m_root ? m_root->totals : noTotals;
}

// Needs an index below the number of pieces, as the loop has no other way out. With 10 pieces on
// the left and 4 in the node, index 12 becomes 2, the node's third piece.
const PlanPiece& PieceTree::piece(std::size_t index) const {
    const Node* node = m_root.get();
    while (true) {
        const std::size_t left = node->leftPieces();
        if (index < left) {
            node = node->left.get();
            continue;
        }
        index -= left;
        if (index < node->count())
            return node->at(index);
        index -= node->count();
        node = node->right.get();
    }
}

namespace {

// The descent of findRow and findOfKind: `kind` -1 counts every row.
template <class Node>
PieceTree::Position findCounted(const Node* node, int kind, ip::Uint128 wanted) {
    // Whatever kind is searched for, `piece` and `before` count everything ahead of the hit, in
    // all kinds. `wanted` starts at 0 and has to be below the number of rows counted.
    PieceTree::Position at;
    const ip::Count target = ip::Count::fromUint128(wanted);
    ip::Count passed; // rows counted so far
    while (true) {
        const ip::Count left = node->left ? rowsOf(node->left->totals, kind) : ip::Count();
        if (target < passed + left) {
            node = node->left.get();
            continue;
        }
        const ip::Count right = node->right ? rowsOf(node->right->totals, kind) : ip::Count();
        // Taken from the sums, so a stretch that doesn't hold the target is recognised without
        // scanning it for the wanted kind.
        const ip::Count own = rowsOf(node->totals, kind) - left - right;
        if (node->left) {
            passed += left;
            at.piece += node->left->totals.pieces;
            for (int k = 0; k < EntryKindCount; ++k)
                at.before[k] += node->left->totals.rows[k];
        }
        if (target >= passed + own) {
            passed += own;
            at.piece += node->count();
            for (std::size_t i = 0; i < node->count(); ++i)
                at.before[int(node->at(i).kind)] += node->rowsAt(i);
            node = node->right.get();
            continue;
        }
        // No bound is needed: the tests above have put the target inside this stretch. With 20
        // rows passed, a piece of 5 rows and target 23, the offset is 3.
        for (std::size_t i = 0;; ++i) {
            const PlanPiece& piece = node->at(i);
            const bool counted = kind < 0 || int(piece.kind) == kind;
            if (counted && target < passed + node->rowsAt(i)) {
                at.offset = (target - passed).lowUint128();
                at.found = &piece;
                return at;
            }
            // Pieces of another kind don't move `passed`, yet still count in `piece` and `before`
            // below.
            if (counted)
                passed += node->rowsAt(i);
            at.piece += 1;
            at.before[int(piece.kind)] += node->rowsAt(i);
        }
    }
}

} // namespace

PieceTree::Position PieceTree::findRow(ip::Uint128 row) const {
    return findCounted(m_root.get(), -1, row);
}

PieceTree::Position PieceTree::findOfKind(EntryKind kind, ip::Uint128 ordinal) const {
    return findCounted(m_root.get(), int(kind), ordinal);
}

// Works by address alone and leaves the offset untouched for findAddress to fill in. The address
// has to lie within the pieces, or the descent runs out of nodes.
PieceTree::Position PieceTree::findPiece(ip::Address address) const {
    Position at;
    const Node* node = m_root.get();
    while (true) {
        if (address < node->at(0).first) {
            node = node->left.get();
            continue;
        }
        if (node->left) {
            at.piece += node->left->totals.pieces;
            for (int k = 0; k < EntryKindCount; ++k)
                at.before[k] += node->left->totals.rows[k];
        }
        if (node->at(node->count() - 1).last < address) {
            at.piece += node->count();
            for (std::size_t i = 0; i < node->count(); ++i)
                at.before[int(node->at(i).kind)] += node->rowsAt(i);
            node = node->right.get();
            continue;
        }
        // The stretch's last piece ends at or after the address, so the scan stops inside it.
        for (std::size_t i = 0;; ++i) {
            const PlanPiece& piece = node->at(i);
            if (piece.last < address) {
                at.piece += 1;
                at.before[int(piece.kind)] += node->rowsAt(i);
                continue;
            }
            at.found = &piece;
            return at;
        }
    }
}

PieceTree::Position PieceTree::findAddress(ip::Address address) const {
    Position at = findPiece(address);
    const PlanPiece& piece = *at.found;
    if (piece.kind == EntryKind::Free) {
        // A gap's rows are the blocks of its cover, which differ in size, so the row is found by
        // trying them in order.
        const std::vector<ip::Block> cover = ip::alignedCover(piece.first, piece.last);
        while (!cover[std::size_t(at.offset)].contains(address))
            ++at.offset;
    } else {
        // A run's rows are equal blocks, so dropping the host bits of the distance gives the row:
        // in an IPv4 run of /26, address 130 from its start is in row 130 >> 6 = 2.
        at.offset = ip::shiftedRight(address.bits() - piece.first.bits(),
                                     piece.first.width() - piece.prefix.bits());
    }
    return at;
}

// The same descent as findPiece, summing addresses instead of rows.
std::array<ip::Count, EntryKindCount> PieceTree::addressesBefore(ip::Address address) const {
    std::array<ip::Count, EntryKindCount> before;
    const Node* node = m_root.get();
    while (true) {
        if (address < node->at(0).first) {
            node = node->left.get();
            continue;
        }
        if (node->left) {
            for (int k = 0; k < EntryKindCount; ++k)
                before[std::size_t(k)] += node->left->totals.addresses[k];
        }
        if (node->at(node->count() - 1).last < address) {
            for (std::size_t i = 0; i < node->count(); ++i)
                before[std::size_t(node->at(i).kind)] += node->at(i).addressCount();
            node = node->right.get();
            continue;
        }
        for (std::size_t i = 0;; ++i) {
            const PlanPiece& piece = node->at(i);
            if (piece.last < address) {
                before[std::size_t(piece.kind)] += piece.addressCount();
                continue;
            }
            // The piece holding the address counts only up to it, the address itself left out.
            before[std::size_t(piece.kind)] +=
                ip::Count::fromUint128(address.bits() - piece.first.bits());
            return before;
        }
    }
}

std::size_t PieceTree::detailedBefore(std::size_t index) const {
    std::size_t count = 0;
    const Node* node = m_root.get();
    while (node != nullptr) {
        const std::size_t left = node->leftPieces();
        // At equality the whole left subtree counts and the descent goes on inside it; index 0
        // ends at a null child with nothing added. An index equal to the number of pieces is fine
        // and counts them all.
        if (index <= left) {
            node = node->left.get();
            continue;
        }
        count += node->left ? node->left->totals.detailed : 0;
        index -= left;
        const std::size_t here = std::min(index, node->count());
        for (std::size_t i = 0; i < here; ++i)
            count += node->at(i).hasDetails() ? 1 : 0;
        index -= here;
        node = index > 0 ? node->right.get() : nullptr;
    }
    return count;
}

// The inverse of detailedBefore: `rank` counts pieces with details from 0, and has to be below
// their total.
std::size_t PieceTree::detailedPiece(std::size_t rank) const {
    std::size_t index = 0;
    const Node* node = m_root.get();
    while (true) {
        const std::size_t left = node->left ? node->left->totals.detailed : 0;
        if (rank < left) {
            node = node->left.get();
            continue;
        }
        // Two counts run side by side: `index` grows by all pieces passed, `rank` shrinks by the
        // detailed ones.
        index += node->leftPieces();
        rank -= left;
        for (std::size_t i = 0; i < node->count(); ++i) {
            if (node->at(i).hasDetails()) {
                if (rank == 0)
                    return index + i;
                --rank;
            }
        }
        index += node->count();
        node = node->right.get();
    }
}

// Every piece of `a` has to come before those of `b`, as order is kept by position and not
// compared here. Only nodes along the seam are copied.
PieceTree::NodePtr PieceTree::merge(const NodePtr& a, const NodePtr& b) {
    if (!a)
        return b;
    if (!b)
        return a;
    if (a->priority > b->priority)
        return a->with(a->left, merge(a->right, b));
    return b->with(merge(a, b->left), b->right);
}

// The first `count` pieces go to the first tree, the others to the second; either may be null.
std::pair<PieceTree::NodePtr, PieceTree::NodePtr> PieceTree::split(const NodePtr& node,
                                                                   std::size_t count) {
    if (!node)
        return {nullptr, nullptr};
    if (count == 0)
        return {nullptr, node};
    if (count >= node->totals.pieces)
        return {node, nullptr};
    const std::size_t left = node->leftPieces();
    if (count <= left) {
        // The node itself belongs to the second part, so it is copied with what remains of its
        // left subtree; its right subtree is shared as it is.
        auto [first, rest] = split(node->left, count);
        return {first, node->with(rest, node->right)};
    }
    if (count >= left + node->count()) {
        auto [first, rest] = split(node->right, count - left - node->count());
        return {node->with(node->left, first), rest};
    }
    // Inside the node's stretch: two nodes over its two parts, both at its priority.
    const std::size_t at = node->begin + (count - left);
    return {node->part(node->begin, at, node->left, nullptr),
            node->part(at, node->end, nullptr, node->right)};
}

// Pieces from `from` up to, not including, `to` give way to the new ones. Equal bounds insert, an
// empty list removes, and this tree stays as it was.
PieceTree PieceTree::replaced(std::size_t from, std::size_t to,
                              const std::vector<PlanPiece>& pieces) const {
    auto [before, rest] = split(m_root, from);
    // `rest` starts at piece `from`, hence the difference.
    auto [gone, after] = split(rest, to - from);
    (void)gone;
    return PieceTree(merge(merge(before, build(pieces)), after));
}

bool PieceTree::visitFrom(const Node* node, std::size_t from,
                          const std::function<bool(const PlanPiece&)>& visit) {
    // True means go on, so an empty or wholly skipped subtree doesn't stop the walk; a false from
    // `visit` passes up through every level and ends it.
    if (node == nullptr || from >= node->totals.pieces)
        return true;
    const std::size_t left = node->leftPieces();
    if (from < left && !visitFrom(node->left.get(), from, visit))
        return false;
    // With 10 pieces on the left, 4 here and `from` 12, the left subtree is skipped, this loop
    // starts at 2, and the right subtree is visited from 0.
    for (std::size_t i = from > left ? from - left : 0; i < node->count(); ++i) {
        if (!visit(node->at(i)))
            return false;
    }
    const std::size_t before = left + node->count();
    return visitFrom(node->right.get(), from > before ? from - before : 0, visit);
}

void PieceTree::forEach(const std::function<bool(const PlanPiece&)>& visit) const {
    visitFrom(m_root.get(), 0, visit);
}

void PieceTree::forEachFrom(std::size_t from,
                            const std::function<bool(const PlanPiece&)>& visit) const {
    visitFrom(m_root.get(), from, visit);
}

// Copies the pieces out in order, so the result doesn't depend on the tree staying alive.
std::vector<PlanPiece> PieceTree::pieces() const {
    std::vector<PlanPiece> out;
    out.reserve(size());
    forEach([&](const PlanPiece& piece) {
        out.push_back(piece);
        return true;
    });
    return out;
}

} // namespace planning

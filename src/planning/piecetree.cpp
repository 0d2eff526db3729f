#include "planning/piecetree.h"

#include "ip/alignedcover.h"

#include <atomic>

namespace planning {

namespace {

// Heap priorities of new nodes: any well mixed sequence keeps the tree balanced in expectation;
// a counter through splitmix64 is reproducible and safe from several threads.
quint64 nextPriority() {
    static std::atomic<quint64> counter{0};
    quint64 z = counter.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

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

struct PieceTree::Node {
    PlanPiece piece;
    // The piece's own rows, kept so that copies of the node need not count a gap's cover again.
    ip::Count rows;
    quint64 priority = 0;
    NodePtr left;
    NodePtr right;
    PieceTotals totals;

    Node(PlanPiece p, ip::Count r, quint64 prio) : piece(std::move(p)), rows(r), priority(prio) {}

    int kindIndex() const { return int(piece.kind); }
    void sum() {
        totals = PieceTotals();
        if (left)
            totals.add(left->totals);
        totals.pieces += 1;
        totals.detailed += piece.hasDetails() ? 1 : 0;
        totals.rows[kindIndex()] += rows;
        totals.addresses[kindIndex()] += piece.addressCount();
        if (piece.kind == EntryKind::Allocated && piece.neededHosts)
            totals.neededHosts += *piece.neededHosts;
        if (right)
            totals.add(right->totals);
    }
    // A copy of this node with other children.
    NodePtr with(NodePtr l, NodePtr r) const {
        auto copy = std::make_shared<Node>(piece, rows, priority);
        copy->left = std::move(l);
        copy->right = std::move(r);
        copy->sum();
        return copy;
    }
};

namespace {

// Sums a tree built with its children in place, children first.
template <class N> void sumAll(N* node) {
    if (node == nullptr)
        return;
    sumAll(const_cast<N*>(node->left.get()));
    sumAll(const_cast<N*>(node->right.get()));
    node->sum();
}

} // namespace

PieceTree::PieceTree(const std::vector<PlanPiece>& pieces) : m_root(build(pieces)) {}

PieceTree::NodePtr PieceTree::build(const std::vector<PlanPiece>& pieces) {
    // A Cartesian tree on fresh priorities, with the rightmost path on a stack: linear time.
    std::vector<std::shared_ptr<Node>> path;
    for (const PlanPiece& piece : pieces) {
        auto node = std::make_shared<Node>(piece, piece.rowCount(), nextPriority());
        std::shared_ptr<Node> last;
        while (!path.empty() && path.back()->priority < node->priority) {
            last = path.back();
            path.pop_back();
        }
        node->left = last;
        if (!path.empty())
            path.back()->right = node;
        path.push_back(node);
    }
    if (path.empty())
        return nullptr;
    // Nothing else holds the nodes yet, so summing them in place is safe.
    sumAll(path.front().get());
    return path.front();
}

const PieceTotals& PieceTree::totals() const {
    return m_root ? m_root->totals : noTotals;
}

const PlanPiece& PieceTree::piece(std::size_t index) const {
    const Node* node = m_root.get();
    while (true) {
        const std::size_t left = node->left ? node->left->totals.pieces : 0;
        if (index < left) {
            node = node->left.get();
        } else if (index == left) {
            return node->piece;
        } else {
            index -= left + 1;
            node = node->right.get();
        }
    }
}

PieceTree::Position PieceTree::findRow(ip::Uint128 row) const {
    Position at;
    const Node* node = m_root.get();
    while (true) {
        if (node->left) {
            const ip::Count leftRows = node->left->totals.allRows();
            if (ip::Count::fromUint128(row) < leftRows) {
                node = node->left.get();
                continue;
            }
            row -= leftRows.lowUint128();
            at.piece += node->left->totals.pieces;
            for (int k = 0; k < EntryKindCount; ++k)
                at.before[k] += node->left->totals.rows[k];
        }
        if (ip::Count::fromUint128(row) < node->rows) {
            at.offset = row;
            at.found = &node->piece;
            return at;
        }
        row -= node->rows.lowUint128();
        at.piece += 1;
        at.before[node->kindIndex()] += node->rows;
        node = node->right.get();
    }
}

PieceTree::Position PieceTree::findOfKind(EntryKind kind, ip::Uint128 ordinal) const {
    const int kindIndex = int(kind);
    Position at;
    const Node* node = m_root.get();
    while (true) {
        if (node->left) {
            const ip::Count leftRows = node->left->totals.rows[kindIndex];
            if (ip::Count::fromUint128(ordinal) < leftRows) {
                node = node->left.get();
                continue;
            }
            ordinal -= leftRows.lowUint128();
            at.piece += node->left->totals.pieces;
            for (int k = 0; k < EntryKindCount; ++k)
                at.before[k] += node->left->totals.rows[k];
        }
        if (node->kindIndex() == kindIndex) {
            if (ip::Count::fromUint128(ordinal) < node->rows) {
                at.offset = ordinal;
                at.found = &node->piece;
                return at;
            }
            ordinal -= node->rows.lowUint128();
        }
        at.piece += 1;
        at.before[node->kindIndex()] += node->rows;
        node = node->right.get();
    }
}

PieceTree::Position PieceTree::findAddress(ip::Address address) const {
    Position at;
    const Node* node = m_root.get();
    while (true) {
        if (address < node->piece.first) {
            node = node->left.get();
            continue;
        }
        if (node->left) {
            at.piece += node->left->totals.pieces;
            for (int k = 0; k < EntryKindCount; ++k)
                at.before[k] += node->left->totals.rows[k];
        }
        if (!(node->piece.last < address)) {
            const PlanPiece& piece = node->piece;
            at.found = &piece;
            if (piece.kind == EntryKind::Free) {
                const std::vector<ip::Block> cover = ip::alignedCover(piece.first, piece.last);
                while (!cover[std::size_t(at.offset)].contains(address))
                    ++at.offset;
            } else {
                at.offset = ip::shiftedRight(address.bits() - piece.first.bits(),
                                             piece.first.width() - piece.prefix.bits());
            }
            return at;
        }
        at.piece += 1;
        at.before[node->kindIndex()] += node->rows;
        node = node->right.get();
    }
}

std::size_t PieceTree::detailedBefore(std::size_t index) const {
    std::size_t count = 0;
    const Node* node = m_root.get();
    while (node != nullptr) {
        const std::size_t left = node->left ? node->left->totals.pieces : 0;
        if (index <= left) {
            node = node->left.get();
            continue;
        }
        count +=
            (node->left ? node->left->totals.detailed : 0) + (node->piece.hasDetails() ? 1 : 0);
        index -= left + 1;
        node = node->right.get();
    }
    return count;
}

std::size_t PieceTree::detailedPiece(std::size_t rank) const {
    std::size_t index = 0;
    const Node* node = m_root.get();
    while (true) {
        const std::size_t left = node->left ? node->left->totals.detailed : 0;
        if (rank < left) {
            node = node->left.get();
            continue;
        }
        index += node->left ? node->left->totals.pieces : 0;
        rank -= left;
        if (node->piece.hasDetails()) {
            if (rank == 0)
                return index;
            --rank;
        }
        index += 1;
        node = node->right.get();
    }
}

PieceTree::NodePtr PieceTree::merge(const NodePtr& a, const NodePtr& b) {
    if (!a)
        return b;
    if (!b)
        return a;
    if (a->priority > b->priority)
        return a->with(a->left, merge(a->right, b));
    return b->with(merge(a, b->left), b->right);
}

std::pair<PieceTree::NodePtr, PieceTree::NodePtr> PieceTree::split(const NodePtr& node,
                                                                   std::size_t count) {
    if (!node)
        return {nullptr, nullptr};
    if (count == 0)
        return {nullptr, node};
    if (count >= node->totals.pieces)
        return {node, nullptr};
    const std::size_t left = node->left ? node->left->totals.pieces : 0;
    if (count <= left) {
        auto [first, rest] = split(node->left, count);
        return {first, node->with(rest, node->right)};
    }
    auto [first, rest] = split(node->right, count - left - 1);
    return {node->with(node->left, first), rest};
}

PieceTree PieceTree::replaced(std::size_t from, std::size_t to,
                              const std::vector<PlanPiece>& pieces) const {
    auto [before, rest] = split(m_root, from);
    auto [gone, after] = split(rest, to - from);
    (void)gone;
    return PieceTree(merge(merge(before, build(pieces)), after));
}

bool PieceTree::visitAll(const Node* node, const std::function<bool(const PlanPiece&)>& visit) {
    if (node == nullptr)
        return true;
    return visitAll(node->left.get(), visit) && visit(node->piece) &&
           visitAll(node->right.get(), visit);
}

void PieceTree::forEach(const std::function<bool(const PlanPiece&)>& visit) const {
    visitAll(m_root.get(), visit);
}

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

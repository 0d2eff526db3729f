#pragma once

#include "ip/address.h"
#include "ip/count.h"
#include "ip/uint128.h"
#include "planning/entrykind.h"
#include "planning/planpiece.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace planning {

// Sums over a stretch of pieces: what finding a row, and a plan's totals, need.
struct PieceTotals {
    std::size_t pieces = 0;
    // Pieces with a name, a note or needed hosts.
    std::size_t detailed = 0;
    ip::Count rows[EntryKindCount];
    ip::Count addresses[EntryKindCount];
    // Needed hosts of the allocated entries.
    ip::Count neededHosts;

    ip::Count allRows() const { return rows[0] + rows[1] + rows[2]; }
    void add(const PieceTotals& other);
    // Takes away sums `other` is part of.
    void subtract(const PieceTotals& other);
};

// A plan's pieces in address order as an immutable, persistent balanced tree (a treap whose
// nodes are shared between versions): finding a piece by row, by the rows of one kind or by
// address takes logarithmic time, and a version with some pieces replaced shares every node but
// those on the paths to them, so that each edit, and keeping every version for undo, costs
// memory in the edits, not in the rows or pieces. Each node holds a stretch of up to
// ChunkPieces pieces of an array that is never changed once made (the pieces a plan is read or
// planned with are one array), so that large plans cost a few bytes of tree per piece.
class PieceTree {
    struct Chunk;
    struct Node;
    using NodePtr = std::shared_ptr<const Node>;

public:
    // Pieces a node holds at most when a tree is made from a list (a stretch of its array).
    static constexpr std::size_t ChunkPieces = 32;

    // No pieces.
    PieceTree() = default;
    // The pieces as given, in linear time.
    explicit PieceTree(std::vector<PlanPiece> pieces);

    // Makes a tree from pieces given one at a time in address order, in linear time, without
    // holding them all in one list first.
    class Builder {
    public:
        // With `joinNeighbours`, pieces that make one piece with the one before (joinsWith) are
        // joined to it.
        explicit Builder(bool joinNeighbours = false) : m_joinNeighbours(joinNeighbours) {}
        // Room for `pieces` pieces, when their number is known: they go into one array.
        void reserve(std::size_t pieces);
        void add(PlanPiece piece);
        PieceTree finish();

    private:
        // A node waiting for its right subtree.
        struct Pending {
            std::shared_ptr<const Chunk> chunk;
            std::size_t begin;
            std::size_t end;
            quint64 priority;
            NodePtr left;
        };
        void take(PlanPiece piece);
        void closeStretch();

        bool m_joinNeighbours;
        std::optional<PlanPiece> m_last;
        // The pieces taken: with reserve(), every one in one array the nodes share, else a
        // stretch's to an array; the stretch from m_open on has no node yet.
        std::shared_ptr<Chunk> m_chunk;
        bool m_reserved = false;
        std::size_t m_open = 0;
        std::vector<Pending> m_path;
    };

    const PieceTotals& totals() const;
    std::size_t size() const { return totals().pieces; }
    // Piece `index` (below size()).
    const PlanPiece& piece(std::size_t index) const;

    // Where an entry lies: its piece, its place in that piece, and the entries of each kind in
    // the pieces before.
    struct Position {
        std::size_t piece = 0;
        const PlanPiece* found = nullptr;
        ip::Uint128 offset = 0;
        ip::Count before[EntryKindCount];

        ip::Uint128 firstRow() const { return (before[0] + before[1] + before[2]).lowUint128(); }
    };
    // Row `row` counted from 0 in address order (below totals().allRows()).
    Position findRow(ip::Uint128 row) const;
    // Entry `ordinal` counted from 0 among the entries of `kind` (below totals().rows[kind]).
    Position findOfKind(EntryKind kind, ip::Uint128 ordinal) const;
    // The entry holding `address` (inside the pieces).
    Position findAddress(ip::Address address) const;
    // The piece holding `address` (inside the pieces), its entry not looked for (offset 0): what
    // a walk over the pieces by address needs, without working out a gap's cover.
    Position findPiece(ip::Address address) const;
    // The addresses of each kind before `address` (inside the pieces).
    std::array<ip::Count, EntryKindCount> addressesBefore(ip::Address address) const;

    // Pieces with details before piece `index`, and the index of detailed piece `rank` (below
    // totals().detailed).
    std::size_t detailedBefore(std::size_t index) const;
    std::size_t detailedPiece(std::size_t rank) const;

    // This tree with pieces from `from` up to (not including) `to` replaced by `pieces`.
    PieceTree replaced(std::size_t from, std::size_t to,
                       const std::vector<PlanPiece>& pieces) const;

    // Each piece in address order until `visit` returns false; from piece `from` on.
    void forEach(const std::function<bool(const PlanPiece&)>& visit) const;
    void forEachFrom(std::size_t from, const std::function<bool(const PlanPiece&)>& visit) const;
    std::vector<PlanPiece> pieces() const;

    // The very same version: the same nodes.
    bool isSameAs(const PieceTree& other) const { return m_root == other.m_root; }

private:
    explicit PieceTree(NodePtr root) : m_root(std::move(root)) {}

    static NodePtr build(const std::vector<PlanPiece>& pieces);
    static NodePtr merge(const NodePtr& a, const NodePtr& b);
    // The first `count` pieces, and the rest.
    static std::pair<NodePtr, NodePtr> split(const NodePtr& node, std::size_t count);
    static bool visitFrom(const Node* node, std::size_t from,
                          const std::function<bool(const PlanPiece&)>& visit);

    NodePtr m_root;
};

} // namespace planning

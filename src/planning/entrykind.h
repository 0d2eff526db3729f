#pragma once

namespace planning {

// What an entry of a plan is.
enum class EntryKind {
    // Given out: a subnet of an equal split, a need's block, or a block named or split by hand.
    Allocated,
    // A subnet the network already has, kept where it is.
    Existing,
    // Held by nothing: always worked out as the fewest aligned blocks that cover the gaps.
    Free,
};
constexpr int EntryKindCount = 3;

} // namespace planning

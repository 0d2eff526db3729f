#pragma once

#include "common/orderedvalue.h"

namespace ip {

// The number of leading network bits of a block: /24 is PrefixLength(24). A type of its own so
// that it is not taken for a count of subnets or hosts, or for a number of host bits. Values are
// whatever was asked; the planner refuses those outside 0 to the family's width.
class PrefixLength : public common::OrderedValue<PrefixLength> {
public:
    constexpr PrefixLength() = default;
    constexpr explicit PrefixLength(int bits) : m_bits(bits) {}

    constexpr int bits() const { return m_bits; }

private:
    friend class common::OrderedValue<PrefixLength>;
    constexpr int orderKey() const { return m_bits; }

    int m_bits = 0;
};

} // namespace ip

#pragma once

namespace ip {

// The number of leading network bits of a block: /24 is PrefixLength(24). A type of its own so
// that it is not taken for a count of subnets or hosts, or for a number of host bits. Values are
// whatever was asked; the planner refuses those outside 0 to the family's width.
class PrefixLength {
public:
    constexpr PrefixLength() = default;
    constexpr explicit PrefixLength(int bits) : m_bits(bits) {}

    constexpr int bits() const { return m_bits; }

    friend constexpr bool operator==(PrefixLength a, PrefixLength b) {
        return a.m_bits == b.m_bits;
    }
    friend constexpr bool operator!=(PrefixLength a, PrefixLength b) { return !(a == b); }
    friend constexpr bool operator<(PrefixLength a, PrefixLength b) { return a.m_bits < b.m_bits; }
    friend constexpr bool operator>(PrefixLength a, PrefixLength b) { return b < a; }
    friend constexpr bool operator<=(PrefixLength a, PrefixLength b) { return !(b < a); }
    friend constexpr bool operator>=(PrefixLength a, PrefixLength b) { return !(a < b); }

private:
    int m_bits = 0;
};

} // namespace ip

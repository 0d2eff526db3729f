#pragma once

namespace common {

// The comparisons of a strong integer type, all from one key: `Value` derives from
// OrderedValue<Value>, befriends it and has a private `orderKey()` that returns what its values
// are ordered by. Two values are equal when their keys are, and one comes before another when
// its key does; the six operators cannot disagree with each other.
template <class Value> class OrderedValue {
    static constexpr auto key(const Value& value) { return value.orderKey(); }

public:
    friend constexpr bool operator==(const Value& a, const Value& b) { return key(a) == key(b); }
    friend constexpr bool operator!=(const Value& a, const Value& b) { return !(a == b); }
    friend constexpr bool operator<(const Value& a, const Value& b) { return key(a) < key(b); }
    friend constexpr bool operator>(const Value& a, const Value& b) { return b < a; }
    friend constexpr bool operator<=(const Value& a, const Value& b) { return !(b < a); }
    friend constexpr bool operator>=(const Value& a, const Value& b) { return !(a < b); }
};

} // namespace common

#pragma once

#include "common/orderedvalue.h"
#include "ip/count.h"
#include "ip/uint128.h"

#include <QtGlobal>

namespace planning {

// A row of a block plan, counted from 1 as the tables number them. A split of an IPv6 /0 into
// /128s has 2^128 rows, so the row is kept as its offset from the first row (128 bits), and its
// number, one more, is a Count. A type of its own, apart from the window's SubnetPosition and
// from counts.
class RowNumber : public common::OrderedValue<RowNumber> {
public:
    // Row 1.
    constexpr RowNumber() = default;
    // Row `number`, counted from 1; number is at least 1.
    constexpr explicit RowNumber(quint64 number) : m_index(number - 1) {}

    static constexpr RowNumber first() { return RowNumber(); }
    // The row `index` rows after the first.
    static constexpr RowNumber fromIndex(ip::Uint128 index) {
        RowNumber row;
        row.m_index = index;
        return row;
    }

    // Rows before this one: 0 for row 1.
    constexpr ip::Uint128 index() const { return m_index; }
    // The row's number as shown, index() + 1.
    ip::Count number() const { return ip::Count::fromUint128(m_index) + ip::Count(1); }

    constexpr RowNumber operator+(ip::Uint128 steps) const { return fromIndex(m_index + steps); }
    constexpr RowNumber& operator++() {
        ++m_index;
        return *this;
    }

private:
    friend class common::OrderedValue<RowNumber>;
    constexpr ip::Uint128 orderKey() const { return m_index; }

    ip::Uint128 m_index = 0;
};

} // namespace planning

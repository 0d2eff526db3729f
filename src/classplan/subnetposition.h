#pragma once

#include "common/orderedvalue.h"

#include <QtGlobal>

namespace classplan {

// A subnet's place in a plan, counted from 1: the number its range line starts with, the
// detail browser's position and tavrel-plan's --subnet. A type of its own, so that it is not
// taken for a line of the result list (counted from 0) or for a number of subnets.
class SubnetPosition : public common::OrderedValue<SubnetPosition> {
public:
    // Position 0, before the first subnet: no subnet of any plan.
    constexpr SubnetPosition() = default;
    constexpr explicit SubnetPosition(qint64 number) : m_number(number) {}

    static constexpr SubnetPosition first() { return SubnetPosition(1); }

    constexpr qint64 number() const { return m_number; }

    // The position `steps` further on.
    constexpr SubnetPosition operator+(qint64 steps) const {
        return SubnetPosition(m_number + steps);
    }
    constexpr SubnetPosition& operator+=(qint64 steps) {
        m_number += steps;
        return *this;
    }
    constexpr SubnetPosition& operator++() { return *this += 1; }
    // How many positions this one lies after `other`.
    constexpr qint64 operator-(SubnetPosition other) const { return m_number - other.m_number; }

private:
    friend class common::OrderedValue<SubnetPosition>;
    constexpr qint64 orderKey() const { return m_number; }

    qint64 m_number = 0;
};

} // namespace classplan

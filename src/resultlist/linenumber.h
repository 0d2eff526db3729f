#pragma once

#include "common/orderedvalue.h"

#include <QtGlobal>

class QDebug;

namespace resultlist {

// A number of lines.
class LineCount : public common::OrderedValue<LineCount> {
public:
    constexpr LineCount() = default;
    constexpr explicit LineCount(qint64 count) : m_count(count) {}

    constexpr qint64 get() const { return m_count; }

    constexpr LineCount operator+(LineCount other) const {
        return LineCount(m_count + other.m_count);
    }
    constexpr LineCount operator-(LineCount other) const {
        return LineCount(m_count - other.m_count);
    }
    constexpr LineCount& operator+=(LineCount other) {
        m_count += other.m_count;
        return *this;
    }
    constexpr LineCount& operator-=(LineCount other) {
        m_count -= other.m_count;
        return *this;
    }

private:
    friend class common::OrderedValue<LineCount>;
    constexpr qint64 orderKey() const { return m_count; }

    qint64 m_count = 0;
};

// A line counted from 0: of the list (its caret lines) or of a line source. A type of its own,
// so that it is not taken for a number of lines or for a subnet's position, counted from 1.
class LineNumber : public common::OrderedValue<LineNumber> {
public:
    constexpr LineNumber() = default;
    constexpr explicit LineNumber(qint64 index) : m_index(index) {}

    constexpr qint64 get() const { return m_index; }

    // The line `count` lines further on, or back.
    constexpr LineNumber operator+(LineCount count) const {
        return LineNumber(m_index + count.get());
    }
    constexpr LineNumber operator-(LineCount count) const {
        return LineNumber(m_index - count.get());
    }
    constexpr LineNumber& operator+=(LineCount count) {
        m_index += count.get();
        return *this;
    }
    constexpr LineNumber& operator-=(LineCount count) {
        m_index -= count.get();
        return *this;
    }
    constexpr LineNumber& operator++() {
        ++m_index;
        return *this;
    }
    constexpr LineNumber& operator--() {
        --m_index;
        return *this;
    }
    // How many lines this one lies after `other`.
    constexpr LineCount operator-(LineNumber other) const {
        return LineCount(m_index - other.m_index);
    }

private:
    friend class common::OrderedValue<LineNumber>;
    constexpr qint64 orderKey() const { return m_index; }

    qint64 m_index = 0;
};

// For messages and failed test comparisons.
QDebug operator<<(QDebug debug, LineCount count);
QDebug operator<<(QDebug debug, LineNumber line);

} // namespace resultlist

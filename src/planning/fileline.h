#pragma once

namespace planning {

// A line of a text file, counted from 1; 0 for no line (the file as a whole). A type of its own,
// apart from rows and counts.
class FileLine {
public:
    constexpr FileLine() = default;
    constexpr explicit FileLine(int number) : m_number(number) {}

    constexpr int number() const { return m_number; }

    friend constexpr bool operator==(FileLine a, FileLine b) { return a.m_number == b.m_number; }
    friend constexpr bool operator!=(FileLine a, FileLine b) { return !(a == b); }
    friend constexpr bool operator<(FileLine a, FileLine b) { return a.m_number < b.m_number; }

private:
    int m_number = 0;
};

} // namespace planning

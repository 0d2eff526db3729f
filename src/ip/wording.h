#pragma once

#include <QString>

namespace ip {

// One reason worded for each program that gives it. The planner window speaks to a student in a
// whole sentence that says what to type instead; tavrel-plan speaks in a short clause, in Chinese
// and in English, for its usage-error form. Each program adds only its own framing: the window
// the place of the fault in its field, tavrel-plan the text refused and the place in it.
struct Wording {
    QString sentence; // the planner window's
    QString chinese;  // tavrel-plan's
    QString english;  // tavrel-plan's, in English
};

} // namespace ip

#pragma once

#include <QString>

namespace ip {

// One reason in one Chinese wording, a student's words in a whole sentence that says what to
// write instead, which the planner window and tavrel-plan both show; and the same in English for
// tavrel-plan's usage errors. Each program adds only its own framing: the window the place of the
// fault in its field, tavrel-plan the text refused and the place in it.
struct Wording {
    QString sentence;
    QString english; // tavrel-plan's
};

} // namespace ip

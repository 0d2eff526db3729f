#pragma once

#include <QtGlobal>

#include <chrono>

namespace resultlist {

// Shows the wait cursor for as long as it lives when the work it guards is expected to keep the
// window busy noticeably long; decided from the size of the work before the work starts.
class BusyCursor {
public:
    // What the window does not hide from the user.
    static constexpr std::chrono::milliseconds Noticeable{200};

    explicit BusyCursor(std::chrono::nanoseconds expected);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    bool isShown() const { return m_shown; }

    // What the kinds of work of the list cost on a slow desktop, from the benchmarks with room
    // to spare: taking in a pasted text, per character; producing text for the clipboard, per
    // character; saving, per character of the list; laying out text, per character.
    static std::chrono::nanoseconds pasting(qint64 characters);
    static std::chrono::nanoseconds rendering(qint64 characters);
    static std::chrono::nanoseconds saving(qint64 characters);
    static std::chrono::nanoseconds layingOut(qint64 characters);

private:
    bool m_shown = false;
};

} // namespace resultlist

#pragma once

#include <optional>

class QKeyEvent;

namespace resultlist {

// What a key does in the result view.
enum class ViewKeyAction {
    SelectAll,
    Copy,
    // Caret moves; each stretches the selection when pressed with its selecting keys.
    NextChar,
    PreviousChar,
    NextWord,
    PreviousWord,
    NextRow,
    PreviousRow,
    RowStart,
    RowEnd,
    LineStart,
    LineEnd,
    ListStart,
    ListEnd,
    NextPage,
    PreviousPage,
    // Only while the list may be changed.
    Cut,
    Paste,
    Undo,
    DeleteWordBefore,
    DeleteWordAfter,
    DeleteCharBefore,
    DeleteCharAfter,
    NewLine,
    Type, // the key's text goes in
};

struct ViewKey {
    ViewKeyAction action;
    bool select = false;
};

// What the view does with a key, or nothing when the key is not the view's. The one answer to
// both which keys the view keeps from the window's shortcuts and what it does with them.
std::optional<ViewKey> viewKeyFor(const QKeyEvent& event, bool editable);

} // namespace resultlist

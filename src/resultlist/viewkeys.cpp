/*
 * Turns a key press into the one action the view takes for it. viewKeyFor() first tries the
 * platform's standard key bindings from a table, then tests for Backspace, Return and plain typing
 * itself, which count only while the list may be changed. It keeps no state, so it can be asked
 * about the same event more than once.
 */
#include "resultlist/viewkeys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

namespace resultlist {

namespace {

using K = QKeySequence;
using A = ViewKeyAction;

// One binding to try. A move and its selecting twin share an action and differ only in `select`:
// MoveToNextChar and SelectNextChar both give NextChar.
struct StandardKeyUse {
    K::StandardKey key;
    A action;
    bool select;
    bool editing; // only while the list may be changed
};

// In the order they are tried.
constexpr StandardKeyUse StandardKeys[] = {
    {K::SelectAll, A::SelectAll, false, false},
    {K::Copy, A::Copy, false, false},
    {K::MoveToNextChar, A::NextChar, false, false},
    {K::SelectNextChar, A::NextChar, true, false},
    {K::MoveToPreviousChar, A::PreviousChar, false, false},
    {K::SelectPreviousChar, A::PreviousChar, true, false},
    {K::MoveToNextWord, A::NextWord, false, false},
    {K::SelectNextWord, A::NextWord, true, false},
    {K::MoveToPreviousWord, A::PreviousWord, false, false},
    {K::SelectPreviousWord, A::PreviousWord, true, false},
    {K::MoveToNextLine, A::NextRow, false, false},
    {K::SelectNextLine, A::NextRow, true, false},
    {K::MoveToPreviousLine, A::PreviousRow, false, false},
    {K::SelectPreviousLine, A::PreviousRow, true, false},
    {K::MoveToStartOfLine, A::RowStart, false, false},
    {K::SelectStartOfLine, A::RowStart, true, false},
    {K::MoveToEndOfLine, A::RowEnd, false, false},
    {K::SelectEndOfLine, A::RowEnd, true, false},
    {K::MoveToStartOfBlock, A::LineStart, false, false},
    {K::SelectStartOfBlock, A::LineStart, true, false},
    {K::MoveToEndOfBlock, A::LineEnd, false, false},
    {K::SelectEndOfBlock, A::LineEnd, true, false},
    {K::MoveToStartOfDocument, A::ListStart, false, false},
    {K::SelectStartOfDocument, A::ListStart, true, false},
    {K::MoveToEndOfDocument, A::ListEnd, false, false},
    {K::SelectEndOfDocument, A::ListEnd, true, false},
    {K::MoveToNextPage, A::NextPage, false, false},
    {K::SelectNextPage, A::NextPage, true, false},
    {K::MoveToPreviousPage, A::PreviousPage, false, false},
    {K::SelectPreviousPage, A::PreviousPage, true, false},
    {K::Cut, A::Cut, false, true},
    {K::Paste, A::Paste, false, true},
    {K::Undo, A::Undo, false, true},
    {K::DeleteStartOfWord, A::DeleteWordBefore, false, true},
    {K::DeleteEndOfWord, A::DeleteWordAfter, false, true},
    {K::Delete, A::DeleteCharAfter, false, true},
};

// Text that goes in as typed: printable characters, with Shift, from the keypad or through the
// key that switches to a layout's third level.
bool isTyping(const QKeyEvent& event) {
    const QString text = event.text();
    // Shift and the keypad are masked out before the comparison, since neither turns a character
    // into a command.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // all_of() is true of an empty text, so keys without text are ruled out first. Shift+A passes
    // with its capital letter; Tab fails, as a tab character is not printable.
    return !text.isEmpty() && (mods == Qt::NoModifier || mods == Qt::GroupSwitchModifier) &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

std::optional<ViewKey> viewKeyFor(const QKeyEvent& event, bool editable) {
    for (const StandardKeyUse& use : StandardKeys) {
        // The first match wins. While the list is read-only, the entries that change it are passed
        // over, so a paste key then finds no action here.
        if ((editable || !use.editing) && event.matches(use.key))
            return ViewKey{use.action, use.select};
    }
    if (!editable)
        return std::nullopt;
    // Shift is let through, so Shift+Backspace still deletes one character unless a standard key
    // above has claimed it.
    if (event.key() == Qt::Key_Backspace && !(event.modifiers() & ~Qt::ShiftModifier))
        return ViewKey{A::DeleteCharBefore};
    // Return with Ctrl, Alt or Meta is a command, left to the window's shortcuts.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return ViewKey{A::NewLine};
    // Comes last, so a standard key that also carries text keeps its action.
    if (isTyping(event))
        return ViewKey{A::Type};
    return std::nullopt;
}

} // namespace resultlist

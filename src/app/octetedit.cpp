/*
 * Keeps a three-character digit field in overwrite mode. Typed keys, pasted text and input-method
 * commits meet in typeText, deletions and cuts in blankRange, and both hand a complete
 * three-character text to commit, which sets the text and then the caret. Escape goes through
 * commit too, with the text remembered when the field was last entered. Keys that no branch takes
 * go on to QLineEdit.
 */
#include "app/octetedit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace app {

OctetEdit::OctetEdit(QWidget* parent) : QLineEdit(QStringLiteral("000"), parent) {
    setMaxLength(positions);
    // Any edit path not handled below (undo, word deletion) must still leave three digits.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{3}")), this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setDragEnabled(false);
    // The line edit's own menu would paste and delete around the mask; the window's menu
    // applies instead.
    setContextMenuPolicy(Qt::NoContextMenu);
    m_textAtEntry = text();
}

// The trailing blanks must go before the others become spaces, or they would turn into trailing
// spaces. A typed 0 is the same character as a blank, so 007 gives two spaces and a 7.
QString OctetEdit::maskedValueOf(const QString& raw) {
    QString value = raw;
    while (!value.isEmpty() && value.back() == blank)
        value.chop(1);
    value.replace(blank, QLatin1Char(' '));
    return value;
}

QString OctetEdit::maskedValue() const {
    return maskedValueOf(text());
}

void OctetEdit::commit(const QString& raw, int caret) {
    // setText announces the change only when the text differs; the caret goes where the
    // edit left it, after the change handlers have run.
    setText(raw);
    // setText leaves the caret at the end of the text, so it has to be placed again after each
    // edit.
    setCursorPosition(caret);
}

// The range must lie within the three characters; the callers pass the selection or a single
// position checked against the ends. Blanking one character at 1 turns 192 into 102 and leaves the
// caret at 1.
void OctetEdit::blankRange(int from, int count, bool toClipboard) {
    QString raw = text();
    if (toClipboard && count > 0)
        QGuiApplication::clipboard()->setText(raw.mid(from, count));
    for (int i = from; i < from + count; ++i)
        raw[i] = blank;
    commit(raw, from);
}

// Characters are taken one by one, and the first that cannot be placed ends the loop with a beep.
// What was written before it stays: pasting 1234 at the start leaves 123.
void OctetEdit::typeText(const QString& typed) {
    for (const QChar c : typed) {
        // isDigit also accepts the digits of other scripts; the comparison keeps those out.
        if (!c.isDigit() || c.unicode() > '9') {
            QApplication::beep();
            return;
        }
        if (isReadOnly()) {
            QApplication::beep();
            return;
        }
        // The selection is blanked once, before the first digit, and commit leaves none for the
        // next round. With 192 selected, typing 7 gives 000 and then 700, and the change handlers
        // see both texts.
        if (hasSelectedText()) {
            const int start = selectionStart();
            blankRange(start, selectedText().size(), false);
        }
        const int caret = cursorPosition();
        if (caret >= positions) {
            QApplication::beep();
            return;
        }
        QString raw = text();
        raw[caret] = c;
        commit(raw, caret + 1);
    }
}

// The order of the branches matters. Enter is passed on before the read-only test, so that a
// read-only field also leaves it to the window, and the editing keys are caught before the base
// class, which would shorten the text.
void OctetEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (!isReadOnly())
            commit(m_textAtEntry, cursorPosition());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter belongs to the window's default button.
        event->ignore();
        return;
    }
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Cut) {
        if (hasSelectedText())
            blankRange(selectionStart(), selectedText().size(), true);
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste) {
        typeText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    // Without a selection, the word and line deletions also blank a single character: the one
    // before the caret for Backspace, otherwise the one at the caret. At either end nothing
    // changes, but the key still counts as handled.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
        event == QKeySequence::Delete || event == QKeySequence::DeleteEndOfLine ||
        event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord) {
        if (hasSelectedText()) {
            blankRange(selectionStart(), selectedText().size(), false);
        } else if (event->key() == Qt::Key_Backspace) {
            if (cursorPosition() > 0)
                blankRange(cursorPosition() - 1, 1, false);
        } else if (cursorPosition() < positions) {
            const int caret = cursorPosition();
            blankRange(caret, 1, false);
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Letters are printable as well and get their beep from typeText; combinations with Ctrl or
    // Alt stay with the base class.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        typeText(typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OctetEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // Returning to the window or leaving a menu is no new entry.
        return;
    // A click has its own caret position, which selecting everything would lose.
    case Qt::MouseFocusReason:
        m_textAtEntry = text();
        return;
    default:
        m_textAtEntry = text();
        selectAll();
        return;
    }
}

void OctetEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
    event->accept();
}

} // namespace app

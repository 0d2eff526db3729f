#pragma once

#include <QLineEdit>

namespace app {

// A three-digit numeric field that always shows three characters: a typed digit in each
// position the user filled and the blank character '0' everywhere else. Digits overwrite
// the character at the caret; deleting or cutting puts the blank back.
class OctetEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit OctetEdit(QWidget* parent = nullptr);

    static constexpr int positions = 3;
    static constexpr QChar blank = QLatin1Char('0');

    // The text exactly as shown, always three digits.
    QString rawText() const { return text(); }
    // The raw text without its trailing blanks, the remaining blanks turned into spaces
    // (102 gives "1 2", 190 gives "19", 000 the empty text).
    QString maskedValue() const;
    static QString maskedValueOf(const QString& raw);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void typeText(const QString& typed);
    void blankRange(int from, int count, bool toClipboard);
    void commit(const QString& raw, int caret);

    QString m_textAtEntry;
};

} // namespace app

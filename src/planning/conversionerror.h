#pragma once

#include <QString>

#include <exception>

namespace planning {

// Raised when a text that must be an integer is not one. The message names the text:
// "'<text>' is not a valid integer value". Handlers let it escape; the window shows it.
class ConversionError : public std::exception {
public:
    explicit ConversionError(const QString& offendingText);

    const QString& message() const { return m_message; }
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QString m_message;
    QByteArray m_utf8;
};

} // namespace planning

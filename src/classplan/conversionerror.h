#pragma once

#include <QString>

#include <exception>

namespace classplan {

// What the window shows for a text that must be an integer and is not:
// "'<text>' is not a valid integer value".
QString conversionErrorMessage(const QString& offendingText);

// Raised by the strict read when a text is not an integer, with the message above. The planning
// code hands it on as a value (a plan's or a browser step's error) for the window to show.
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

} // namespace classplan

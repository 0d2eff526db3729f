#pragma once

#include <QString>

namespace classplan {

// Why a text that must be an integer is not one: the text, and what the window shows for it,
// "'<text>' is not a valid integer value". The strict read and the binary octet text return it;
// the planning code hands it on as a value (a plan's or a browser step's error) for the window
// to show.
class ConversionError {
public:
    explicit ConversionError(const QString& offendingText);

    const QString& text() const { return m_text; }
    QString message() const;

private:
    QString m_text;
};

} // namespace classplan

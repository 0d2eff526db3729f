/*
 * Keeps the offending text whole and builds the message from it only when asked.
 */
#include "classplan/conversionerror.h"

namespace classplan {

ConversionError::ConversionError(const QString& offendingText) : m_text(offendingText) {}

QString ConversionError::message() const {
    return QStringLiteral("'%1' is not a valid integer value").arg(m_text);
}

} // namespace classplan

#include "classplan/conversionerror.h"

namespace classplan {

QString conversionErrorMessage(const QString& offendingText) {
    return QStringLiteral("'%1' is not a valid integer value").arg(offendingText);
}

ConversionError::ConversionError(const QString& offendingText)
    : m_text(offendingText), m_message(conversionErrorMessage(offendingText)),
      m_utf8(m_message.toUtf8()) {}

} // namespace classplan

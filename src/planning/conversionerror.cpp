/*
 * Builds the message and its UTF-8 bytes up front, so what() only returns a pointer.
 */
#include "planning/conversionerror.h"

namespace planning {

ConversionError::ConversionError(const QString& offendingText)
    : m_text(offendingText),
      m_message(QStringLiteral("'%1' is not a valid integer value").arg(offendingText)),
      m_utf8(m_message.toUtf8()) {}

} // namespace planning

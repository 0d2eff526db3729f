/*
 * Decodes a zero-terminated UTF-8 argument, keeping a leading byte-order mark as the character
 * U+FEFF.
 */
#include "cli/argumenttext.h"

#include <QStringDecoder>

namespace cli {

QString argumentText(const char* bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes));
}

} // namespace cli

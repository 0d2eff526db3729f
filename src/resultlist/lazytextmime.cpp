#include "resultlist/lazytextmime.h"

#include "resultlist/busycursor.h"

namespace resultlist {

namespace {

// Plain text, and the name some programs ask for to be sure of the encoding.
const QString& plainText() {
    static const QString name = QStringLiteral("text/plain");
    return name;
}

const QString& plainUtf8Text() {
    static const QString name = QStringLiteral("text/plain;charset=utf-8");
    return name;
}

} // namespace

QStringList LazyTextMimeData::formats() const {
    return {plainText(), plainUtf8Text()};
}

bool LazyTextMimeData::hasFormat(const QString& mimeType) const {
    return mimeType == plainText() || mimeType == plainUtf8Text();
}

QVariant LazyTextMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!hasFormat(mimeType))
        return {};
    BusyCursor busy(BusyCursor::rendering(textSizeEstimate()));
    if (type.id() == QMetaType::QString)
        return makeText();
    return makeUtf8();
}

} // namespace resultlist

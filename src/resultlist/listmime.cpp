#include "resultlist/listmime.h"

#include "resultlist/busycursor.h"

#include <QGuiApplication>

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

ListMimeData::ListMimeData(TextFragment fragment) : m_fragment(std::move(fragment)) {}

QStringList ListMimeData::formats() const {
    return {plainText(), plainUtf8Text()};
}

bool ListMimeData::hasFormat(const QString& mimeType) const {
    return mimeType == plainText() || mimeType == plainUtf8Text();
}

const ListMimeData* ListMimeData::onClipboard(QClipboard::Mode mode) {
    return qobject_cast<const ListMimeData*>(QGuiApplication::clipboard()->mimeData(mode));
}

QVariant ListMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!hasFormat(mimeType))
        return {};
    BusyCursor busy(BusyCursor::rendering(m_fragment.sizeEstimate()));
    if (type.id() == QMetaType::QString)
        return m_fragment.text();
    return m_fragment.toUtf8();
}

} // namespace resultlist

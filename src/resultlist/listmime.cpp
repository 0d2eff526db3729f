/*
 * Answers requests for size, text and UTF-8 from the held fragment, converting it only on request.
 */
#include "resultlist/listmime.h"

#include <QGuiApplication>

namespace resultlist {

ListMimeData::ListMimeData(TextFragment fragment) : m_fragment(std::move(fragment)) {}

const ListMimeData* ListMimeData::onClipboard(QClipboard::Mode mode) {
    // The cast gives null for data of another class and for a null pointer.
    return qobject_cast<const ListMimeData*>(QGuiApplication::clipboard()->mimeData(mode));
}

qint64 ListMimeData::textSizeEstimate() const {
    return m_fragment.sizeEstimate();
}

QString ListMimeData::makeText() const {
    return m_fragment.text();
}

QByteArray ListMimeData::makeUtf8() const {
    return m_fragment.toUtf8();
}

} // namespace resultlist

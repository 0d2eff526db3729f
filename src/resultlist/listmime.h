#pragma once

#include "resultlist/textfragment.h"

#include <QClipboard>
#include <QMimeData>

namespace resultlist {

// What the list puts on the clipboard: a piece of the list as the list holds it, which costs
// nothing per line. Its text is produced only when a program (this one included) asks for it, in
// the format asked for: UTF-16 inside this process, UTF-8 for the others. The text is the list's
// own: CR LF after every line but an unfinished last one.
class ListMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit ListMimeData(TextFragment fragment);

    const TextFragment& fragment() const { return m_fragment; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The list's own data on the clipboard in `mode` while this process owns it, else null.
    static const ListMimeData* onClipboard(QClipboard::Mode mode);

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    TextFragment m_fragment;
};

} // namespace resultlist

#pragma once

#include "resultlist/lazytextmime.h"
#include "resultlist/textfragment.h"

#include <QClipboard>

namespace resultlist {

// What the list puts on the clipboard: a piece of the list as the list holds it, which costs
// nothing per line, its text made only when asked (see LazyTextMimeData). The text is the list's
// own: CR LF after every line but an unfinished last one.
class ListMimeData : public LazyTextMimeData {
    Q_OBJECT
public:
    explicit ListMimeData(TextFragment fragment);

    const TextFragment& fragment() const { return m_fragment; }

    // The list's own data on the clipboard in `mode` while this process owns it, else null.
    static const ListMimeData* onClipboard(QClipboard::Mode mode);

protected:
    qint64 textSizeEstimate() const override;
    QString makeText() const override;
    QByteArray makeUtf8() const override;

private:
    TextFragment m_fragment;
};

} // namespace resultlist

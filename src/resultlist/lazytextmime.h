#pragma once

#include <QMimeData>

namespace resultlist {

// Plain text put on the clipboard as a description of what to copy, turned into text only when
// a program (this one included) asks for it, in the format asked for: UTF-16 inside this
// process, UTF-8 for the others. The wait cursor shows while a long text is made.
class LazyTextMimeData : public QMimeData {
    Q_OBJECT
public:
    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

    // The text's length in characters, estimated, to know whether making it takes long.
    virtual qint64 textSizeEstimate() const = 0;
    virtual QString makeText() const = 0;
    virtual QByteArray makeUtf8() const = 0;
};

} // namespace resultlist

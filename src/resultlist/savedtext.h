#pragma once

#include <QtGlobal>

#include <optional>

class QIODevice;

namespace resultlist {

// What a save writes to a file: the result list's text, or another program text such as a
// plan's CSV, streamed as it is made.
class SavedText {
public:
    virtual ~SavedText() = default;
    // The text's length in characters, estimated; no character takes more than four bytes.
    virtual qint64 textSizeEstimate() const = 0;
    // The bytes writeText writes, where they are known before the first one is written (the
    // largest quint64 stands for any more); then a save that would not fit on the disk is not
    // begun.
    virtual std::optional<quint64> exactBytes() const { return std::nullopt; }
    // Streams the bytes to `device`; false when the device refuses a write.
    virtual bool writeText(QIODevice& device) const = 0;
};

} // namespace resultlist

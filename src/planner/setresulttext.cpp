#include "planner/setresulttext.h"

#include "planner/setoperation.h"

#include "ip/resultlines.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>

#include <cstring>

namespace planner {

namespace {

// The lines are gathered into pieces of this size before they are written.
constexpr qsizetype resultPieceBytes = qsizetype(1) << 20;

} // namespace

qint64 SetResultText::textSizeEstimate() const {
    // An IPv4 block's line is some 16 bytes, an IPv6 block's some 24.
    constexpr qint64 typicalLine = 20;
    return m_result->lineCount() * typicalLine;
}

bool SetResultText::writeText(QIODevice& device) const {
    QByteArray piece(resultPieceBytes + ip::MaxResultLineBytes + 1, Qt::Uninitialized);
    char* const start = piece.data();
    char* p = start;
    const bool whole = m_result->forEachLine([&](const char* line, int size) {
        std::memcpy(p, line, size_t(size));
        p += size;
        *p++ = '\n';
        if (p - start >= resultPieceBytes) {
            if (device.write(start, p - start) != p - start)
                return false;
            p = start;
        }
        return true;
    });
    return whole && (p == start || device.write(start, p - start) == p - start);
}

QByteArray SetResultText::bytes() const {
    QByteArray all;
    QBuffer buffer(&all);
    buffer.open(QIODevice::WriteOnly);
    writeText(buffer);
    return all;
}

} // namespace planner

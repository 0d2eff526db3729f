#pragma once

#include "resultlist/linesource.h"

#include <QString>

#include <cstring>

// The range lines of network 10.0.0.0 divided into subnets of four addresses, numbered from 1:
// "k>\t010.a.b.c\tTO\t010.a.b.d". Set `ascii` to false to leave out the ASCII fast path.
class ClassALines : public resultlist::LineSource {
public:
    explicit ClassALines(qint64 count = 4194304, bool ascii = true)
        : m_count(count), m_ascii(ascii) {}

    resultlist::LineCount lineCount() const override { return resultlist::LineCount(m_count); }
    QString line(resultlist::LineNumber index) const override {
        char buffer[MaxAsciiLineBytes];
        return QString::fromLatin1(buffer, format(index.get(), buffer));
    }
    std::optional<int> writeAscii(resultlist::LineNumber index, char* out) const override {
        if (!m_ascii)
            return std::nullopt;
        return format(index.get(), out);
    }

    static QString expected(qint64 index) {
        const qint64 offset = 4 * index;
        const auto address = [&](qint64 host) {
            return QStringLiteral("010.%1.%2.%3")
                .arg(offset >> 16)
                .arg((offset >> 8) & 255)
                .arg((offset & 255) + host);
        };
        return QStringLiteral("%1>\t%2\tTO\t%3").arg(index + 1).arg(address(1), address(2));
    }

private:
    static char* number(qint64 n, char* out) {
        char digits[20];
        int len = 0;
        do {
            digits[len++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (len > 0)
            *out++ = digits[--len];
        return out;
    }
    static char* address(qint64 offset, int host, char* out) {
        std::memcpy(out, "010.", 4);
        out = number(offset >> 16, out + 4);
        *out++ = '.';
        out = number((offset >> 8) & 255, out);
        *out++ = '.';
        return number((offset & 255) + host, out);
    }
    static int format(qint64 index, char* out) {
        const qint64 offset = 4 * index;
        char* p = number(index + 1, out);
        std::memcpy(p, ">\t", 2);
        p = address(offset, 1, p + 2);
        std::memcpy(p, "\tTO\t", 4);
        p = address(offset, 2, p + 4);
        return int(p - out);
    }

    qint64 m_count;
    bool m_ascii;
};

inline const QString CRLF = QStringLiteral("\r\n");

// Source line `index` as the whole text holds it, with its line end.
inline QString gen(qint64 index) {
    return ClassALines::expected(index) + CRLF;
}

// Range lines joined by tabs, as a listing looks with its line breaks removed, cut at `size`.
inline QString joinedListing(qsizetype size) {
    QString text;
    for (qint64 i = 0; text.size() < size; ++i)
        text += ClassALines::expected(i) + QLatin1Char('\t');
    text.truncate(size);
    return text;
}

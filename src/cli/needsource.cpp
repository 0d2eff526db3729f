/*
 * Reads the lists that --needs and --existing take from a file or standard input.
 * namesListSource() tells such a list from items typed in place, readListText() turns the bytes
 * into checked text that carries the name of its source, and readNeedLines() parses needs from it,
 * using that name to place a bad line. A failed read has already been reported when its exit
 * status comes back, whereas a bad need comes back as a UsageError that the caller still has to
 * report.
 */
#include "cli/needsource.h"

#include "cli/itemplace.h"
#include "cli/messageforms.h"
#include "cli/programstatus.h"

#include "ip/blockparser.h"
#include "planning/needlines.h"
#include "planning/texts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace cli {

namespace {

// 65536 bytes are asked for at a time; a read may return fewer.
constexpr qint64 pieceBytes = qint64(1) << 16;

// The UsageError serves here as a pair of phrases, not as an error: linePlace() puts the line
// number behind it. The English phrase has no blank at its end because linePlace() adds one.
UsageError fileSource(const QString& file, ListFile kind) {
    const QString shown = texts::shownText(file);
    // A blank between the name and the line number, as between any Latin text and Chinese.
    if (kind == ListFile::Existing) {
        return {QStringLiteral("现有子网文件 %1 ").arg(shown),
                QStringLiteral("existing subnets file %1").arg(shown)};
    }
    return {QStringLiteral("需求文件 %1 ").arg(shown), QStringLiteral("needs file %1").arg(shown)};
}

UsageError inputSource() {
    return {QStringLiteral("标准输入"), QStringLiteral("standard input")};
}

UsageError cannotReadFile(const QString& file, ListFile kind, const QString& reason) {
    // Name and reason go into a single arg() call, so a "%2" within the file name is not taken for
    // a place marker.
    const QString shown = texts::shownText(file);
    if (kind == ListFile::Existing) {
        return {QStringLiteral("无法读取现有子网文件 %1：%2").arg(shown, reason),
                QStringLiteral("cannot read the existing subnets file %1: %2").arg(shown, reason)};
    }
    return {QStringLiteral("无法读取需求文件 %1：%2").arg(shown, reason),
            QStringLiteral("cannot read the needs file %1: %2").arg(shown, reason)};
}

UsageError notUtf8(const UsageError& source, qsizetype line) {
    const UsageError place = linePlace(source, line);
    return {place.chinese + QStringLiteral("不是 UTF-8 文本"),
            place.english + QStringLiteral("not UTF-8 text")};
}

// Where the bytes stop being UTF-8 (overlong forms, surrogates and values above U+10FFFF
// included), or -1 when they are UTF-8 throughout.
qsizetype firstBadUtf8(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        // The range allowed for the second byte; the bytes after it take 80 to BF. E0 and F0 raise
        // the low end to shut out overlong forms, ED lowers the high end to shut out surrogates,
        // and F4 lowers it to stop at U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            // 80 to BF can only continue a sequence, C0 and C1 would begin overlong forms, and F5
            // to FF begin nothing.
            return i;
        }
        for (int k = 1; k <= more; ++k) {
            // A sequence cut off by the end of the bytes is reported at its first byte, as a wrong
            // continuation byte is.
            if (i + k >= size)
                return i;
            const unsigned char n = b[i + k];
            // E0 80 80 fails here at k = 1, since 80 is below the low end A0, and the result is
            // the position of E0.
            if (n < (k == 1 ? low : 0x80) || n > (k == 1 ? high : 0xBF))
                return i;
        }
        i += more + 1;
    }
    return -1;
}

// The line, counted from 1, that byte `at` is on: LF, CR LF and CR end lines.
qsizetype lineOf(const QByteArray& bytes, qsizetype at) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < at; ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

ip::Outcome<ListText, int> decoded(QByteArray bytes, const UsageError& source,
                                   const MessageWriter& messages) {
    // The mark goes before the check, so the position found and the line counted from it refer to
    // the same shortened bytes. It holds no line end, so the line number stays right.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // fromUtf8() would put replacement characters in place of bad bytes without a word, so the
    // check has to come first.
    const qsizetype bad = firstBadUtf8(bytes);
    if (bad >= 0)
        return refuse(messages, notUtf8(source, lineOf(bytes, bad)));
    return ListText{QString::fromUtf8(bytes), source};
}

} // namespace

bool namesListSource(const QString& list) {
    return list == QLatin1String("-") || list.startsWith(QLatin1Char('@'));
}

ip::Outcome<ListText, int> readListText(const QString& list, ListFile kind, ProgramInput& in,
                                        const MessageWriter& messages) {
    if (list == QLatin1String("-")) {
        QByteArray bytes;
        QByteArray piece(pieceBytes, Qt::Uninitialized);
        while (true) {
            // A negative count is a failure and 0 is the end of the input; a short read just leads
            // to another pass.
            const qint64 n = in.read(piece.data(), pieceBytes);
            if (n < 0) {
                messages(texts::cannotReadMessage(in.failure()).toUtf8());
                return exitFailedOrFound;
            }
            if (n == 0)
                break;
            bytes.append(piece.constData(), n);
        }
        return decoded(std::move(bytes), inputSource(), messages);
    }
    // Drops the first character unseen, so the list must have passed namesListSource() before.
    const QString file = list.mid(1);
    // A directory gets this fixed reason before open() is tried.
    if (QFileInfo(file).isDir())
        return refuse(messages, cannotReadFile(file, kind, QStringLiteral("Is a directory")));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(messages, cannotReadFile(file, kind, f.errorString()));
    // Read to the end rather than by the size given, which a pipe or a device does not have.
    QByteArray bytes;
    QByteArray piece(pieceBytes, Qt::Uninitialized);
    while (true) {
        const qint64 n = f.read(piece.data(), pieceBytes);
        if (n < 0)
            return refuse(messages, cannotReadFile(file, kind, f.errorString()));
        if (n == 0)
            break;
        bytes.append(piece.constData(), n);
    }
    return decoded(std::move(bytes), fileSource(file, kind), messages);
}

UsageError linePlace(const UsageError& source, qsizetype line) {
    return {QStringLiteral("%1第 %2 行：").arg(source.chinese).arg(line),
            QStringLiteral("%1 line %2: ").arg(source.english).arg(line)};
}

// Stops at the first count that cannot be read and returns the refusal alone, without the needs
// read before it.
ip::Outcome<NeedLines, UsageError> readNeedLines(const ListText& needs) {
    NeedLines read;
    planning::NeedLineReader reader(needs.text);
    planning::NeedLineCells cells;
    while (reader.next(cells)) {
        const QStringView hosts = cells.hosts();
        // Digit groups are rare: most counts are read where they stand.
        const bool grouped =
            std::any_of(hosts.begin(), hosts.end(), [](QChar c) { return !c.isDigit(); });
        const auto count =
            grouped ? ip::parseCount(planning::withoutDigitGroups(hosts)) : ip::parseCount(hosts);
        if (count.isRefused()) {
            // The need's number counts needs, not lines: with two already read this one is number
            // 3, whatever line it stands on. The line goes into the place instead.
            const qsizetype number = qsizetype(read.needs.size()) + 1;
            const ip::Wording reason = planning::texts::needHostsProblem(
                count.refusal(), number, texts::shownText(hosts.toString()),
                texts::shownText(cells.text.toString()));
            const UsageError place = linePlace(needs.source, cells.line);
            return UsageError{place.chinese + reason.sentence, place.english + reason.english};
        }
        // The two vectors grow together, so that lines[i] is the line of needs[i].
        read.needs.push_back({cells.name().toString(), count.value()});
        read.lines.push_back(cells.line);
    }
    return read;
}

} // namespace cli

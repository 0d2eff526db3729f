// Fuzzes the result list's document with what a user and the program do to it: typing and
// replacing at arbitrary places, pastes of its own pieces and of other programs' texts (long
// lines, many lines, every kind of line break), appended lines and listings, undo and clear.
// After every step the document must hold what one plain string holding the same text holds:
// the whole text, its line counts, sampled lines and lengths, a piece's text, its save, its
// screen-reader offsets and a search in it.
#include "resultlist/dottedaddress.h"
#include "resultlist/finder.h"
#include "resultlist/linesource.h"
#include "resultlist/resultdocument.h"
#include "resultlist/textfragment.h"
#include "resultlist/textlines.h"
#include "resultlist/textoffsets.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QBuffer>
#include <QString>
#include <QStringEncoder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using resultlist::LineCount;
using resultlist::LineNumber;
using resultlist::LineSource;
using resultlist::ResultDocument;
using resultlist::TextFragment;
using resultlist::TextPosition;

namespace {

const QString CRLF = QStringLiteral("\r\n");

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "document and model differ: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok)
        fail(what);
}

// Lines made on demand: a number and a run of letters whose length cycles up to the longest line
// an ASCII source may write, some of them empty. With Form::Mixed every seventh line is Chinese
// and has no ASCII form; with Form::Plain no line has one.
class MadeLines : public LineSource {
public:
    enum class Form { Ascii, Mixed, Plain };
    explicit MadeLines(Form form) : m_form(form) {}

    LineCount lineCount() const override { return LineCount(3000); }
    QString line(LineNumber index) const override {
        const qint64 i = index.get();
        if (i % 11 == 5)
            return QString();
        if (m_form == Form::Mixed && i % 7 == 0)
            return QStringLiteral("子网%1").arg(i);
        QString text = QString::number(i) + QLatin1Char(':');
        text += QString(int(i * 7 % (MaxAsciiLineBytes - text.size() + 1)),
                        QLatin1Char(char('a' + i % 26)));
        return text;
    }
    std::optional<int> writeAscii(LineNumber index, char* out) const override {
        if (m_form == Form::Plain || (m_form == Form::Mixed && index.get() % 7 == 0))
            return std::nullopt;
        const QByteArray bytes = line(index).toLatin1();
        std::memcpy(out, bytes.constData(), std::size_t(bytes.size()));
        return int(bytes.size());
    }

private:
    Form m_form;
};

QString withCrlf(QString text) {
    text.replace(CRLF, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), CRLF);
}

// Characters GBK holds, so that a save is the model's text in GBK whichever of its supersets the
// list saves in.
const QString Alphabet = QStringLiteral("abcKk 01.9\t中文子网：");
const QString Breaks[] = {CRLF, QStringLiteral("\n"), QStringLiteral("\r")};

// A text as a user types or pastes it: a few characters and line breaks, one long line or many
// lines from another program.
QString takeText(FuzzedDataProvider& in) {
    // Most texts are short: a long or many-lined one costs every check that follows.
    switch (in.ConsumeIntegralInRange(0, 23)) {
    case 0: {
        const int length = in.PickValueInArray({70, 1100, 4000, 70000, 600000});
        return QString(length, Alphabet.at(in.ConsumeIntegralInRange<int>(0, Alphabet.size() - 1)));
    }
    case 1: {
        const int lines = in.PickValueInArray({1023, 1025, 3000});
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QLatin1Char('p') + QString::number(i) +
                    (i % 5 == 2 ? QStringLiteral("子网") : QString()) + Breaks[i % 3];
        if (in.ConsumeBool())
            text.chop(1);
        return text;
    }
    default: {
        QString text;
        for (int n = in.ConsumeIntegralInRange(0, 12); n > 0; --n) {
            const int c = in.ConsumeIntegralInRange<int>(0, Alphabet.size() + 2);
            text += c < Alphabet.size() ? QString(Alphabet.at(c)) : Breaks[c - Alphabet.size()];
        }
        return text;
    }
    }
}

// The same text as one string, CR LF between lines, and the edits undo would revert in it.
class Model {
public:
    struct Step {
        qsizetype at = 0;
        qsizetype insertedLength = 0;
        QString removed;
        bool typing = false;
        // Typing right after typing: the document may undo both as one step.
        bool mayJoinPrevious = false;
    };

    const QString& text() const { return m_text; }
    qint64 caretLines() const { return qint64(m_starts.size()); }
    qsizetype lineLength(qint64 line) const {
        const qsizetype end = line + 1 < caretLines() ? m_starts[line + 1] - 2 : m_text.size();
        return end - m_starts[line];
    }
    QString line(qint64 line) const { return m_text.mid(m_starts[line], lineLength(line)); }
    // The position as the document clamps it, and its offset in the text.
    TextPosition clamped(TextPosition p) const {
        p.line = LineNumber(std::clamp<qint64>(p.line.get(), 0, caretLines() - 1));
        p.column = std::clamp<int>(p.column, 0, int(lineLength(p.line.get())));
        return p;
    }
    qsizetype offset(TextPosition p) const { return m_starts[p.line.get()] + p.column; }
    // Two positions clamped and in order, as the document takes a stretch; the text between.
    std::pair<TextPosition, TextPosition> stretch(TextPosition a, TextPosition b) const {
        a = clamped(a);
        b = clamped(b);
        return b < a ? std::pair(b, a) : std::pair(a, b);
    }
    QString textBetween(std::pair<TextPosition, TextPosition> stretch) const {
        return m_text.mid(offset(stretch.first), offset(stretch.second) - offset(stretch.first));
    }
    TextPosition positionAt(qsizetype offset) const {
        const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
        const qint64 line = qint64(next - m_starts.begin()) - 1;
        return {LineNumber(line), int(offset - m_starts[line])};
    }
    std::vector<Step>& undo() { return m_undo; }

    // The text with `text` put between a and b, as the document edits; the end of what went in.
    TextPosition edit(TextPosition a, TextPosition b, const QString& text, bool typing) {
        const auto [start, end] = stretch(a, b);
        if (start == end && text.isEmpty())
            return start; // nothing to do, nothing to undo
        const qsizetype from = offset(start);
        const qsizetype to = offset(end);
        const QString inserted = withCrlf(text);
        const bool join = typing && !m_undo.empty() && m_undo.back().typing;
        m_undo.push_back({from, inserted.size(), m_text.mid(from, to - from), typing, join});
        m_text.replace(from, to - from, inserted);
        index();
        return positionAt(from + inserted.size());
    }
    // Reverts the last step and, while the text is not `undone` yet, the typing it may have
    // joined; returns the offset after the restored text.
    qsizetype revert(const QString& undone) {
        Step step;
        do {
            step = m_undo.back();
            m_undo.pop_back();
            m_text.replace(step.at, step.insertedLength, step.removed);
        } while (step.mayJoinPrevious && m_text != undone);
        index();
        return step.at + step.removed.size();
    }
    // The program's lines go after the text, on a line of their own.
    void append(const QString& lines) {
        if (!m_text.isEmpty() && !m_text.endsWith(CRLF))
            m_text += CRLF;
        m_text += lines + CRLF;
        if (!m_undo.empty())
            m_undo.back().typing = false;
        index();
    }
    void clear() {
        m_text.clear();
        m_undo.clear();
        index();
    }

private:
    void index() {
        m_starts.assign(1, 0);
        for (qsizetype at = m_text.indexOf(CRLF); at >= 0; at = m_text.indexOf(CRLF, at + 2))
            m_starts.push_back(at + 2);
    }

    QString m_text;
    std::vector<qsizetype> m_starts{0};
    std::vector<Step> m_undo;
};

TextPosition takePosition(FuzzedDataProvider& in, const Model& model) {
    // One step beyond each end too: the document clamps.
    const qint64 line = in.ConsumeIntegralInRange<qint64>(-1, model.caretLines());
    const qint64 shown = std::clamp<qint64>(line, 0, model.caretLines() - 1);
    return {LineNumber(line), in.ConsumeIntegralInRange<int>(-1, int(model.lineLength(shown)) + 1)};
}

void checkFind(FuzzedDataProvider& in, const ResultDocument& doc, const Model& model) {
    QString query = model.line(in.ConsumeIntegralInRange<qint64>(0, model.caretLines() - 1));
    const qsizetype start = in.ConsumeIntegralInRange<qsizetype>(0, query.size());
    query = query.mid(start, in.ConsumeIntegralInRange<qsizetype>(0, 8));
    if (in.ConsumeBool())
        query += Alphabet.at(in.ConsumeIntegralInRange<int>(0, Alphabet.size() - 1));
    const auto cs = in.ConsumeBool() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool backward = in.ConsumeBool();
    const TextPosition from = model.clamped(takePosition(in, model));
    const TextPosition to = model.clamped(takePosition(in, model));

    const resultlist::Finder finder(query, cs);
    const resultlist::Finder::Result result = finder.find(doc, from, to, backward);
    // An address is searched for without the blanks around it.
    const QString searched = resultlist::parseDottedAddress(query) ? query.trimmed() : query;
    qsizetype expected = -1;
    if (!searched.isEmpty() && from <= to) {
        const QString stretch = model.textBetween({from, to});
        expected =
            backward ? stretch.lastIndexOf(searched, -1, cs) : stretch.indexOf(searched, 0, cs);
        if (expected >= 0)
            expected += model.offset(from);
    }
    check((result.status == resultlist::Finder::Status::Found) == (expected >= 0), "find: found");
    if (expected >= 0) {
        check(model.offset(result.match.start) == expected, "find: match start");
        check(model.offset(result.match.end) == expected + searched.size(), "find: match end");
    }
}

// Everything the document tells about its text against the model.
void checkAll(FuzzedDataProvider& in, const ResultDocument& doc,
              const resultlist::TextOffsets& offsets, const Model& model) {
    const QString& text = model.text();
    check(doc.text() == text, "whole text");
    const qint64 caretLines = model.caretLines();
    check(doc.caretLineCount() == LineCount(caretLines), "caret line count");
    const bool openEnd = model.lineLength(caretLines - 1) > 0;
    check(doc.lineCount() == LineCount(openEnd ? caretLines : caretLines - 1), "line count");
    check(doc.isEmpty() == text.isEmpty(), "empty");
    check(doc.endPosition() ==
              TextPosition{LineNumber(caretLines - 1), int(model.lineLength(caretLines - 1))},
          "end position");

    for (qint64 line :
         {qint64(0), caretLines - 1, in.ConsumeIntegralInRange<qint64>(0, caretLines - 1)})
        check(doc.line(LineNumber(line)) == model.line(line), "line");
    const qint64 first = in.ConsumeIntegralInRange<qint64>(-2, caretLines);
    const qint64 count = in.ConsumeIntegralInRange<qint64>(-1, caretLines + 2);
    qint64 length = 0;
    for (qint64 l = std::max<qint64>(first, 0); l < std::min(first + count, caretLines); ++l)
        length += model.lineLength(l);
    check(doc.textLength(LineNumber(first), LineCount(count)) == length, "text length");

    const TextPosition pieceFrom = takePosition(in, model);
    const auto stretch = model.stretch(pieceFrom, takePosition(in, model));
    const QString piece = model.textBetween(stretch);
    const TextFragment fragment = doc.fragment(stretch.first, stretch.second);
    check(fragment.text() == piece, "piece text");
    check(fragment.toUtf8() == piece.toUtf8(), "piece in UTF-8");
    check(fragment.lineCount() == LineCount(piece.count(CRLF) + 1), "piece line count");

    // A save, and a search, cost the most: every other step.
    if (in.ConsumeBool()) {
        QBuffer saved;
        saved.open(QIODevice::WriteOnly);
        check(doc.writeText(saved), "save");
        QStringEncoder gbk("GBK");
        check(saved.data() == QByteArray(gbk.encode(text)), "saved bytes");
    }

    // A screen reader counts one character for each line end.
    check(offsets.length() == text.size() - (caretLines - 1), "reader length");
    const TextPosition p = model.clamped(takePosition(in, model));
    const qint64 readerOffset = model.offset(p) - p.line.get();
    check(offsets.offsetOf(p) == readerOffset, "reader offset");
    check(offsets.positionAt(readerOffset) == p, "reader position");

    if (in.ConsumeBool())
        checkFind(in, doc, model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<const LineSource> sources[] = {
        std::make_shared<MadeLines>(MadeLines::Form::Ascii),
        std::make_shared<MadeLines>(MadeLines::Form::Mixed),
        std::make_shared<MadeLines>(MadeLines::Form::Plain)};

    FuzzedDataProvider in(data, size);
    ResultDocument doc;
    resultlist::TextOffsets offsets(&doc);
    Model model;
    // Fewer steps than the document keeps undo steps, and no text past a few million characters.
    for (int step = 0; step < 400 && in.remaining_bytes() > 0 && model.text().size() < 4000000;
         ++step) {
        switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: { // a line the program appends
            const QString line = takeText(in);
            doc.appendLine(line);
            model.append(withCrlf(line));
            break;
        }
        case 1: { // a listing's lines, or a text held in one buffer
            std::shared_ptr<const LineSource> source;
            const int kind = in.ConsumeIntegralInRange(0, 3);
            if (kind < 3)
                source = sources[kind];
            else
                source = resultlist::TextLines::fromText(takeText(in));
            const qint64 total = source->lineCount().get();
            const qint64 first = in.ConsumeIntegralInRange<qint64>(-2, total + 1);
            const qint64 count = in.PickValueInArray<qint64>({-1, 0, 1, 2, 3, 50, 1500, 3001});
            doc.appendLines(source, LineNumber(first), LineCount(count));
            const qint64 from = std::max<qint64>(first, 0);
            const qint64 end = std::min(from + std::max<qint64>(count, 0), total);
            if (end > from) {
                QStringList lines;
                for (qint64 i = from; i < end; ++i)
                    lines << source->line(LineNumber(i));
                model.append(lines.join(CRLF));
            }
            break;
        }
        case 2:
        case 3:
        case 4: { // an edit, typing or pasting another program's text
            const TextPosition a = takePosition(in, model);
            const TextPosition b = takePosition(in, model);
            const bool typing = in.ConsumeBool();
            const QString text = takeText(in);
            const auto kind =
                typing ? ResultDocument::EditKind::Typing : ResultDocument::EditKind::Other;
            check(doc.replace(a, b, text, kind) == model.edit(a, b, text, typing),
                  "end of the edit");
            break;
        }
        case 5: { // a paste of a piece of the list itself
            const TextPosition copyFrom = takePosition(in, model);
            const auto copied = model.stretch(copyFrom, takePosition(in, model));
            const TextFragment piece = doc.fragment(copied.first, copied.second);
            const QString pieceText = model.textBetween(copied);
            const TextPosition a = takePosition(in, model);
            const TextPosition b = takePosition(in, model);
            check(doc.replace(a, b, piece) == model.edit(a, b, pieceText, false),
                  "end of the paste");
            break;
        }
        case 6:
        case 7: { // undo: consecutive typing goes as one step
            TextPosition caret;
            const bool undone = doc.undo(&caret);
            check(undone == !model.undo().empty(), "something to undo");
            if (!undone)
                break;
            const qsizetype end = model.revert(doc.text());
            check(caret == model.positionAt(end), "caret after undo");
            break;
        }
        case 8:
            doc.clear();
            model.clear();
            break;
        default:
            break;
        }
        checkAll(in, doc, offsets, model);
    }
    return 0;
}

/*
 * Checks a document that mixes literal lines with runs generated by a line source, comparing it
 * with plain strings, known bytes and line counts. Most tests are tables, where a _data function
 * supplies the rows and the test of the same name builds a fresh document for each. Short scripts
 * passed to run() do the building where the order of appends, edits and undos matters. Saves go
 * into a buffer when the exact bytes count, or into a device that counts them and can refuse them
 * when the listing is large. The last test walks a stretch of lines with a visitor and checks that
 * the pieces meet without gap or overlap.
 */
#include "classalines.h"
#include "resultlist/resultdocument.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

using resultlist::LineCount;
using resultlist::LineNumber;
using resultlist::ResultDocument;
using resultlist::TextPosition;

namespace {

// Runs a small script against a document:
//   L<text>          appendLine
//   G<first>,<count> appendLines of the class A range lines (with the ASCII fast path)
//   N<first>,<count> the same lines from a source without the fast path
//   C                clear
//   E<l>,<c>,<l>,<c>,<text>  replace (a column of -1 is the end of the line)
//   U                undo
void run(ResultDocument& doc, const QStringList& script) {
    // Both sources live for the whole process, so the rows share them. Nothing here changes them,
    // which keeps the rows independent of each other.
    static const auto ascii = std::make_shared<ClassALines>();
    static const auto plain = std::make_shared<ClassALines>(4194304, false);
    for (const QString& step : script) {
        // A step must have at least its operation letter; at(0) on an empty string is out of
        // range.
        const QChar op = step.at(0);
        const QString arg = step.mid(1);
        const QStringList parts = arg.split(QLatin1Char(','));
        if (op == QLatin1Char('L')) {
            doc.appendLine(arg);
        } else if (op == QLatin1Char('G') || op == QLatin1Char('N')) {
            doc.appendLines(op == QLatin1Char('G') ? ascii : plain,
                            LineNumber(parts[0].toLongLong()), LineCount(parts[1].toLongLong()));
        } else if (op == QLatin1Char('C')) {
            doc.clear();
        } else if (op == QLatin1Char('E')) {
            // Looks up -1 in the document as it stands when the step runs, so the end of the line
            // takes earlier steps into account.
            auto column = [&](int part, LineNumber line) {
                const int c = parts[part].toInt();
                return c < 0 ? int(doc.line(line).size()) : c;
            };
            const LineNumber l0(parts[0].toLongLong()), l1(parts[2].toLongLong());
            // Splitting at commas also cut the text, so the parts from the fifth on are joined
            // again: "E0,0,0,0,a,b" inserts "a,b".
            doc.replace({l0, column(1, l0)}, {l1, column(3, l1)}, parts.mid(4).join(','));
        } else if (op == QLatin1Char('U')) {
            // A script may undo only while there is something to undo. A failure here leaves run()
            // and marks the test as failed, but the calling test function still goes on.
            QVERIFY(doc.undo());
        }
    }
}

// Collects what a save writes, keeping only the first and last bytes of long texts.
class SinkDevice : public QIODevice {
public:
    // With the default of -1 the device takes everything. It opens itself, so it can be handed to
    // a save straight away.
    explicit SinkDevice(qint64 failAfter = -1) : m_failAfter(failAfter) {
        open(QIODevice::WriteOnly);
    }
    qint64 total = 0;
    qint64 lineEnds = 0;
    QByteArray head;
    QByteArray tail;

protected:
    // QIODevice demands an override; nothing can be read from a device that only collects.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        // A block that would pass the limit is refused whole, so total never exceeds failAfter.
        // With a limit of 0 the first block that has any bytes fails.
        if (m_failAfter >= 0 && total + len > m_failAfter) {
            setErrorString(QStringLiteral("disk full"));
            return -1;
        }
        total += len;
        lineEnds += std::count(data, data + len, '\n');
        if (head.size() < 4096)
            head.append(data, std::min<qint64>(len, 4096 - head.size()));
        // Cut back to 4096 bytes only after growing past 8192, so the end of a long save is kept
        // without trimming at every small write.
        tail.append(data, len);
        if (tail.size() > 8192)
            tail = tail.right(4096);
        return len;
    }

private:
    qint64 m_failAfter;
};

// For numbers from zero up, with 0 counting as one digit: 255 gives 1 + digits(25), then 2 +
// digits(2), which is 3.
int digits(qint64 n) {
    return n < 10 ? 1 : 1 + digits(n / 10);
}

} // namespace

class TestResultDocument : public QObject {
    Q_OBJECT
private slots:
    void wholeText_data();
    void wholeText();
    void editMatchesPlainString_data();
    void editMatchesPlainString();
    void largeListingSampled();
    void accumulatedListingsStayCompact();
    void gbkBytes_data();
    void gbkBytes();
    void saveReportsWriteFailure_data();
    void saveReportsWriteFailure();
    void visitTilesTheStretch_data();
    void visitTilesTheStretch();
};

void TestResultDocument::wholeText_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    // How often the document signals a change over the whole script. Steps that change nothing and
    // clear() add nothing to it.
    QTest::addColumn<int>("changes");
    QTest::addColumn<qint64>("lines");

    QTest::newRow("empty") << QStringList{} << QString() << 0 << qint64(0);
    QTest::newRow("one empty line is a line end") << QStringList{"L"} << CRLF << 1 << qint64(1);
    QTest::newRow("header and listing")
        << QStringList{"Lhead", "G0,3"} << "head" + CRLF + gen(0) + gen(1) + gen(2) << 2
        << qint64(4);
    // Five steps give five signals. The seven lines are h1, two generated, the empty one, h2 and
    // two generated.
    QTest::newRow("kept results follow the empty line")
        << QStringList{"Lh1", "G0,2", "L", "Lh2", "G2,2"}
        << "h1" + CRLF + gen(0) + gen(1) + CRLF + "h2" + CRLF + gen(2) + gen(3) << 5 << qint64(7);
    QTest::newRow("clear is silent and empties")
        << QStringList{"La", "C", "Lb"} << "b" + CRLF << 2 << qint64(1);
    // One call gives one signal, however many lines the text breaks into.
    QTest::newRow("appended line break makes two lines")
        << QStringList{"La\nb"} << "a" + CRLF + "b" + CRLF << 1 << qint64(2);
    QTest::newRow("source without fast path")
        << QStringList{"N4194302,2"} << gen(4194302) + gen(4194303) << 1 << qint64(2);
    QTest::newRow("block past the source's end is cut")
        << QStringList{"G4194303,5"} << gen(4194303) << 1 << qint64(1);
    QTest::newRow("empty block changes nothing")
        << QStringList{"G5,0"} << QString() << 0 << qint64(0);
    QTest::newRow("typed line stays without line end")
        << QStringList{"G0,1", "E1,0,1,0,z"} << gen(0) + "z" << 2 << qint64(2);
    // "x" has no line end yet, so the append has to supply one before "y" can start its own line.
    QTest::newRow("append after typed line starts a new line")
        << QStringList{"E0,0,0,0,x", "Ly", "G0,1"} << "x" + CRLF + "y" + CRLF + gen(0) << 3
        << qint64(3);
    QTest::newRow("edit without effect is silent")
        << QStringList{"La", "E0,1,0,1,"} << "a" + CRLF << 1 << qint64(1);
    QTest::newRow("undo restores and signals")
        << QStringList{"G0,3", "E1,2,2,-1,Q", "U"} << gen(0) + gen(1) + gen(2) << 3 << qint64(3);
    // Position 4,0 is the place after the four lines, so the last line end goes too and no empty
    // line remains.
    QTest::newRow("deleting everything empties")
        << QStringList{"La", "G0,3", "E0,0,4,0,"} << QString() << 3 << qint64(0);
    // The program's lines stay when the user's edits before them are undone. Those that took the
    // place of the empty last line follow what the undo restores on it, as after typing at the end.
    QTest::newRow("undo after an append onto a typed line end")
        << QStringList{"E0,0,0,0,a", "E0,1,0,1,\n", "Lh", "U"} << "ah" + CRLF << 4 << qint64(1);
    // The listing takes the place of the empty line after "a". The first undo removes the typed
    // break, the second the "a", and the two generated lines remain.
    QTest::newRow("undo after an append keeps the listing")
        << QStringList{"E0,0,0,0,a", "E0,1,0,1,\n", "G0,2", "U", "U"} << gen(0) + gen(1) << 5
        << qint64(2);
    QTest::newRow("undo after an append after a typed line")
        << QStringList{"La", "E1,0,1,0,x", "Lh", "U"} << "a" + CRLF + CRLF + "h" + CRLF << 4
        << qint64(3);
    // Deleting "b" leaves an empty last line, which "h" then takes. The undo puts "b" back in
    // front of it, giving "bh", and the two lines above stay as they were.
    QTest::newRow("undo after an append leaves earlier lines")
        << QStringList{"E0,0,0,0,a\n\nb", "E2,0,2,1,", "Lh", "U"} << "a" + CRLF + CRLF + "bh" + CRLF
        << 4 << qint64(3);
}

void TestResultDocument::wholeText() {
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(int, changes);
    QFETCH(qint64, lines);

    ResultDocument doc;
    // Connected before the script runs, so every signal of every step is counted.
    QSignalSpy changed(&doc, &ResultDocument::changed);
    run(doc, script);
    QCOMPARE(doc.text(), text);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(doc.lineCount(), LineCount(lines));
    QCOMPARE(doc.isEmpty(), text.isEmpty());
    // The range from the start to endPosition() has to cover the whole text, including a last line
    // without a line end.
    QCOMPARE(doc.text(TextPosition{}, doc.endPosition()), text);
}

void TestResultDocument::editMatchesPlainString_data() {
    QTest::addColumn<qint64>("fromLine");
    // A column of -1 stands for the end of its line and is resolved in the test, where the lines
    // are known.
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<qint64>("toLine");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<QString>("insert");

    // Caret lines: 0-1 headers, 2-7 the listing, 8 an empty line, 9 the place after the end.
    QTest::newRow("type at listing start") << qint64(2) << 0 << qint64(2) << 0 << "x";
    QTest::newRow("type inside listing") << qint64(4) << 3 << qint64(4) << 3 << "yz";
    QTest::newRow("type at listing end") << qint64(7) << -1 << qint64(7) << -1 << "w";
    QTest::newRow("delete across line ends") << qint64(3) << 5 << qint64(6) << 2 << "";
    QTest::newRow("join two listing lines") << qint64(4) << -1 << qint64(5) << 0 << "";
    QTest::newRow("split a listing line") << qint64(5) << 4 << qint64(5) << 4 << "\n";
    QTest::newRow("paste lines into listing")
        << qint64(3) << 2 << qint64(3) << 2 << "p1\r\np2\r\np3";
    QTest::newRow("paste with LF and CR over range")
        << qint64(2) << 1 << qint64(7) << 3 << "a\nb\rc\r\n";
    QTest::newRow("replace from header into listing") << qint64(1) << 2 << qint64(3) << 1 << "QQ";
    QTest::newRow("type after the end") << qint64(9) << 0 << qint64(9) << 0 << "tail";
    QTest::newRow("backspace the last line end") << qint64(8) << 0 << qint64(9) << 0 << "";
    QTest::newRow("replace everything") << qint64(0) << 0 << qint64(9) << 0 << "only";
    QTest::newRow("Chinese text") << qint64(6) << 1 << qint64(6) << 1
                                  << QStringLiteral("\u4e2d\u6587");
}

void TestResultDocument::editMatchesPlainString() {
    QFETCH(qint64, fromLine);
    QFETCH(int, fromColumn);
    QFETCH(qint64, toLine);
    QFETCH(int, toColumn);
    QFETCH(QString, insert);

    ResultDocument doc;
    run(doc, {"Lhead one", "Lhead two", "G100,6", "L"});
    QString model = "head one" + CRLF + "head two" + CRLF;
    for (int i = 100; i < 106; ++i)
        model += gen(i);
    model += CRLF;
    QCOMPARE(doc.text(), model);
    const QString original = model;
    // Two headers, the empty line and the place after the end: that place counts as a literal line
    // as well.
    const LineCount literalBefore = doc.literalLineCount();

    QStringList modelLines = model.split(CRLF);
    if (fromColumn < 0)
        fromColumn = modelLines[fromLine].size();
    if (toColumn < 0)
        toColumn = modelLines[toLine].size();
    // Adds up the lengths of the lines before, each with 2 for its CR LF, and then the column.
    auto offset = [&](qint64 line, int column) {
        qsizetype o = column;
        for (qint64 i = 0; i < line; ++i)
            o += modelLines[i].size() + 2;
        return o;
    };
    QString insertCrlf = insert;
    // Pairs shrink to LF first, so that no CR LF is taken for two breaks: "a\nb\rc\r\n" ends up
    // with three CR LF.
    insertCrlf.replace(CRLF, "\n").replace('\r', '\n').replace("\n", CRLF);
    const qsizetype start = offset(fromLine, fromColumn);
    model.replace(start, offset(toLine, toColumn) - start, insertCrlf);

    // Connected after the document is built, so it sees one signal for the edit and a second for
    // the undo.
    QSignalSpy changed(&doc, &ResultDocument::changed);
    const TextPosition end =
        doc.replace({LineNumber(fromLine), fromColumn}, {LineNumber(toLine), toColumn}, insert);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.text(), model);
    // The returned position must be the end of the inserted text, so everything before it is the
    // model up to there.
    QCOMPARE(doc.text({}, end), model.left(start + insertCrlf.size()));
    const QStringList newLines = model.split(CRLF);
    QCOMPARE(doc.caretLineCount(), LineCount(newLines.size()));
    for (int i = 0; i < newLines.size(); ++i)
        QCOMPARE(doc.line(LineNumber(i)), newLines[i]);

    // Only the touched lines became literal text.
    qint64 literalTouched = 0;
    for (qint64 l = fromLine; l <= toLine; ++l)
        literalTouched += (l < 2 || l > 7) ? 1 : 0;
    const qint64 inserted = insertCrlf.count(CRLF) + 1;
    QCOMPARE(doc.literalLineCount(),
             literalBefore - LineCount(literalTouched) + LineCount(inserted));

    QVERIFY(doc.undo());
    QCOMPARE(doc.text(), original);
    // The touched lines must be generated again after the undo, not merely show the same text.
    QCOMPARE(doc.literalLineCount(), literalBefore);
    QCOMPARE(changed.count(), 2);
}

void TestResultDocument::largeListingSampled() {
    ResultDocument doc;
    doc.appendLine(QStringLiteral("first"));
    doc.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(4194304));
    QCOMPARE(doc.lineCount(), LineCount(4194305));
    for (qint64 k : {qint64(0), qint64(1), qint64(63), qint64(64), qint64(16383), qint64(16384),
                     qint64(2999999), qint64(4194303)})
        QCOMPARE(doc.line(LineNumber(k + 1)), ClassALines::expected(k));
    // Pins the helper itself to a written-out text, since the other comparisons rely on it.
    QCOMPARE(ClassALines::expected(4194303),
             QStringLiteral("4194304>\t010.255.255.253\tTO\t010.255.255.254"));
    QCOMPARE(doc.text({LineNumber(3000000), 3}, {LineNumber(3000002), 4}),
             ClassALines::expected(2999999).mid(3) + CRLF + gen(3000000) +
                 ClassALines::expected(3000001).left(4));

    // A save streams every line with its line end.
    SinkDevice sink;
    QVERIFY(doc.writeText(sink));
    // The header "first" and its CR LF.
    qint64 expectedBytes = 5 + 2;
    for (qint64 k = 1; k <= 4194304; ++k) {
        const qint64 o = 4 * (k - 1);
        // The length of the address up to its last dot: 4 for the padded first part with its dot,
        // the digits of the two middle parts, and 2 dots.
        const int network = 4 + digits(o >> 16) + digits((o >> 8) & 255) + 2;
        expectedBytes += digits(k) + 2 + network + digits((o & 255) + 1) + 4 + network +
                         digits((o & 255) + 2) + 2;
    }
    QCOMPARE(sink.total, expectedBytes);
    QCOMPARE(sink.lineEnds, qint64(4194305));
    QVERIFY(sink.head.startsWith(("first" + CRLF + gen(0) + gen(1)).toLatin1()));
    QVERIFY(sink.tail.endsWith((gen(4194302) + gen(4194303)).toLatin1()));

    // Typing inside the listing keeps the rest generated.
    const TextPosition inListing{LineNumber(3000000), 0};
    doc.replace(inListing, inListing, QStringLiteral("#"));
    QCOMPARE(doc.line(LineNumber(3000000)), "#" + ClassALines::expected(2999999));
    QCOMPARE(doc.line(LineNumber(3000001)), ClassALines::expected(3000000));
    // The header, the edited line and the place after the end.
    QCOMPARE(doc.literalLineCount(), LineCount(3));
}

void TestResultDocument::accumulatedListingsStayCompact() {
    ResultDocument doc;
    const auto source = std::make_shared<ClassALines>();
    for (int i = 0; i < 50; ++i) {
        doc.appendLine(QStringLiteral("header %1").arg(i));
        doc.appendLines(source, LineNumber(), source->lineCount());
    }
    QCOMPARE(doc.lineCount(), LineCount(qint64(50) * 4194305));
    // 50 headers and the place after the end. None of the roughly 210 million listing lines may
    // become literal.
    QCOMPARE(doc.literalLineCount(), LineCount(51));
    // One segment for each header and each listing, and one more for the end: 50 * 2 + 1.
    QVERIFY(doc.segmentCount() <= 101);
    const LineNumber base(qint64(37) * 4194305);
    QCOMPARE(doc.line(base), QStringLiteral("header 37"));
    QCOMPARE(doc.line(base + LineCount(1234567)), ClassALines::expected(1234566));
}

void TestResultDocument::gbkBytes_data() {
    QTest::addColumn<QStringList>("lines");
    // Written in lower case, because that is what toHex() returns; the pieces of each literal join
    // into one string.
    QTest::addColumn<QByteArray>("hex");

    QTest::newRow("address line, class A")
        << QStringList{QStringLiteral("您要划分的IP地址是：010.000.000.000  是 A 类IP地址 ")}
        << QByteArray("c4fad2aabbaeb7d6b5c44950b5d8d6b7cac7a3ba"
                      "3031302e3030302e3030302e303030"
                      "2020cac7204120c0e04950b5d8d6b720"
                      "0d0a");
    QTest::newRow("count line, class C")
        << QStringList{QStringLiteral("您要划分的子网数量是  4 个，子网掩码是：255.255.255.192")}
        << QByteArray("c4fad2aabbaeb7d6b5c4d7d3cdf8cafdc1bfcac720"
                      "2034"
                      "20b8f6a3acd7d3cdf8d1dac2ebcac7a3ba"
                      "3235352e3235352e3235352e313932"
                      "0d0a");
    QTest::newRow("two fixed lines and an empty line")
        << QStringList{QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"),
                       QStringLiteral("每段子网的广播地址是TO后IP最后一位加1"), QString()}
        << QByteArray("c3bfb6ced7d3cdf8b5c4cdf8c2e7bac5cac7544fc7b04950b5c4d7eebaf3d2bbcebbbcf531"
                      "0d0a"
                      "c3bfb6ced7d3cdf8b5c4b9e3b2a5b5d8d6b7cac7544fbaf34950d7eebaf3d2bbcebbbcd331"
                      "0d0a"
                      "0d0a");
    QTest::newRow("range line, class C")
        << QStringList{QStringLiteral("2>\t192.168.001.65\tTO\t192.168.001.126")}
        << QByteArray("323e093139322e3136382e3030312e3635"
                      "09544f09"
                      "3139322e3136382e3030312e313236"
                      "0d0a");
    QTest::newRow("empty list writes nothing") << QStringList{} << QByteArray();
}

void TestResultDocument::gbkBytes() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, hex);

    ResultDocument doc;
    for (const QString& line : lines)
        doc.appendLine(line);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(doc.writeText(buffer));
    // Compared as hex, so a mismatch shows readable digits instead of raw bytes.
    QCOMPARE(buffer.data().toHex(), hex);
}

void TestResultDocument::saveReportsWriteFailure_data() {
    QTest::addColumn<qint64>("failAfter");
    QTest::newRow("refused at once") << qint64(0);
    QTest::newRow("refused after the first megabyte") << qint64(1 << 20);
    // The limit must lie below the size of the whole save, or nothing would be refused. A range
    // line takes at least 27 bytes, so the listing alone comes to more than 113 million.
    QTest::newRow("refused midway") << qint64(80000000);
}

void TestResultDocument::saveReportsWriteFailure() {
    QFETCH(qint64, failAfter);
    ResultDocument doc;
    doc.appendLine(QStringLiteral("您要划分的IP地址是："));
    doc.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(4194304));
    SinkDevice sink(failAfter);
    QVERIFY(!doc.writeText(sink));
    // The save must leave the device's own message in place for the caller to show.
    QCOMPARE(sink.errorString(), QStringLiteral("disk full"));
    // Only accepted blocks are counted, so the total stays within the limit.
    QVERIFY(sink.total <= failAfter);
}

void TestResultDocument::visitTilesTheStretch_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<int>("calls");

    // Caret lines: h1, three generated, an empty line, h2, two generated, the place after the
    // end; the edit turns generated line 3 into a literal one.
    const QStringList kept{"Lh1", "G0,3", "L", "Lh2", "G10,2", "E3,0,3,1,X"};
    QTest::newRow("whole list") << kept << qint64(0) << qint64(9) << false << -1 << 7;
    QTest::newRow("whole list, backward") << kept << qint64(0) << qint64(9) << true << -1 << 7;
    QTest::newRow("middle stretch") << kept << qint64(2) << qint64(5) << false << -1 << 5;
    QTest::newRow("middle stretch, backward") << kept << qint64(2) << qint64(5) << true << -1 << 5;
    // Asks for lines -3 to 96, which must be cut to the nine lines there are.
    QTest::newRow("past both ends") << kept << qint64(-3) << qint64(100) << false << -1 << 7;
    // Starts just past the last caret line, so the visitor must not be called at all.
    QTest::newRow("nothing") << kept << qint64(9) << qint64(4) << false << -1 << 0;
    QTest::newRow("stops when told") << kept << qint64(0) << qint64(9) << false << 2 << 2;
    QTest::newRow("stops when told, backward") << kept << qint64(0) << qint64(9) << true << 1 << 1;
    // The header, all 4194304 lines in a single call, and the place after the end.
    QTest::newRow("largest listing in one piece")
        << QStringList{"Lh", "G0,4194304"} << qint64(0) << qint64(4194306) << false << -1 << 3;
    QTest::newRow("source without fast path")
        << QStringList{"N7,5"} << qint64(1) << qint64(3) << true << -1 << 1;
}

void TestResultDocument::visitTilesTheStretch() {
    QFETCH(QStringList, script);
    QFETCH(qint64, first);
    QFETCH(qint64, count);
    QFETCH(bool, backward);
    QFETCH(int, stopAfter);
    QFETCH(int, calls);

    ResultDocument doc;
    run(doc, script);
    // Each call must take up where the one before left off, in the walk's direction, and
    // hand out exactly the document's lines.
    struct Collector : resultlist::LineVisitor {
        const ResultDocument* doc = nullptr;
        bool backward = false;
        // The line at which the next piece must start or, walking backward, the line at which it
        // must end.
        qint64 next = 0;
        int calls = 0;
        int stopAfter = -1;
        bool ok = true;
        bool take(qint64 line, qint64 count) {
            ok = ok && count > 0 && (backward ? line + count - 1 == next : line == next);
            next = backward ? line - 1 : line + count;
            // Returning false ends the walk. A stopAfter of -1 is never reached, because calls
            // only grows from zero.
            return ++calls != stopAfter;
        }
        bool literal(LineNumber line, QStringView text) override {
            ok = ok && text == doc->line(line);
            return take(line.get(), 1);
        }
        bool generated(LineNumber line, const resultlist::LineSource& source, LineNumber from,
                       LineCount n) override {
            // Only the two ends of a run are compared, which keeps the row with 4194304 lines
            // quick. They still show a wrong start in the source or a wrong length.
            const LineCount last = n - LineCount(1);
            ok = ok && source.line(from) == doc->line(line) &&
                 source.line(from + last) == doc->line(line + last);
            return take(line.get(), n.get());
        }
    } collector;
    // The same cut to the existing lines that the document has to make by itself; visit() below
    // gets the uncut values.
    const qint64 begin = std::max<qint64>(first, 0);
    const qint64 end = std::min(first + count, doc.caretLineCount().get());
    collector.doc = &doc;
    collector.backward = backward;
    collector.next = backward ? end - 1 : begin;
    collector.stopAfter = stopAfter;
    doc.visit(LineNumber(first), LineCount(count), collector, backward);
    QVERIFY(collector.ok);
    QCOMPARE(collector.calls, calls);
    // After a complete walk, next must lie just outside the stretch, so a walk that ends too early
    // is found out. This does not hold for rows that stop early or have no lines.
    if (stopAfter < 0 && end > begin)
        QCOMPARE(collector.next, backward ? begin - 1 : end);
}

// The document needs no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestResultDocument)
#include "tst_resultdocument.moc"

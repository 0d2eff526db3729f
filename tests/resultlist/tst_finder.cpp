/*
 * Checks where a search in a result list lands and how dotted addresses are read. The lists are
 * built once in initTestCase, some with lines held as literal text, and the tests then only read
 * them. Table rows name a list, a query, a start selection and the expected match; findNext runs
 * the search and compares status, wrap flag, position and whether the hit came by address or by
 * text. Two further tests cover a search stopped by its callback and the parser that tells an
 * address from plain text.
 */
#include "app/rangelinesource.h"
#include "classplan/plan.h"
#include "resultlist/dottedaddress.h"
#include "resultlist/finder.h"
#include "resultlist/resultdocument.h"

#include <QTest>

#include <map>
#include <memory>

using resultlist::Finder;
using resultlist::LineCount;
using resultlist::LineNumber;
using resultlist::ResultDocument;
using resultlist::TextPosition;

namespace {

// Appends a plan's listing as the window does: the header lines, the range lines as one
// generated run, and the empty line some plans end with.
void list(ResultDocument& doc, const char* ip1, const char* ip2, const char* ip3,
          const char* count) {
    const classplan::Plan plan = classplan::planRequest({ip1, ip2, ip3, count});
    for (const QString& header : plan.headerLines)
        doc.appendLine(header);
    doc.appendLines(std::make_shared<app::RangeLineSource>(plan.ranges), LineNumber(),
                    LineCount(plan.ranges.count()));
    if (plan.endsWithEmptyLine)
        doc.appendLine(QString());
}

// Replaces the start of a line with the same text: the line is then held as literal text.
void touch(ResultDocument& doc, qint64 index) {
    const LineNumber line(index);
    // Needs a line with at least one character. Its text stays equal, but an address that merely
    // falls in its subnet is no longer found there.
    doc.replace({line, 0}, {line, 1}, doc.line(line).left(1));
}

// Found and FoundAfterWrap both expect Status::Found and differ only in the `wrapped` flag.
enum Outcome { Found, FoundAfterWrap, NotFound };

} // namespace

// Qt Test calls initTestCase before the other slots. The tests take the documents by const
// reference, so rows can share them.
class TestFinder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void findNext_data();
    void findNext();
    void cancelledSearchMovesNothing();
    void dottedAddresses_data();
    void dottedAddresses();

private:
    // The lists the table searches, by name:
    // small: a class C plan for 4 subnets of 192.168.001 and a class A plan for 4 subnets of
    //        010 kept below it (lines 0-8 and 9-16);
    // edited: the same, with range line 5 held as literal text after an edit;
    // classA: the largest listing, 010 in 4,194,304 subnets, range lines from line 4 on;
    // classAEdited: the same with range line 2018132 held as literal text;
    // slow: the range lines of a network whose octet text is no ASCII, 4 subnets;
    // pasted: 2,000 lines "pasted line k" pasted from another program, which the list keeps in
    //         one buffer, below the class C plan for 4 subnets (pasted lines from line 9 on).
    std::map<QString, std::unique_ptr<ResultDocument>> m_lists;
};

void TestFinder::initTestCase() {
    for (const char* name : {"small", "edited"}) {
        auto doc = std::make_unique<ResultDocument>();
        list(*doc, "192", "168", "001", "4");
        list(*doc, "010", "000", "000", "4");
        m_lists[name] = std::move(doc);
    }
    touch(*m_lists["edited"], 5);
    for (const char* name : {"classA", "classAEdited"}) {
        auto doc = std::make_unique<ResultDocument>();
        list(*doc, "010", "000", "000", "4194304");
        m_lists[name] = std::move(doc);
    }
    touch(*m_lists["classAEdited"], 2018132);
    // Four lines whose third octet goes up by 64: 0, 64, 128, 192. The é rules out ASCII output.
    auto slow = std::make_unique<ResultDocument>();
    slow->appendLines(std::make_shared<app::RangeLineSource>(classplan::RangeListing(
                          {QStringLiteral("1é2"), QStringLiteral("016")}, 2)),
                      LineNumber(), LineCount(4));
    m_lists["slow"] = std::move(slow);
    auto pasted = std::make_unique<ResultDocument>();
    list(*pasted, "192", "168", "001", "4");
    QStringList lines;
    for (int k = 1; k <= 2000; ++k)
        lines << QStringLiteral("pasted line %1").arg(k);
    pasted->replace(pasted->endPosition(), pasted->endPosition(),
                    resultlist::TextFragment::fromText(lines.join(QLatin1Char('\n'))));
    QCOMPARE(pasted->line(LineNumber(9 + 1999)), QStringLiteral("pasted line 2000"));
    m_lists["pasted"] = std::move(pasted);

    // Both checks must hold or the edited rows prove nothing: the text is unchanged, yet more
    // lines are literal.
    QCOMPARE(m_lists["edited"]->line(LineNumber(5)), m_lists["small"]->line(LineNumber(5)));
    QVERIFY(m_lists["edited"]->literalLineCount() > m_lists["small"]->literalLineCount());
}

void TestFinder::findNext_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("up");
    // The selection the search starts from; an empty one is the caret.
    QTest::addColumn<qint64>("fromLine");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<qint64>("toLine");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("byAddress");

    struct From {
        qint64 line;
        int column;
        // -1 means no end is given: row() then repeats the start, so {17, 0} is a caret and {2, 9,
        // 2, 11} a selection.
        qint64 toLine = -1;
        int toColumn = 0;
    };
    auto row = [](const char* tag, const char* list, const QString& query, bool matchCase, bool up,
                  From from, Outcome outcome, qint64 line = -1, int start = 0, int end = 0,
                  bool byAddress = false) {
        const qint64 toLine = from.toLine < 0 ? from.line : from.toLine;
        const int toColumn = from.toLine < 0 ? from.column : from.toColumn;
        QTest::newRow(tag) << QString(list) << query << matchCase << up << from.line << from.column
                           << toLine << toColumn << int(outcome) << line << start << end
                           << byAddress;
    };
    const bool cs = true, ci = false, down = false, up = true;
    const From top{0, 0};
    const QString tab = QStringLiteral("\t");

    row("text, down from the top", "small", "TO", cs, down, top, Found, 2, 9, 11);
    row("text without case", "small", "to", ci, down, top, Found, 2, 9, 11);
    row("text with case", "small", "to", cs, down, top, NotFound);
    row("after the selected match", "small", "TO", cs, down, {2, 9, 2, 11}, Found, 3, 10, 12);
    row("in a range line", "small", "TO\t192.168.001.126", cs, down, top, Found, 5, 18, 36);
    row("up from the end", "small", "TO", cs, up, {17, 0}, Found, 16, 15, 17);
    row("up before the selected match", "small", "TO", cs, up, {13, 13, 13, 15}, Found, 12, 10, 12);
    row("round the end", "small", "192.168", cs, down, {16, 0}, FoundAfterWrap, 0, 11, 18);
    row("round the start", "small", "010.", cs, up, {1, 0}, FoundAfterWrap, 16, 18, 22);
    // With nothing above the caret, the search up begins at the end of the list and the hit does
    // not count as wrapped; the next row is the mirror case.
    row("up from the very start", "small", "010.", cs, up, top, Found, 16, 18, 22);
    row("down from the very end", "small", "TO", cs, down, {17, 0}, Found, 2, 9, 11);
    // A lone match that is already selected is met again only after going all the way round, so it
    // is reported as wrapped.
    row("the only match, selected", "small", "是 C 类", cs, down, {0, 28, 0, 33}, FoundAfterWrap, 0,
        28, 33);
    row("nowhere", "small", "zzz", ci, down, top, NotFound);
    row("across a line end", "small", "TO\n192", ci, down, top, NotFound);

    row("address in a subnet", "small", "192.168.1.100", cs, down, top, Found, 5, 0, 36, true);
    row("address in three-digit octets", "small", "192.168.001.100", cs, down, top, Found, 5, 0, 36,
        true);
    row("network address", "small", "192.168.1.128", cs, down, top, Found, 6, 0, 37, true);
    row("broadcast address", "small", "192.168.1.191", cs, down, top, Found, 6, 0, 37, true);
    row("address with blanks around", "small", " 10.64.0.0 ", cs, down, top, Found, 14, 0, 32,
        true);
    row("address in the kept listing", "small", "010.063.255.255", cs, down, top, Found, 13, 0, 30,
        true);
    row("address, up past the other listing", "small", "192.168.1.5", cs, up, {17, 0}, Found, 4, 0,
        34, true);
    row("address in no listed network", "small", "172.16.0.1", cs, down, top, NotFound);
    row("address a header prints comes there first", "small", "192.168.001.000", cs, down, top,
        Found, 0, 11, 26);
    row("then its subnet's line", "small", "192.168.001.000", cs, down, {0, 11, 0, 26}, Found, 4, 0,
        34, true);
    // An address match starts at column 0, which lies behind a caret at column 3, so the search
    // must go round to reach it.
    row("address from inside its own line", "small", "192.168.1.70", cs, down, {5, 3},
        FoundAfterWrap, 5, 0, 36, true);

    row("edited: the address's text is not on its line", "edited", "192.168.1.100", cs, down, top,
        NotFound);
    row("edited: the address as the line prints it", "edited", "192.168.001.65", cs, down, top,
        Found, 5, 3, 17);
    row("edited: the next subnet still located", "edited", "192.168.1.150", cs, down, top, Found, 6,
        0, 37, true);
    row("edited: text in the edited line", "edited", "126", cs, down, {5, 0}, Found, 5, 33, 36);

    row("the last line", "classA", "4194304>", cs, down, top, Found, 4194307, 0, 8);
    row("nowhere in the largest listing", "classA", "TO\t011.", cs, down, top, NotFound);
    row("without case on the last line", "classA", "to\t010.255.255.254", ci, down, top, Found,
        4194307, 25, 43);
    row("up from the end of the largest listing", "classA", "2>", cs, up, {4194308, 0}, Found,
        4194305, 6, 8);
    row("address deep inside", "classA", "10.123.45.67", cs, down, top, Found, 2018132, 0, 39,
        true);
    row("address deep inside, up", "classA", "010.123.045.067", cs, up, {4194308, 0}, Found,
        2018132, 0, 39, true);
    row("the first network address", "classA", "10.0.0.0", cs, down, {4194307, 2}, FoundAfterWrap,
        4, 0, 25, true);
    row("the last broadcast address", "classA", "10.255.255.255", cs, down, top, Found, 4194307, 0,
        43, true);
    row("address beyond the network", "classA", "11.0.0.1", cs, down, top, NotFound);
    row("round the end of the largest listing", "classA", "1>" + tab + "010.0.0.1" + tab, cs, down,
        {100, 0}, FoundAfterWrap, 4, 0, 13);

    row("edited: address not printed on its line", "classAEdited", "10.123.45.67", cs, down, top,
        NotFound);
    row("edited: address as printed", "classAEdited", "10.123.45.65", cs, down, top, Found, 2018132,
        10, 22);
    row("edited: the line after", "classAEdited", "10.123.45.68", cs, down, top, Found, 2018133, 0,
        39, true);

    row("pasted text", "pasted", "LINE 1234", ci, down, top, Found, 9 + 1233, 7, 16);
    row("pasted text, up", "pasted", "line 2000", cs, up, {2008, 16}, Found, 9 + 1999, 7, 16);
    row("pasted text is no range line", "pasted", "192.168.1.100", cs, down, {9, 0}, FoundAfterWrap,
        5, 0, 36, true);

    row("lines without the fast path", "slow", "016.64.1", cs, down, top, Found, 1, 7, 15);
    // Ignoring case must cover é and É too; é is at column 4, after the number, `>`, a tab and the
    // 1.
    row("case beyond ASCII", "slow", "É2.016.192", ci, down, top, Found, 3, 4, 14);
    row("case beyond ASCII counted", "slow", "É2.016.192", cs, down, top, NotFound);
}

void TestFinder::findNext() {
    QFETCH(QString, list);
    QFETCH(QString, query);
    QFETCH(bool, matchCase);
    QFETCH(bool, up);
    QFETCH(qint64, fromLine);
    QFETCH(int, fromColumn);
    QFETCH(qint64, toLine);
    QFETCH(int, toColumn);
    QFETCH(int, outcome);
    QFETCH(qint64, line);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, byAddress);

    // at() throws on a misspelt list name, where operator[] would insert a null pointer.
    const ResultDocument& doc = *m_lists.at(list);
    const Finder finder(query, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const Finder::Result result = finder.findNext(doc, {LineNumber(fromLine), fromColumn},
                                                  {LineNumber(toLine), toColumn}, up);
    // No position is compared here, so NotFound rows can leave the match columns at their
    // defaults.
    if (outcome == NotFound) {
        QCOMPARE(result.status, Finder::Status::NotFound);
        return;
    }
    QCOMPARE(result.status, Finder::Status::Found);
    QCOMPARE(result.wrapped, outcome == FoundAfterWrap);
    const LineNumber matchLine(line);
    QCOMPARE(result.match.start, (TextPosition{matchLine, start}));
    QCOMPARE(result.match.end, (TextPosition{matchLine, end}));
    QCOMPARE(result.match.source != nullptr, byAddress);
    if (byAddress) {
        // The whole line, by the arithmetic of the run that prints it.
        QCOMPARE(end, int(doc.line(matchLine).size()));
        QCOMPARE(result.match.source->line(result.match.sourceLine), doc.line(matchLine));
    } else {
        QCOMPARE(doc.line(matchLine)
                     .mid(start, end - start)
                     .compare(query, finder.address() ? Qt::CaseSensitive : Qt::CaseInsensitive),
                 0);
    }
}

void TestFinder::cancelledSearchMovesNothing() {
    const ResultDocument& doc = *m_lists.at("classA");
    const Finder finder(QStringLiteral("TO\t011."), Qt::CaseSensitive);
    int asked = 0;
    // The callback agrees twice and refuses the third time. The query occurs nowhere, so no match
    // can end the search first, and a count of 3 shows it is not asked again after refusing.
    const Finder::Result result = finder.findNext(doc, {}, {}, false, [&] { return ++asked < 3; });
    QCOMPARE(result.status, Finder::Status::Cancelled);
    QCOMPARE(asked, 3);
    QVERIFY(!result.wrapped);
}

void TestFinder::dottedAddresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("address"); // -1: no address, searched as text

    QTest::newRow("plain") << "10.123.45.67" << qint64(0x0A7B2D43);
    // Leading zeros do not make an octet octal: 010 is 10 (0x0A) and 045 is 45 (0x2D).
    QTest::newRow("three digits each") << "010.123.045.067" << qint64(0x0A7B2D43);
    QTest::newRow("blanks around") << "\t 192.168.1.0 " << qint64(0xC0A80100);
    QTest::newRow("highest") << "255.255.255.255" << qint64(0xFFFFFFFF);
    QTest::newRow("lowest") << "0.0.0.0" << qint64(0);
    QTest::newRow("octet above 255") << "10.0.0.256" << qint64(-1);
    // An octet takes at most three digits, even where its value would fit.
    QTest::newRow("four digits") << "0010.0.0.1" << qint64(-1);
    QTest::newRow("three parts") << "10.0.1" << qint64(-1);
    QTest::newRow("five parts") << "10.0.0.1.2" << qint64(-1);
    QTest::newRow("empty part") << "10..0.1" << qint64(-1);
    QTest::newRow("trailing dot") << "10.0.0.1." << qint64(-1);
    QTest::newRow("blank inside") << "10.0. 0.1" << qint64(-1);
    QTest::newRow("sign") << "+10.0.0.1" << qint64(-1);
    // Unicode counts these as decimal digits, so QChar::isDigit would accept them; an address
    // takes ASCII digits only.
    QTest::newRow("full-width digits") << "１０.0.0.1" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestFinder::dottedAddresses() {
    QFETCH(QString, text);
    QFETCH(qint64, address);
    const std::optional<quint32> parsed = resultlist::parseDottedAddress(text);
    QCOMPARE(parsed.has_value(), address >= 0);
    if (parsed)
        QCOMPARE(qint64(*parsed), address);
}

QTEST_GUILESS_MAIN(TestFinder)
#include "tst_finder.moc"

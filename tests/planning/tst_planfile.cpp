// The plan file: a plan's exact bytes, round trips byte for byte (every way, existing subnets,
// growth, nibble, edits, names that need escapes, counts past 2^53), what the reader takes
// besides (any key order, a byte-order mark, CR LF, escapes, counts as strings, keys left out),
// every refusal of a bad file with its line and key, the faults the check lists, and a change to
// one entry changing one line.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/plandocument.h"
#include "planning/planfilereader.h"
#include "planning/planfilewriter.h"
#include "planning/strictjson.h"

#include "planmodel.h"
#include "recipetext.h"

#include <QTest>

using namespace ip;
using namespace planning;
using planmodel::planRowTexts;
using planmodel::recipeOf;

// Drives the plan file writer, reader and checker against plans built from short recipe texts.
// documentOf makes a plan and edits it, planFileBytes turns it into bytes, and readPlanFile and
// checkPlanFile take such bytes back, with plans compared by entries, row texts and bytes. The
// refusal cases start from one good file and spoil a line or two with withLine, so the expected
// line numbers count from that text. Table columns of type PlanFileProblem need the metatype
// declared here, at global scope and ahead of their use.
Q_DECLARE_METATYPE(planning::PlanFileProblem)

namespace {

// A plan file the refusals below spoil one line at a time. It reads: A 10.0.0.0/26, B
// 10.0.0.64/27, "spare" 10.0.0.96/27 (free space named), core 10.0.0.128/26, free
// 10.0.0.192/26.
const QByteArray goodFile = R"({
  "format": "tavrel-plan",
  "version": 1,
  "block": "10.0.0.0/24",
  "way": "needs",
  "needs": [
    {"name": "A", "hosts": 50},
    {"name": "B", "hosts": 20}
  ],
  "growth": 0,
  "nibble": false,
  "existing": [
    {"name": "core", "block": "10.0.0.128/26"}
  ],
  "entries": [
    {"block": "10.0.0.96/27", "kind": "allocated", "name": "spare"}
  ]
}
)";

// goodFile with line `line` (from 1) replaced by `text`, and another line too.
QByteArray withLine(int line, const QByteArray& text, int otherLine = 0,
                    const QByteArray& otherText = {}) {
    QList<QByteArray> lines = goodFile.split('\n');
    lines[line - 1] = text;
    if (otherLine > 0)
        lines[otherLine - 1] = otherText;
    return lines.join('\n');
}

// A document from a recipe with edits run on it ("rename ROW NAME", "annotate ROW NOTE",
// "split ROW BITS", "join FIRST LAST", "release ROW"; names may hold "\n" and "\t").
PlanDocument documentOf(const QString& recipe, const QStringList& edits) {
    // The recipe must make a plan, as the outcome is not checked before its value is taken.
    // Recipes meant to be refused belong in the refusal tables as file text.
    PlanDocument document(AddressPlan::make(recipeOf(recipe)).value());
    for (const QString& edit : edits) {
        // Empty parts are kept by the split, so joining the words from the third on restores a
        // name or note with its spaces: "annotate 9 2nd floor" gives row 9 and the note "2nd
        // floor".
        const QStringList words = edit.split(' ');
        // The row is the number at the time of this edit, not in the first plan. Splits, joins and
        // releases renumber the rows after them, so the order of a list of edits matters.
        const RowNumber row(words[1].toULongLong());
        QString text = words.mid(2).join(' ');
        text.replace(QLatin1String("\\n"), QLatin1String("\n"));
        text.replace(QLatin1String("\\t"), QLatin1String("\t"));
        std::optional<EditRefusal> refused;
        if (words[0] == QLatin1String("rename"))
            refused = document.rename(row, text);
        else if (words[0] == QLatin1String("annotate"))
            refused = document.annotate(row, text);
        else if (words[0] == QLatin1String("split"))
            refused = document.split(row, words[2].toInt());
        else if (words[0] == QLatin1String("join"))
            refused = document.join(row, RowNumber(words[2].toULongLong()));
        else
            refused = document.release(row);
        // Ends the whole run, since a refused edit means the test data does not describe the plan
        // it claims to. QVERIFY cannot stand here because it returns without a value.
        if (refused)
            qFatal("edit refused: %s", qPrintable(edit));
    }
    return document;
}

// Bytes taken in blocks of a given size.
class CollectingSink : public ByteSink {
public:
    // The block size goes to ByteSink, which decides when to call deliver. Bytes short of a full
    // block need a flush before `bytes` can be compared.
    explicit CollectingSink(qint64 block) : ByteSink(block) {}
    QByteArray bytes;

protected:
    // Copies the bytes, so the caller's buffer may be reused after the call. Returning true
    // reports success; this sink takes whatever it is given.
    bool deliver(const char* data, qint64 n) override {
        bytes.append(data, n);
        return true;
    }
};

} // namespace

// Qt Test runs each private slot, and for a slot with a partner ending in _data it first fills the
// table from that partner, then runs the slot once for each row. The names of a pair must
// therefore stay in step.
class TestPlanFile : public QObject {
    Q_OBJECT

private slots:
    void exactBytes();
    void roundTrips_data();
    void roundTrips();
    void readsWhatItDoesNotWrite_data();
    void readsWhatItDoesNotWrite();
    void refusals_data();
    void refusals();
    void tooLarge_data();
    void tooLarge();
    void checkListsEveryFault();
    void oneChangeOneLine();
};

// Compares the written text with a literal, so a change in key order, spacing or the choice of
// entries shows up here even if the reader would take both forms. The needs still list "q" after
// its subnet is released: edits leave the recipe as it was and appear only among the entries.
void TestPlanFile::exactBytes() {
    // LAN1 (500 hosts, 600 with growth) takes the first /22 clear of core, the need of 60 (72)
    // a /25 and "q" (3) a /29 after core; then "q" is released, free space named and split.
    const PlanDocument document = documentOf(
        "10.0.0.0/16 needs LAN1=500,=60,\"q\"=2 existing core=10.0.0.0/24,=10.0.255.252/30 "
        "growth 20",
        {"annotate 9 2nd floor", "release 3", "split 6 2", "rename 4 spare"});
    // With 20 percent growth, 500 hosts become 600 and need a /22, as a /23 has 510 usable
    // addresses. The file keeps the 500. The released /29 is written alone, though it has merged
    // into a free /25, because the rest of that /25 was free by the recipe. The four /23s are one
    // line: a /21 with "split": 23.
    const QByteArray expected = R"({
  "format": "tavrel-plan",
  "version": 1,
  "block": "10.0.0.0/16",
  "way": "needs",
  "needs": [
    {"name": "LAN1", "hosts": 500},
    {"hosts": 60},
    {"name": "\"q\"", "hosts": 2}
  ],
  "growth": 20,
  "nibble": false,
  "existing": [
    {"name": "core", "block": "10.0.0.0/24"},
    {"block": "10.0.255.252/30"}
  ],
  "entries": [
    {"block": "10.0.1.128/29", "kind": "free"},
    {"block": "10.0.2.0/23", "kind": "allocated", "name": "spare"},
    {"block": "10.0.4.0/22", "kind": "allocated", "name": "LAN1", "note": "2nd floor", "hosts": 500},
    {"block": "10.0.8.0/21", "kind": "allocated", "split": 23}
  ]
}
)";
    // Both sides go through QString so that a mismatch is reported as readable text.
    QCOMPARE(QString::fromUtf8(planFileBytes(document.plan())), QString::fromUtf8(expected));
    QCOMPARE(
        planRowTexts(document.plan(), 10),
        (QStringList{"existing 1 10.0.0.0/24 core  ", "allocated 1 10.0.1.0/25   60",
                     "free 1 10.0.1.128/25   ", "allocated 2 10.0.2.0/23 spare  ",
                     "allocated 3 10.0.4.0/22 LAN1 2nd floor 500", "allocated 4 10.0.8.0/23   ",
                     "allocated 5 10.0.10.0/23   ", "allocated 6 10.0.12.0/23   ",
                     "allocated 7 10.0.14.0/23   ", "free 2 10.0.16.0/20   "}));
}

void TestPlanFile::roundTrips_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QStringList>("edits");

    // With no edits, the plan must come back from its recipe keys alone.
    QTest::newRow("count") << "192.168.0.0/16 count 1000" << QStringList{};
    QTest::newRow("hosts, edited")
        << "192.168.0.0/16 hosts 100" << QStringList{"join 1 2", "rename 3 x", "release 9"};
    // Row 7 is a /30; splitting by 2 bits makes four /32s in rows 7 to 10, and the join makes them
    // one /30 again.
    QTest::newRow("prefix, split and joined back")
        << "10.0.0.0/8 prefix 30" << QStringList{"split 7 2", "join 7 10"};
    // The count is 2^55, so the subnets are /87s, and 41 more bits split the first down to /128s.
    // The last row is renamed before the split, while its number is still 2^55.
    QTest::newRow("ipv6 count past 2^53")
        << "2001:db8::/32 count 36028797018963968"
        << QStringList{"rename 36028797018963968 last", "split 1 41"};
    // The first two counts sit on either side of the limit: 2^53 has to be written as a string and
    // 2^53 - 1 as a number.
    QTest::newRow("ipv6 needs past 2^53, nibble")
        << "2001:db8::/32 needs big=9007199254740992,small=9007199254740991,tiny=1 nibble"
        << QStringList{"annotate 1 2^53 hosts"};
    // The backslash in a\b stays in the needs although the row is renamed, so the recipe and the
    // entries both have something to escape. Row 2 mixes text beyond ASCII, a character outside
    // the 16-bit range and control characters.
    QTest::newRow("names that need escapes")
        << "10.0.0.0/24 needs a\\b=5,tab=5"
        << QStringList{"rename 1 line\\nbreak \"quoted\"", "annotate 1 \\t tabbed",
                       QString::fromUtf8("rename 2 销售 \U0001F600 \x01 \x7f end")};
    QTest::newRow("existing subnets alone")
        << "10.0.0.0/24 needs - existing a=10.0.0.0/25,b=10.0.0.128/26"
        << QStringList{"rename 3 named", "annotate 1 first"};
    // Row 2 keeps its number after the first release because a lone free /31 is still a row. After
    // the second, the whole /30 is free and the file must say so against a recipe that fills it.
    QTest::newRow("everything released")
        << "10.0.0.0/30 prefix 31" << QStringList{"release 1", "release 2"};
}

void TestPlanFile::roundTrips() {
    QFETCH(QString, recipe);
    QFETCH(QStringList, edits);

    const PlanDocument document = documentOf(recipe, edits);
    const QByteArray bytes = planFileBytes(document.plan());
    const Outcome<AddressPlan, PlanFileRefusal> read = readPlanFile(bytes);
    QVERIFY(read.ok());
    // Compares the entries as a whole, because the row texts below stop at 300 rows while some of
    // these plans have 2^55 or more.
    QVERIFY(read.value().hasSameEntries(document.plan()));
    QCOMPARE(planRowTexts(read.value(), 300), planRowTexts(document.plan(), 300));
    // Writing what was read must give the same bytes, so opening and saving a file without edits
    // changes nothing.
    QCOMPARE(planFileBytes(read.value()), bytes);
    const Outcome<std::vector<PlanFault>, PlanFileRefusal> checked = checkPlanFile(bytes);
    QVERIFY(checked.ok() && checked.value().empty());
    // A sink taking a few bytes at a time gets the same bytes.
    CollectingSink small(7);
    // Blocks of 7 bytes cut across keys, numbers and escapes, so the result must not depend on
    // where a block ends.
    writePlanFile(document.plan(), small);
    small.flush();
    QCOMPARE(small.bytes, bytes);
    // Counts past 2^53 - 1 are strings, smaller ones numbers.
    QVERIFY(!bytes.contains("\"9007199254740991\""));
    // Where the digits of 2^53 occur, they must occur in quotes; in plans without that count, both
    // sides are false.
    QCOMPARE(bytes.contains("9007199254740992"), bytes.contains("\"9007199254740992\""));
}

void TestPlanFile::readsWhatItDoesNotWrite_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("sameAs"); // recipe and edits the file holds, joined by "; "

    // The entries come before the block and the way they depend on, so the reader cannot apply
    // them in file order. Growth, nibble and existing are absent.
    QTest::newRow("keys in another order, optional ones left out")
        << QByteArray(R"({"entries": [{"name": "x", "kind": "allocated", "block": "10.0.0.4/30"}],
                         "prefix": 30, "way": "prefix", "block": "10.0.0.0/28",
                         "version": 1, "format": "tavrel-plan"})")
        << "10.0.0.0/28 prefix 30; rename 2 x";
    // The first three bytes are the UTF-8 byte-order mark, and the text ends without a line break.
    QTest::newRow("byte-order mark, CR LF, tabs")
        << QByteArray(
               "\xEF\xBB\xBF{\r\n\t\"format\": \"tavrel-plan\",\r\n\t\"version\": 1,\r\n"
               "\t\"block\": \"10.0.0.0/28\",\r\n\t\"way\": \"count\",\r\n\t\"count\": 2\r\n}")
        << "10.0.0.0/28 count 2";
    QTest::newRow("escapes and counts as strings")
        << QByteArray(R"({"format": "tavrel-plan", "version": 1, "block": "2001:DB8::/126",
                         "way": "needs", "needs": [{"name": "\u00e9\ud83d\ude00\/\b\f", "hosts": "0002"}]})")
        << QString::fromUtf8("2001:db8::/126 needs \u00e9\U0001F600/\b\f=2");
    // Splitting a /30 into /30s gives the one subnet the recipe already made, so the plan must be
    // written with the same bytes as one without this entry.
    QTest::newRow("an entry the recipe already has")
        << QByteArray(R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/28",
                         "way": "prefix", "prefix": 30,
                         "entries": [{"block": "10.0.0.0/30", "kind": "allocated", "split": 30}]})")
        << "10.0.0.0/28 prefix 30";
    QTest::newRow("an entry over part of a subnet frees the rest")
        << QByteArray(R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/27",
                         "way": "prefix", "prefix": 28,
                         "entries": [{"block": "10.0.0.4/30", "kind": "allocated", "name": "x"}]})")
        << "10.0.0.0/27 prefix 28; split 1 2; rename 2 x; release 1; release 3; release 4";
}

void TestPlanFile::readsWhatItDoesNotWrite() {
    QFETCH(QByteArray, file);
    QFETCH(QString, sameAs);

    const QStringList parts = sameAs.split(QLatin1String("; "));
    // The first part is the recipe and the rest are its edits, so neither may contain "; ".
    const PlanDocument expected = documentOf(parts[0], parts.mid(1));
    const Outcome<AddressPlan, PlanFileRefusal> read = readPlanFile(file);
    QVERIFY(read.ok());
    QCOMPARE(planRowTexts(read.value()), planRowTexts(expected.plan()));
    QCOMPARE(planFileBytes(read.value()), planFileBytes(expected.plan()));
}

void TestPlanFile::refusals_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PlanFileProblem>("problem");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("otherLine"); // 0 for none

    using P = PlanFileProblem;
    QTest::newRow("the good file reads") << goodFile << P::FileTooLarge << 0 << "" << 0;

    // Not a plan file at all.
    QTest::newRow("empty") << QByteArray() << P::NotJson << 1 << "" << 0;
    // C0 AF is an overlong form of "/", which strict UTF-8 does not allow.
    QTest::newRow("not utf-8") << withLine(7, "    {\"name\": \"\xC0\xAF\", \"hosts\": 50},")
                               << P::NotUtf8 << 7 << "" << 0;
    // ED A0 80 would encode U+D800, half of a surrogate pair, which UTF-8 does not allow either.
    QTest::newRow("utf-8 surrogate")
        << withLine(9, "  ], \"\xED\xA0\x80\"") << P::NotUtf8 << 9 << "" << 0;
    QTest::newRow("a comma missing")
        << withLine(3, "  \"version\": 1") << P::NotJson << 4 << "" << 0;
    QTest::newRow("a line break in a string")
        << withLine(
               16, "    {\"block\": \"10.0.0.96/27\", \"kind\": \"allocated\", \"name\": \"a\nb\"}")
        << P::NotJson << 16 << "" << 0;
    QTest::newRow("a lone surrogate escape")
        << withLine(7, "    {\"name\": \"\\udc00\", \"hosts\": 50},") << P::NotJson << 7 << "" << 0;
    QTest::newRow("a number with a leading zero")
        << withLine(10, "  \"growth\": 01,") << P::NotJson << 10 << "" << 0;
    QTest::newRow("something after the object") << goodFile + "{}" << P::NotJson << 19 << "" << 0;
    // A list is also the wrong type for growth, but the depth is refused first, while the text is
    // still being parsed.
    QTest::newRow("nested too deep")
        << withLine(10, "  \"growth\": " + QByteArray(40, '[') + QByteArray(40, ']') + ",")
        << P::NestedTooDeep << 10 << "" << 0;
    QTest::newRow("a key twice") << withLine(11, "  \"block\": \"10.0.0.0/24\",") << P::DuplicateKey
                                 << 11 << "block" << 0;
    QTest::newRow("an array") << QByteArray("\n[1]") << P::NotPlanFile << 2 << "" << 0;
    QTest::newRow("no format") << withLine(2, "  \"form\": \"tavrel-plan\",") << P::NotPlanFile << 1
                               << "format" << 0;
    QTest::newRow("another format")
        << withLine(2, "  \"format\": \"other\",") << P::OtherFormat << 2 << "format" << 0;
    QTest::newRow("a newer version")
        << withLine(3, "  \"version\": 2,") << P::NewerVersion << 3 << "version" << 0;
    // The number does not fit in 64 bits, yet it must still count as a newer version and not as a
    // bad value.
    QTest::newRow("a far newer version")
        << withLine(3, "  \"version\": 123456789012345678901234567890,") << P::NewerVersion << 3
        << "version" << 0;

    // Keys and values.
    QTest::newRow("version 0") << withLine(3, "  \"version\": 0,") << P::BadValue << 3 << "version"
                               << 0;
    // Counts may be strings, but the version has to be a number.
    QTest::newRow("version as text")
        << withLine(3, "  \"version\": \"1\",") << P::WrongType << 3 << "version" << 0;
    // A blank line stands in for the key so that the other lines keep their numbers.
    QTest::newRow("no block") << withLine(4, "") << P::MissingKey << 1 << "block" << 0;
    QTest::newRow("an unknown key")
        << withLine(10, "  \"colour\": 0,") << P::UnexpectedKey << 10 << "colour" << 0;
    QTest::newRow("a key of another way")
        << withLine(10, "  \"count\": 4,") << P::UnexpectedKey << 10 << "count" << 0;
    // The needs now belong to another way, and that is reported before the missing "prefix".
    QTest::newRow("no value for the way")
        << withLine(5, "  \"way\": \"prefix\",") << P::UnexpectedKey << 6 << "needs" << 0;
    QTest::newRow("an unknown way")
        << withLine(5, "  \"way\": \"vlsm\",") << P::BadValue << 5 << "way" << 0;
    QTest::newRow("a block that is no block")
        << withLine(4, "  \"block\": \"10.0.0.0\",") << P::BadBlock << 4 << "block" << 0;
    QTest::newRow("a block as a number")
        << withLine(4, "  \"block\": 10,") << P::WrongType << 4 << "block" << 0;
    // Two lines change so that the brackets still match; otherwise the refusal would be about JSON
    // and not about the type.
    QTest::newRow("needs as an object") << withLine(6, "  \"needs\": {\"list\": [", 9, "  ]},")
                                        << P::WrongType << 6 << "needs" << 0;
    // An item that is not an object has no key to name, so the refusal names the list with the
    // item's own line.
    QTest::newRow("a need that is a number")
        << withLine(8, "    5") << P::WrongType << 8 << "needs" << 0;
    QTest::newRow("a need without hosts")
        << withLine(8, "    {\"name\": \"B\"}") << P::MissingKey << 8 << "hosts" << 0;
    QTest::newRow("a need with a note") << withLine(8, "    {\"note\": \"B\", \"hosts\": 2}")
                                        << P::UnexpectedKey << 8 << "note" << 0;
    QTest::newRow("negative hosts") << withLine(8, "    {\"name\": \"B\", \"hosts\": -20}")
                                    << P::WrongType << 8 << "hosts" << 0;
    QTest::newRow("hosts with a fraction") << withLine(8, "    {\"name\": \"B\", \"hosts\": 2.5}")
                                           << P::WrongType << 8 << "hosts" << 0;
    // The value is 2^128 + 1, given as a string.
    QTest::newRow("hosts past 2^128")
        << withLine(8, "    {\"hosts\": \"340282366920938463463374607431768211457\"}")
        << P::BadValue << 8 << "hosts" << 0;
    QTest::newRow("growth past 2^32 - 1")
        << withLine(10, "  \"growth\": 4294967296,") << P::BadValue << 10 << "growth" << 0;
    QTest::newRow("nibble as text")
        << withLine(11, "  \"nibble\": \"no\",") << P::WrongType << 11 << "nibble" << 0;
    QTest::newRow("existing without a block")
        << withLine(13, "    {\"name\": \"core\"}") << P::MissingKey << 13 << "block" << 0;
    QTest::newRow("an entry that is a list")
        << withLine(16, "    []") << P::WrongType << 16 << "entries" << 0;
    QTest::newRow("an unknown kind")
        << withLine(16, "    {\"block\": \"10.0.0.96/27\", \"kind\": \"used\"}") << P::BadValue
        << 16 << "kind" << 0;
    QTest::newRow("an entry without a kind")
        << withLine(16, "    {\"block\": \"10.0.0.96/27\"}") << P::MissingKey << 16 << "kind" << 0;
    QTest::newRow("an entry's bad block")
        << withLine(16, "    {\"block\": \"300.0.0.96/27\", \"kind\": \"free\"}") << P::BadBlock
        << 16 << "block" << 0;
    QTest::newRow("a free entry with a name")
        << withLine(16, "    {\"block\": \"10.0.0.96/27\", \"kind\": \"free\", \"name\": \"x\"}")
        << P::UnexpectedKey << 16 << "name" << 0;
    QTest::newRow("an existing entry with hosts")
        << withLine(16, "    {\"block\": \"10.0.0.128/26\", \"kind\": \"existing\", \"hosts\": 5}")
        << P::UnexpectedKey << 16 << "hosts" << 0;
    QTest::newRow("a split with a name")
        << withLine(16, "    {\"block\": \"10.0.0.96/27\", \"kind\": \"allocated\", "
                        "\"split\": 28,\n     \"name\": \"x\"}")
        << P::UnexpectedKey << 17 << "name" << 0;
    QTest::newRow("a split shorter than its block")
        << withLine(16, "    {\"block\": \"10.0.0.96/27\", \"kind\": \"allocated\", \"split\": 26}")
        << P::BadValue << 16 << "split" << 0;
    // A split past the address width is a bad value of the entry, while the same number as the
    // recipe's own prefix, in the last row, is refused as a plan.
    QTest::newRow("a split past 32")
        << withLine(16, "    {\"block\": \"10.0.0.96/27\", \"kind\": \"allocated\", \"split\": 33}")
        << P::BadValue << 16 << "split" << 0;
    QTest::newRow("an entry sized for 0 hosts")
        << withLine(16, "    {\"block\": \"10.0.0.96/27\", \"kind\": \"allocated\", \"hosts\": 0}")
        << P::BadValue << 16 << "hosts" << 0;

    // Faults: the first by line.
    QTest::newRow("the block misaligned")
        << withLine(4, "  \"block\": \"10.0.0.1/24\",") << P::Misaligned << 4 << "block" << 0;
    QTest::newRow("an existing subnet outside")
        << withLine(13, "    {\"name\": \"core\", \"block\": \"10.0.1.128/26\"}") << P::OutsideBlock
        << 13 << "block" << 0;
    QTest::newRow("an entry outside")
        << withLine(16, "    {\"block\": \"10.1.0.96/27\", \"kind\": \"free\"}") << P::OutsideBlock
        << 16 << "block" << 0;
    QTest::newRow("an ipv6 entry in an ipv4 plan")
        << withLine(16, "    {\"block\": \"::/128\", \"kind\": \"free\"}") << P::OutsideBlock << 16
        << "block" << 0;
    QTest::newRow("an entry misaligned")
        << withLine(16, "    {\"block\": \"10.0.0.97/27\", \"kind\": \"free\"}") << P::Misaligned
        << 16 << "block" << 0;
    QTest::newRow("an entry over an existing subnet")
        << withLine(16, "    {\"block\": \"10.0.0.128/25\", \"kind\": \"free\"}") << P::Overlapping
        << 16 << "block" << 13;
    QTest::newRow("two entries overlap")
        << withLine(16, "    {\"block\": \"10.0.0.0/25\", \"kind\": \"free\"},\n"
                        "    {\"block\": \"10.0.0.64/26\", \"kind\": \"allocated\"}")
        << P::Overlapping << 17 << "block" << 16;
    QTest::newRow("an existing entry not listed")
        << withLine(16, "    {\"block\": \"10.0.0.192/26\", \"kind\": \"existing\"}")
        << P::UnlistedExisting << 16 << "block" << 0;
    // The /27 lies inside core, but an existing entry has to match a listed block exactly.
    QTest::newRow("an existing entry of another size")
        << withLine(16, "    {\"block\": \"10.0.0.128/27\", \"kind\": \"existing\"}")
        << P::UnlistedExisting << 16 << "block" << 0;
    QTest::newRow("an entry sized below its hosts")
        << withLine(16, "    {\"block\": \"10.0.0.96/27\", \"kind\": \"allocated\",\n"
                        "     \"hosts\": 31}")
        << P::BelowHosts << 17 << "hosts" << 0;

    // The recipe makes no plan.
    QTest::newRow("needs that do not fit") << withLine(7, "    {\"name\": \"A\", \"hosts\": 200},")
                                           << P::PlanRefused << 6 << "needs" << 0;
    QTest::newRow("a need of 0 hosts") << withLine(8, "    {\"name\": \"B\", \"hosts\": 0}")
                                       << P::PlanRefused << 8 << "hosts" << 0;
    // A takes a /25, B a /27 and the two existing /27s the rest: 128 + 32 + 64 = 224 of 256
    // addresses, so the sizes fit. Each /25 half holds an existing subnet, though, so the refusal
    // names A's own hosts. In the needs that do not fit, 256 + 32 + 64 = 352 is too much in total
    // and the whole list is named.
    QTest::newRow("a need with no room left")
        << withLine(7, "    {\"name\": \"A\", \"hosts\": 120},", 13,
                    "    {\"block\": \"10.0.0.32/27\"}, {\"block\": \"10.0.0.160/27\"}")
        << P::PlanRefused << 7 << "hosts" << 0;
    QTest::newRow("nibble on ipv4")
        << withLine(11, "  \"nibble\": true,") << P::PlanRefused << 11 << "nibble" << 0;
    // Growth may be given with another way as far as the reader's keys go; it is the plan that
    // refuses it, hence PlanRefused and not UnexpectedKey.
    QTest::newRow("growth with a count")
        << QByteArray(R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/24",
                         "way": "count", "count": 4,
                         "growth": 10})")
        << P::PlanRefused << 3 << "growth" << 0;
    QTest::newRow("a count of 0")
        << QByteArray(R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/24",
                         "way": "count", "count": 0})")
        << P::PlanRefused << 2 << "count" << 0;
    QTest::newRow("a prefix past 32")
        << QByteArray(R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/24",
                         "way": "prefix", "prefix": 33})")
        << P::PlanRefused << 2 << "prefix" << 0;
}

// Holds the reader and the checker to the same answer: same problem, same line and key, whether
// the checker refuses the file or lists its faults.
void TestPlanFile::refusals() {
    QFETCH(QByteArray, file);
    QFETCH(PlanFileProblem, problem);
    QFETCH(int, line);
    QFETCH(QString, key);
    QFETCH(int, otherLine);

    const Outcome<AddressPlan, PlanFileRefusal> read = readPlanFile(file);
    if (line == 0) {
        QVERIFY(read.ok());
        QCOMPARE(planRowTexts(read.value()),
                 (QStringList{"allocated 1 10.0.0.0/26 A  50", "allocated 2 10.0.0.64/27 B  20",
                              "allocated 3 10.0.0.96/27 spare  ", "existing 1 10.0.0.128/26 core  ",
                              "free 1 10.0.0.192/26   "}));
        return;
    }
    QVERIFY(read.isRefused());
    const PlanFileRefusal& refusal = read.refusal();
    QCOMPARE(refusal.problem, problem);
    QCOMPARE(refusal.place.line, FileLine(line));
    QCOMPARE(refusal.place.key, key);
    // A table cannot easily hold an absent place, so 0 stands for none; file lines count from 1.
    QCOMPARE(refusal.other ? refusal.other->line.number() : 0, otherLine);
    // The check refuses what cannot be read, and lists what is wrong in a readable file.
    const Outcome<std::vector<PlanFault>, PlanFileRefusal> checked = checkPlanFile(file);
    // The list may be longer than one, but its first fault has to be the one the reader refused
    // with.
    if (checked.ok()) {
        QVERIFY(!checked.value().empty());
        QCOMPARE(checked.value().front().problem, problem);
        QCOMPARE(checked.value().front().place, refusal.place);
    } else {
        QCOMPARE(checked.refusal().problem, problem);
        QCOMPARE(checked.refusal().place, refusal.place);
    }
}

void TestPlanFile::tooLarge_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("key");

    QByteArray bytes = goodFile;
    // The spaces go right after the opening brace, so the text stays valid JSON and only its size
    // is wrong. No line or key is expected for it.
    bytes.insert(1, QByteArray(MaxPlanFileBytes, ' '));
    QTest::newRow("more bytes than the planner takes") << bytes << 0 << "";

    // One need, existing subnet or entry more than it takes: the list that goes over.
    const auto needs = [](std::size_t count) {
        QByteArray list = "{\"hosts\": 1}";
        // Each further item is 14 bytes: a comma, a line break and the 12 of the object. The loop
        // starts at 1 because the first item is already there without a comma.
        list.reserve(qsizetype(count) * 14);
        for (std::size_t i = 1; i < count; ++i)
            list += ",\n{\"hosts\": 1}";
        return list;
    };
    QTest::newRow("more needs than it takes")
        << "{\"format\": \"tavrel-plan\", \"version\": 1, \"block\": \"2001:db8::/32\",\n"
           "\"way\": \"needs\", \"needs\": [" +
               needs(MaxPlanFileItems + 1) + "]}"
        << 2 << "needs";
    QTest::newRow("needs and entries together")
        << "{\"format\": \"tavrel-plan\", \"version\": 1, \"block\": \"2001:db8::/32\",\n"
           "\"way\": \"needs\", \"needs\": [" +
               needs(MaxPlanFileItems - 1) +
               "],\n\"entries\": [{\"block\": \"2001:db8::/128\", \"kind\": \"free\"},\n"
               "{\"block\": \"2001:db8::1/128\", \"kind\": \"free\"}]}"
        << int(MaxPlanFileItems) + 1 << "entries";
    // More values than any file of its size could make a plan of.
    QByteArray zeros(qsizetype(json::MaxValues) * 2, ',');
    // Turns every second comma into a zero; with the last comma cut off, this leaves exactly
    // json::MaxValues zeros. The object, the format string and the list itself come on top. The
    // unknown key "x" is not what gets reported.
    for (qsizetype i = 0; i < zeros.size(); i += 2)
        zeros[i] = '0';
    zeros.chop(1);
    QTest::newRow("more values than it takes")
        << "{\"format\": \"tavrel-plan\",\n\"x\": [" + zeros + "]}" << 2 << "";
}

void TestPlanFile::tooLarge() {
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, key);

    const Outcome<AddressPlan, PlanFileRefusal> read = readPlanFile(file);
    QVERIFY(read.isRefused());
    QCOMPARE(read.refusal().problem, PlanFileProblem::FileTooLarge);
    QCOMPARE(read.refusal().place.line, FileLine(line));
    QCOMPARE(read.refusal().place.key, key);
}

void TestPlanFile::checkListsEveryFault() {
    const QByteArray file = R"({
  "format": "tavrel-plan", "version": 1,
  "block": "10.0.0.5/24",
  "way": "needs", "needs": [{"hosts": 10}],
  "existing": [
    {"block": "10.0.0.0/26"},
    {"block": "10.0.0.32/27"},
    {"block": "10.0.1.0/26"}
  ],
  "entries": [
    {"block": "10.0.0.64/26", "kind": "free"},
    {"block": "10.0.0.65/28", "kind": "allocated"},
    {"block": "10.0.0.128/25", "kind": "allocated", "hosts": 200},
    {"block": "10.0.0.0/26", "kind": "existing"},
    {"block": "10.0.0.32/28", "kind": "existing"},
    {"block": "192.168.0.0/16", "kind": "free"},
    {"block": "10.0.0.0/25", "kind": "allocated", "name": "over the existing ones"}
  ]
}
)";
    const Outcome<std::vector<PlanFault>, PlanFileRefusal> checked = checkPlanFile(file);
    // A readable file counts as ok here even though it has faults; a refusal is kept for files
    // that cannot be read as a plan file.
    QVERIFY(checked.ok());
    QStringList faults;
    for (const PlanFault& fault : checked.value()) {
        // Faults become short texts so that a mismatch shows the differing line instead of only
        // failing.
        faults << QStringLiteral("%1 %2 %3 %4")
                      .arg(int(fault.problem))
                      .arg(fault.place.line.number())
                      .arg(fault.place.key)
                      .arg(fault.other ? fault.other->line.number() : 0);
    }
    using P = PlanFileProblem;
    const auto row = [](P problem, int line, const char* key, int other) {
        return QStringLiteral("%1 %2 %3 %4").arg(int(problem)).arg(line).arg(key).arg(other);
    };
    // Each entry that starts inside an earlier one is named once, with the one reaching
    // furthest; the /25 of line 17 covers four entries and the existing subnet of line 6.
    QCOMPARE(faults, (QStringList{
                         row(P::Misaligned, 3, "block", 0),
                         row(P::Overlapping, 7, "block", 6),
                         row(P::OutsideBlock, 8, "block", 0),
                         row(P::Overlapping, 11, "block", 17),
                         row(P::Misaligned, 12, "block", 0),
                         row(P::Overlapping, 12, "block", 17),
                         row(P::BelowHosts, 13, "hosts", 0),
                         row(P::Overlapping, 14, "block", 17),
                         row(P::UnlistedExisting, 15, "block", 0),
                         row(P::Overlapping, 15, "block", 17),
                         row(P::OutsideBlock, 16, "block", 0),
                         row(P::Overlapping, 17, "block", 6),
                     }));
    // Opening it is refused at the first.
    QCOMPARE(readPlanFile(file).refusal().problem, P::Misaligned);
}

// Row 20 already has an entry line because of its note, so a new name alters that line and adds
// none. The 60 needs have sizes from 1 to 90 hosts, as the remainder is taken before the 1 is
// added: for i = 13, 91 % 90 + 1 = 2.
void TestPlanFile::oneChangeOneLine() {
    QStringList needs;
    for (int i = 0; i < 60; ++i)
        needs << QStringLiteral("n%1=%2").arg(i).arg(1 + i * 7 % 90);
    PlanDocument document = documentOf("10.0.0.0/16 needs " + needs.join(','),
                                       {"rename 7 seven", "annotate 20 twenty", "release 30"});
    const QList<QByteArray> before = planFileBytes(document.plan()).split('\n');
    // An empty result means that the edit was made. Row 20 still has its number, since the only
    // release was further down.
    QCOMPARE(document.rename(RowNumber(20), "twenty"), std::nullopt);
    const QList<QByteArray> after = planFileBytes(document.plan()).split('\n');
    // Equal counts come first: QCOMPARE leaves the test on a mismatch, so the loop below cannot
    // index past the shorter list.
    QCOMPARE(after.size(), before.size());
    int changed = 0;
    for (int i = 0; i < before.size(); ++i)
        changed += before[i] != after[i] ? 1 : 0;
    QCOMPARE(changed, 1);
}

// Runs the tests without an application object, as nothing here needs an event loop. The moc
// output is included after it because the Q_OBJECT class lives in a source file.
QTEST_APPLESS_MAIN(TestPlanFile)
#include "tst_planfile.moc"

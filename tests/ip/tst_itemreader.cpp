// Reading the items of an address set: separators, comments, ranges with and without blanks,
// both families, blocks with host bits set, and every refusal with the place of its item and of
// the fault, read whole, a line at a time, as UTF-8 bytes cut anywhere and from command-line
// arguments.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "ip/itemreader.h"

#include <QRandomGenerator>
#include <QTest>

using namespace ip;

// Feeds ItemReader tables of texts with known results and compares what it yields with literal
// strings, or, for an item standing alone, with what parseBlock and parseAddress make of the same
// text. A slot ending in _data fills the rows, and Qt Test then runs the slot of the same name
// once per row, where QFETCH picks the values up by column name. readsItems and refuses put a
// row's text through the whole readWays table with a new reader for each way, so one expected
// result has to hold however the input was cut. Small helpers turn items and places into strings,
// which keeps the rows readable. The metatype declarations let the two problem enums be column
// values.
Q_DECLARE_METATYPE(ip::AddressTextProblem)
Q_DECLARE_METATYPE(ip::BlockTextProblem)

namespace {

QString itemText(const AddressItem& item) {
    if (item.block)
        return blockText(*item.block);
    return addressText(item.range.first) + QLatin1Char('-') + addressText(item.range.last);
}

// The items read, IPv4 ones then IPv6, each family in the order given.
QStringList itemsOf(const AddressItems& items) {
    QStringList texts;
    for (const AddressFamily family : {AddressFamily::V4, AddressFamily::V6}) {
        // Items are numbered from zero within their own family, so an index means nothing without
        // the family beside it.
        for (qint64 i = 0; i < items.count(family); ++i)
            texts << itemText(items.item({family, i}));
    }
    return texts;
}

// The rows count lines from 1 and columns from 0: an item after two blanks on the third line is
// "3:2".
QString placeText(const ItemPlace& place) {
    return QStringLiteral("%1:%2").arg(place.line).arg(place.column);
}

// The text cut after each line end, as a program reading its input in pieces would hand it on.
QStringList linesOf(const QString& text) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n')) {
            // The piece keeps its '\n', and a '\r' before it stays too, so the reader sees the
            // same characters as in the whole text.
            parts << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    // What follows the last line end is added even when it is empty: "a\n" gives "a\n" and "". An
    // empty text therefore still leads to one call of the reader.
    parts << text.mid(start);
    return parts;
}

// The text read in each way a caller hands it over: whole, a line at a time, and as UTF-8 bytes
// cut anywhere (one byte at a time; five at a time after a byte-order mark). Stops at a refusal.
struct ReadWay {
    // Passed as the message of the QVERIFY2 checks, to tell which way of reading failed on a row.
    const char* name;
    // Gives nothing when the whole text was accepted. The items stay in the reader, which the
    // caller owns and looks into afterwards.
    std::optional<ItemRefusal> (*read)(ItemReader* reader, const QString& text);
};

std::optional<ItemRefusal> readWhole(ItemReader* reader, const QString& text) {
    return reader->readLines(text);
}

std::optional<ItemRefusal> readByLines(ItemReader* reader, const QString& text) {
    for (const QString& part : linesOf(text)) {
        if (std::optional<ItemRefusal> refused = reader->readLines(part))
            return refused;
    }
    return std::nullopt;
}

// Needs a piece of at least 1, or the loop would not advance. Empty input skips the loop and goes
// straight to finishUtf8.
std::optional<ItemRefusal> readBytes(ItemReader* reader, const QByteArray& bytes, int piece) {
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        // The last piece is shortened because sliced must not reach past the end: 7 bytes in fives
        // are handed over as 5 and then 2.
        if (std::optional<ItemRefusal> refused = reader->readUtf8(
                QByteArrayView(bytes).sliced(at, std::min<qsizetype>(piece, bytes.size() - at))))
            return refused;
    }
    // The closing call is part of reading bytes: only it tells the reader that no more will come,
    // so a last line without a line end can still be refused here.
    return reader->finishUtf8();
}

// Cuts inside any character of several bytes, such as the full-width blank with its three, and
// between CR and LF, so the reader has to carry unfinished sequences over to the next call.
std::optional<ItemRefusal> readByteByByte(ItemReader* reader, const QString& text) {
    return readBytes(reader, text.toUtf8(), 1);
}

std::optional<ItemRefusal> readAfterByteOrderMark(ItemReader* reader, const QString& text) {
    return readBytes(reader, "\xEF\xBB\xBF" + text.toUtf8(), 5);
}

// A way added here is tried by both readsItems and refuses on their full tables, with no change to
// the rows.
const ReadWay readWays[] = {{"whole", readWhole},
                            {"by lines", readByLines},
                            {"byte by byte", readByteByByte},
                            {"after a byte-order mark", readAfterByteOrderMark}};

} // namespace

// Qt Test finds the private slots by name, so a test and its _data slot have to be renamed
// together. The class has no fields: what one test does cannot change the next.
class TestItemReader : public QObject {
    Q_OBJECT

private slots:
    void readsItems_data();
    void readsItems();
    void refuses_data();
    void refuses();
    void readsArguments_data();
    void readsArguments();
    void agreesWithBlockReader_data();
    void agreesWithBlockReader();
};

// Expected items are in the form the helpers print, not as typed: lower case, no blanks around a
// dash, a prefix length on single addresses.
void TestItemReader::readsItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("hostParts");
    QTest::addColumn<QString>("firstHostPart"); // line:column item network

    // The defaults stand for a text without host bits: a count of 0 and no first note.
    const auto row = [](const char* tag, const QString& text, const QStringList& items,
                        int hostParts = 0, const char* first = "") {
        QTest::newRow(tag) << text << items << hostParts << QString::fromUtf8(first);
    };
    row("nothing", QString(), {});
    row("blank lines and comments only", QStringLiteral("\n   \n# a list\n\t# more\n\n"), {});
    row("commas, blanks and tabs",
        QStringLiteral("10.0.0.0/8,192.168.1.0/24  172.16.0.0/12\t1.2.3.4"),
        {"10.0.0.0/8", "192.168.1.0/24", "172.16.0.0/12", "1.2.3.4/32"});
    // Commas with nothing between them add no item and are no fault, at the start, in the middle
    // or at the end.
    row("commas with blanks and empty items", QStringLiteral(" ,10.0.0.0/8 , ,, 10.1.0.0/16,"),
        {"10.0.0.0/8", "10.1.0.0/16"});
    row("comments after items",
        QStringLiteral("# offices\n10.0.0.0/8 # head office\n10.1.0.0/16#x\n"),
        {"10.0.0.0/8", "10.1.0.0/16"});
    row("CR LF lines", QStringLiteral("10.0.0.0/8\r\n10.1.0.0/16\r\n\r\n"),
        {"10.0.0.0/8", "10.1.0.0/16"});
    row("full-width blank", QStringLiteral("10.0.0.0/8\u300010.1.0.0/16"),
        {"10.0.0.0/8", "10.1.0.0/16"});
    row("ranges with and without blanks",
        QStringLiteral("10.0.0.1-10.0.0.9, 10.0.0.20 - 10.0.0.30,10.0.0.40 -10.0.0.50 10.0.0.60- "
                       "\t10.0.0.70"),
        {"10.0.0.1-10.0.0.9", "10.0.0.20-10.0.0.30", "10.0.0.40-10.0.0.50", "10.0.0.60-10.0.0.70"});
    row("range of one address", QStringLiteral("10.0.0.7-10.0.0.7"), {"10.0.0.7-10.0.0.7"});
    row("ipv6 ranges", QStringLiteral("2001:db8::1 - 2001:db8::ff\n::-::ffff:0.0.0.1"),
        {"2001:db8::1-2001:db8::ff", "::-::ffff:0.0.0.1"});
    row("mixed families", QStringLiteral("2001:db8::/32, 10.0.0.0/8\n::1 127.0.0.1\nfe80::/10"),
        {"10.0.0.0/8", "127.0.0.1/32", "2001:db8::/32", "::1/128", "fe80::/10"});
    // An address alone becomes a block of its family's full width, /32 or /128.
    row("addresses alone", QStringLiteral("0.0.0.0 255.255.255.255 :: 2001:DB8::A"),
        {"0.0.0.0/32", "255.255.255.255/32", "::/128", "2001:db8::a/128"});
    row("whole spaces", QStringLiteral("0.0.0.0/0 ::/0"), {"0.0.0.0/0", "::/0"});
    // Leading zeros are accepted in a prefix length, 0008 being 8, although refuses has a row
    // where they are refused in an octet.
    row("prefix with leading zeros", QStringLiteral("10.0.0.0/0008 2001:db8::/0032"),
        {"10.0.0.0/8", "2001:db8::/32"});
    row("host parts", QStringLiteral("10.0.0.0/8\n  192.168.1.77/24, 2001:db8::1/64\n"),
        {"10.0.0.0/8", "192.168.1.0/24", "2001:db8::/64"}, 2, "2:2 192.168.1.77/24 192.168.1.0/24");
    // The first note follows the order of the text, not of the families: the IPv6 item is noted
    // although itemsOf lists it second.
    row("host part of ipv6 first", QStringLiteral("2001:db8::1/64 10.0.0.1/8"),
        {"10.0.0.0/8", "2001:db8::/64"}, 2, "1:0 2001:db8::1/64 2001:db8::/64");
}

void TestItemReader::readsItems() {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(int, hostParts);
    QFETCH(QString, firstHostPart);

    for (const ReadWay& way : readWays) {
        // A new reader for each way, since items, counts and line numbers would otherwise add up
        // across the ways.
        ItemReader reader;
        const std::optional<ItemRefusal> refused = way.read(&reader, text);
        QVERIFY2(!refused, way.name);
        QVERIFY2(itemsOf(reader.items()) == items, way.name);
        QCOMPARE(reader.hostPartCount(), qint64(hostParts));
        // The note has to be there exactly when the count is above zero.
        QCOMPARE(bool(reader.firstHostPart()), hostParts > 0);
        if (const std::optional<HostPartNote>& note = reader.firstHostPart()) {
            QCOMPARE(placeText(note->place) + QLatin1Char(' ') + note->item + QLatin1Char(' ') +
                         blockText(note->block),
                     firstHostPart);
        }
        // Done last, because takeItems hands the items over; nothing is asked of the reader after
        // it. The list must equal the one items() showed before.
        QCOMPARE(itemsOf(reader.takeItems()), items);
    }
}

void TestItemReader::refuses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<AddressTextProblem>("problem");
    QTest::addColumn<BlockTextProblem>("textProblem");
    QTest::addColumn<QString>("place"); // line:column of the item
    QTest::addColumn<QString>("fault"); // line:column of the fault
    QTest::addColumn<QString>("item");

    using P = AddressTextProblem;
    using T = BlockTextProblem;
    // Rows whose problem is not Text pass T::Empty only to fill the column; refuses does not
    // compare it for them.
    const auto row = [](const char* tag, const QString& text, P problem, T textProblem,
                        const char* place, const char* fault, const char* item) {
        QTest::newRow(tag) << text << problem << textProblem << QString::fromLatin1(place)
                           << QString::fromLatin1(fault) << QString::fromUtf8(item);
    };
    // The item starts at column 2 and its bad octet seven characters further on, after "10.0.0.",
    // hence the fault at column 9.
    row("octet too large on line 3", QStringLiteral("10.0.0.0/8\n\n  10.0.0.256, 10.0.0.1"),
        P::Text, T::OctetTooLarge, "3:2", "3:9", "10.0.0.256");
    row("octet with a leading zero", QStringLiteral("010.0.0.0/8"), P::Text, T::OctetLeadingZero,
        "1:0", "1:0", "010.0.0.0/8");
    row("prefix too long", QStringLiteral("# list\n192.168.0.0/33"), P::Text, T::PrefixTooLong,
        "2:0", "2:12", "192.168.0.0/33");
    row("ipv6 prefix too long", QStringLiteral("2001:db8::/129"), P::Text, T::PrefixTooLong, "1:0",
        "1:11", "2001:db8::/129");
    // The blank ends the item, so the 8 is not taken as its prefix length. The fault lies just
    // past the slash, at column 9.
    row("no prefix after the slash", QStringLiteral("10.0.0.0/ 8"), P::Text, T::BadPrefixLength,
        "1:0", "1:9", "10.0.0.0/");
    row("second item's prefix", QStringLiteral("10.0.0.0/8, 10.0.0.0/x"), P::Text,
        T::BadPrefixLength, "1:12", "1:21", "10.0.0.0/x");
    row("a prefix with no address", QStringLiteral("/24"), P::Text, T::BadIpv4, "1:0", "1:0",
        "/24");
    row("three octets", QStringLiteral("\r\n10.0.0"), P::Text, T::BadIpv4, "2:0", "2:6", "10.0.0");
    // A semicolon is no separator and stays in the item. The fault is where the prefix length
    // starts, column 9, not at the semicolon in column 10.
    row("a stray character", QStringLiteral("10.0.0.0/8;"), P::Text, T::BadPrefixLength, "1:0",
        "1:9", "10.0.0.0/8;");
    // Unlike the full-width blank, the full-width comma does not separate, so both addresses are
    // reported as one item.
    row("a full-width comma", QStringLiteral("10.0.0.1，10.0.0.2"), P::Text, T::BadIpv4, "1:0",
        "1:8", "10.0.0.1，10.0.0.2");
    row("ipv6 bad group", QStringLiteral("::1\n2001:db8::g/64"), P::Text, T::BadGroup, "2:0",
        "2:10", "2001:db8::g/64");
    row("ipv6 two double colons", QStringLiteral("1::2::3"), P::Text, T::SecondDoubleColon, "1:0",
        "1:4", "1::2::3");
    // The block on the line before does not serve as the first end. The reported item starts at
    // the dash and includes the address after it.
    row("range without its first", QStringLiteral("10.0.0.0/8\n  - 10.0.0.1"), P::RangeWithoutFirst,
        T::Empty, "2:2", "2:2", "- 10.0.0.1");
    // The first range is complete after 17 characters, so the second dash opens a new item at
    // column 17 that has no first address.
    row("range of three addresses", QStringLiteral("10.0.0.1-10.0.0.2-10.0.0.3"),
        P::RangeWithoutFirst, T::Empty, "1:17", "1:17", "-10.0.0.3");
    row("range without its last", QStringLiteral("10.0.0.1 -"), P::RangeWithoutLast, T::Empty,
        "1:0", "1:10", "10.0.0.1 -");
    row("range without its last before a comma", QStringLiteral("10.0.0.1-, 10.0.0.2"),
        P::RangeWithoutLast, T::Empty, "1:0", "1:9", "10.0.0.1-");
    // The comment sign ends the range. The item's text runs up to it, trailing blank included, and
    // the fault is at the sign itself, column 11.
    row("range without its last before a comment", QStringLiteral("10.0.0.1 - # to\n10.0.0.2"),
        P::RangeWithoutLast, T::Empty, "1:0", "1:11", "10.0.0.1 - ");
    // A line end closes an open range, so the address on the next line does not complete it.
    // Separate arguments differ: there a range may go on into the next one.
    row("range over two lines", QStringLiteral("10.0.0.1 -\n10.0.0.2"), P::RangeWithoutLast,
        T::Empty, "1:0", "1:10", "10.0.0.1 -");
    row("block as a range's first", QStringLiteral("10.0.0.0/24-10.0.1.0"), P::RangeEndNotAddress,
        T::Empty, "1:0", "1:8", "10.0.0.0/24-10.0.1.0");
    // A range takes addresses only, and the fault is at the slash: 11 characters up to the second
    // address and 8 more for the address give column 19.
    row("block as a range's last", QStringLiteral("10.0.0.0 - 10.0.1.0/24"), P::RangeEndNotAddress,
        T::Empty, "1:0", "1:19", "10.0.0.0 - 10.0.1.0/24");
    row("range backwards", QStringLiteral("10.0.0.9-10.0.0.1"), P::RangeBackwards, T::Empty, "1:0",
        "1:9", "10.0.0.9-10.0.0.1");
    // The order is judged on the whole range, but the fault points at the last address: column 15,
    // which is 14 past the item's start at column 1.
    row("ipv6 range backwards", QStringLiteral(" 2001:db8::2 - 2001:db8::1"), P::RangeBackwards,
        T::Empty, "1:1", "1:15", "2001:db8::2 - 2001:db8::1");
    row("range of both families", QStringLiteral("10.0.0.1-::1"), P::RangeMixesFamilies, T::Empty,
        "1:0", "1:9", "10.0.0.1-::1");
    row("range's last octet too large", QStringLiteral("10.0.0.1-10.0.0.300"), P::Text,
        T::OctetTooLarge, "1:0", "1:16", "10.0.0.1-10.0.0.300");
    row("range's first octet too large", QStringLiteral("10.0.0.1000 - 10.0.0.3"), P::Text,
        T::OctetTooLarge, "1:0", "1:7", "10.0.0.1000 - 10.0.0.3");
    row("range's last ipv6 bad", QStringLiteral("2001:db8::1 - 2001:db8::1::"), P::Text,
        T::SecondDoubleColon, "1:0", "1:25", "2001:db8::1 - 2001:db8::1::");
}

void TestItemReader::refuses() {
    QFETCH(QString, text);
    QFETCH(AddressTextProblem, problem);
    QFETCH(BlockTextProblem, textProblem);
    QFETCH(QString, place);
    QFETCH(QString, fault);
    QFETCH(QString, item);

    for (const ReadWay& way : readWays) {
        ItemReader reader;
        const std::optional<ItemRefusal> refused = way.read(&reader, text);
        QVERIFY2(refused, way.name);
        QCOMPARE(refused->reason.problem, problem);
        // The finer problem has a meaning only when an address or block could not be read as text.
        if (problem == AddressTextProblem::Text)
            QCOMPARE(refused->reason.textProblem, textProblem);
        QVERIFY2(placeText(refused->place) == place, way.name);
        QVERIFY2(placeText(refused->fault) == fault, way.name);
        QCOMPARE(refused->item, item);
        // The reason's position counts from the start of the item, so adding it to the item's
        // column must give the fault's column. This relies on item and fault being on one line, as
        // in these rows.
        QCOMPARE(refused->place.column + refused->reason.position, refused->fault.column);
    }
}

// For arguments the line part of a place is the argument's number, and the column counts within
// that argument.
void TestItemReader::readsArguments_data() {
    QTest::addColumn<QStringList>("arguments"); // numbered from 3, as after "tavrel-plan --x"
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("place"); // of a refused item, or empty
    QTest::addColumn<QString>("fault");

    // An empty place means that the arguments are accepted; refused rows leave the items empty,
    // and these are not compared.
    const auto row = [](const char* tag, const QStringList& arguments, const QStringList& items,
                        const char* place = "", const char* fault = "") {
        QTest::newRow(tag) << arguments << items << QString::fromLatin1(place)
                           << QString::fromLatin1(fault);
    };
    row("one item each", {"10.0.0.0/8", "2001:db8::/32", "10.1.2.3"},
        {"10.0.0.0/8", "10.1.2.3/32", "2001:db8::/32"});
    row("several items in one", {"10.0.0.0/8,10.1.0.0/16 10.2.0.0/16"},
        {"10.0.0.0/8", "10.1.0.0/16", "10.2.0.0/16"});
    row("range over three arguments", {"10.0.0.1", "-", "10.0.0.9", "10.0.0.20"},
        {"10.0.0.1-10.0.0.9", "10.0.0.20/32"});
    row("range over two arguments", {"10.0.0.1-", "10.0.0.9"}, {"10.0.0.1-10.0.0.9"});
    row("comment ends with its argument", {"10.0.0.0/8#head office", "10.1.0.0/16"},
        {"10.0.0.0/8", "10.1.0.0/16"});
    row("line end inside an argument", {"10.0.0.0/8\n10.1.0.0/16"}, {"10.0.0.0/8", "10.1.0.0/16"});
    row("second argument refused", {"10.0.0.0/8", "10.0.0.0/40"}, {}, "4:0", "4:9");
    // A line end inside an argument separates items but does not raise the number: the second item
    // is at column 11 of argument 3, after ten characters and the line end, and its "x" at column
    // 18.
    row("refused after a line end", {"10.0.0.0/8\n10.0.0.x"}, {}, "3:11", "3:18");
    // Place and fault can be in different arguments: the range starts in argument 3, while its bad
    // octet is at column 7 of argument 5.
    row("range's last refused two arguments on", {"10.0.0.1", "-", "10.0.0.300"}, {}, "3:0", "5:7");
    row("range without its last at the end", {"10.0.0.1", "-"}, {}, "3:0", "4:1");
    row("a dash alone", {"-"}, {}, "3:0", "3:0");
}

void TestItemReader::readsArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, items);
    QFETCH(QString, place);
    QFETCH(QString, fault);

    std::vector<NumberedArgument> numbered;
    for (const QString& argument : arguments)
        numbered.push_back({qint64(numbered.size()) + 3, argument});
    ItemReader reader;
    const std::optional<ItemRefusal> refused = reader.readArguments(numbered);
    // Acceptance is turned into an empty string, so an unexpected refusal fails here and shows its
    // place, as does a missing one.
    QCOMPARE(refused ? placeText(refused->place) : QString(), place);
    QCOMPARE(refused ? placeText(refused->fault) : QString(), fault);
    if (!refused)
        QCOMPARE(itemsOf(reader.items()), items);
}

// An item alone is read as the block reader reads it, whichever way the reader takes it: the same
// block, or the same refusal at the same place. Tricky texts by hand, and texts made by changing
// a few characters of good ones at random.
void TestItemReader::agreesWithBlockReader_data() {
    QTest::addColumn<QStringList>("texts");

    // No results are written beside these texts, since the block reader supplies them. One row
    // holds a whole list, and the failing text is named by the QVERIFY2 messages.
    QTest::newRow("ipv4 by hand") << QStringList{"1.2.3.4",
                                                 "0.0.0.0/0",
                                                 "255.255.255.255/32",
                                                 "1.2.3.4/33",
                                                 "1.2.3.4/032",
                                                 "1.2.3.4/0032",
                                                 "1.2.3.4/00",
                                                 "1.2.3.0/24",
                                                 "1.2.3.4/24",
                                                 "01.2.3.4",
                                                 "1.2.3.04",
                                                 "1.2.3.0/8",
                                                 "0.0.0.0",
                                                 "00.0.0.0",
                                                 "1.2.3.256",
                                                 "1.2.3.1000",
                                                 "1.2.3",
                                                 "1.2.3.4.5",
                                                 "1..2.3",
                                                 "1.2.3.4/",
                                                 "1.2.3.4/x",
                                                 "1.2.3.4/3x",
                                                 "256.1.1.1",
                                                 "999.1.1.1",
                                                 "1.2.3.4:80",
                                                 "1.2.3.4/8/8",
                                                 "/8",
                                                 "1.2.3.4/99999999999",
                                                 "1.2.3.4.",
                                                 ".1.2.3.4",
                                                 "1.2.3.4x",
                                                 "1.2.3.4/32x",
                                                 "1.2.3.4//8",
                                                 "4294967295",
                                                 "0x1.2.3.4",
                                                 "1.2.3.4/+8"};
    QTest::newRow("ipv6 by hand") << QStringList{"::",
                                                 "::/0",
                                                 "::1",
                                                 "1::",
                                                 "1:2:3:4:5:6:7:8",
                                                 "1:2:3:4:5:6:7::",
                                                 "::2:3:4:5:6:7:8",
                                                 "1:2:3:4:5:6:7:8:9",
                                                 "1::2::3",
                                                 ":::",
                                                 ":1::",
                                                 "1:::2",
                                                 "12345::",
                                                 "g::",
                                                 "::ffff:1.2.3.4",
                                                 "::ffff:1.2.3",
                                                 "::1.2.3.4:5",
                                                 "1.2.3.4::",
                                                 "64:ff9b::1.2.3.04",
                                                 "2001:db8::/129",
                                                 "2001:db8::/128",
                                                 "2001:db8::1/64",
                                                 "2001:DB8::/32",
                                                 "fe80::1%eth0",
                                                 "::/"};

    const QStringList seeds{"10.20.30.40",     "10.20.30.0/24",      "192.168.255.255/32",
                            "0.0.0.0/0",       "2001:db8::1/64",     "::ffff:10.0.0.1",
                            "fe80::abcd:1/10", "1:2:3:4:5:6:7:8/128"};
    // Leaves out blanks, commas, '#' and '-', which would split a text, cut it short or make it a
    // range; the comparison needs exactly one item that parseBlock or parseAddress can also take.
    const QString alphabet = QStringLiteral("0123456789abcdefABCDEF.:/x");
    for (const QString& seed : seeds) {
        // Each seed text starts its own generator, so adding or moving a seed does not change the
        // texts made from the others.
        QRandomGenerator random(quint32(qHash(seed)));
        QStringList texts;
        for (int i = 0; i < 3000; ++i) {
            QString text = seed;
            const int changes = 1 + int(random.bounded(3u));
            for (int c = 0; c < changes; ++c) {
                // The position may equal the length, which lets an insertion append. Replacing and
                // removing do nothing there, so a text can also come out unchanged.
                const qsizetype at = random.bounded(int(text.size()) + 1);
                const QChar character = alphabet[random.bounded(int(alphabet.size()))];
                switch (random.bounded(3u)) {
                case 0:
                    text.insert(at, character);
                    break;
                case 1:
                    if (at < text.size())
                        text[at] = character;
                    break;
                default:
                    if (at < text.size())
                        text.remove(at, 1);
                    break;
                }
            }
            // An empty text holds no item: the reader accepts it with an empty result, which could
            // not be compared with a block or an address.
            if (!text.isEmpty())
                texts << text;
        }
        QTest::newRow(qPrintable(QStringLiteral("changed from ") + seed)) << texts;
    }
}

void TestItemReader::agreesWithBlockReader() {
    QFETCH(QStringList, texts);
    for (const QString& text : texts) {
        ItemReader reader;
        const std::optional<ItemRefusal> refused = reader.readLines(text);
        // A slash decides which parser gives the expected result, as an address alone has no
        // prefix length for parseBlock to read.
        const bool block = text.contains(QLatin1Char('/'));
        if (block) {
            const Outcome<ParsedBlock, BlockTextRefusal> expected = parseBlock(text);
            // Exactly one of the two holds: the parser accepts or the reader refuses. It also
            // guards the lines below, which use the refusal or the parsed value without asking
            // again.
            QVERIFY2(expected.ok() != bool(refused), qPrintable(text));
            if (expected.ok()) {
                QCOMPARE(itemsOf(reader.items()), QStringList{blockText(expected.value().block)});
                QCOMPARE(reader.hostPartCount(), expected.value().hostPartSet() ? 1 : 0);
            } else {
                QVERIFY2(refused->reason.problem == AddressTextProblem::Text, qPrintable(text));
                QVERIFY2(refused->reason.textProblem == expected.refusal().problem,
                         qPrintable(text));
                // The item starts at column 0 of its text, so the two positions can be compared
                // without any shift.
                QVERIFY2(refused->reason.position == expected.refusal().position, qPrintable(text));
            }
        } else {
            const Outcome<Address, BlockTextRefusal> expected = parseAddress(text);
            QVERIFY2(expected.ok() != bool(refused), qPrintable(text));
            if (expected.ok()) {
                const Address address = expected.value();
                QCOMPARE(itemsOf(reader.items()), QStringList{blockText(Block::containing(
                                                      address, PrefixLength(address.width())))});
            } else {
                QVERIFY2(refused->reason.problem == AddressTextProblem::Text, qPrintable(text));
                QVERIFY2(refused->reason.textProblem == expected.refusal().problem,
                         qPrintable(text));
                QVERIFY2(refused->reason.position == expected.refusal().position, qPrintable(text));
            }
        }
    }
}

// Runs the tests without creating an application object. The .moc file is included below because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_APPLESS_MAIN(TestItemReader)
#include "tst_itemreader.moc"

// Block, address and count texts: what the readers take and refuse (every form RFC 4291 allows,
// every refusal with where it lies), and the texts written back (RFC 5952, with its own
// examples; dotted IPv4; exact decimal counts), read back again.
#include "ip/addresstext.h"
#include "ip/blockparser.h"

#include <QTest>

using namespace ip;

// Drives the block, address and count readers and writers through Qt Test tables, each row pairing
// a text with the result expected of it. Each slot ending in _data fills columns, and the slot of
// the same name without that ending runs once per row and fetches them by name. Expected addresses
// are written as plain hex digits, so that the bits are checked without relying on the parser or
// the writer under test. The problem enums and Count are declared as metatypes because they travel
// through table columns.
Q_DECLARE_METATYPE(ip::BlockTextProblem)
Q_DECLARE_METATYPE(ip::CountTextProblem)
Q_DECLARE_METATYPE(ip::Count)

namespace {

// Hexadecimal digits, highest first, as the address's bits: 8 digits for IPv4, 32 for IPv6.
Address fromHex(const QString& hex) {
    // Each digit pushes the earlier ones four bits up, so the first ends highest: "0a000000" gives
    // 0x0a000000. A character that is no hex digit would count as 0 without any error, so the
    // tables must hold clean digits.
    Uint128 bits = 0;
    for (QChar c : hex)
        bits = bits << 4 | Uint128(QString(c).toUInt(nullptr, 16));
    // The family comes from the length alone. An IPv4 row must therefore keep its leading zeros,
    // since seven digits would make an IPv6 address.
    return Address(hex.size() == 8 ? AddressFamily::V4 : AddressFamily::V6, bits);
}

// Takes nibbles from the low end and prepends them, width / 4 digits in all, so leading zeros
// stay. An address of the wrong family then differs from the expected text in length, even when
// its value is the same.
QString hexOf(Address address) {
    QString hex;
    Uint128 bits = address.bits();
    for (int i = 0; i < address.width() / 4; ++i) {
        hex.prepend(QString::number(unsigned(bits & 0xF), 16));
        bits >>= 4;
    }
    return hex;
}

// 10^exponent, multiplied out here.
Uint128 powerOfTen(int exponent) {
    // Exponents up to 38 fit: 10^38 is below 2^128, which is about 3.4 * 10^38, but 10^39 would
    // overflow.
    Uint128 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

} // namespace

// Qt Test finds the tests as private slots through the meta-object, so a new test must be declared
// here, and its table slot must carry the same name plus _data.
class TestBlockTexts : public QObject {
    Q_OBJECT

private slots:
    void readsBlocks_data();
    void readsBlocks();
    void refusesBlocks_data();
    void refusesBlocks();
    void writesAddresses_data();
    void writesAddresses();
    void writesBlocksAndMasks_data();
    void writesBlocksAndMasks();
    void counts_data();
    void counts();
    void refusesCounts_data();
    void refusesCounts();
    void prefixLengths_data();
    void prefixLengths();
};

// The typed column holds the address exactly as given, the network column the same address with
// the bits after the prefix cleared. Where the two differ, the row also expects a host part to be
// reported.
void TestBlockTexts::readsBlocks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");   // hex
    QTest::addColumn<QString>("network"); // hex
    QTest::addColumn<int>("prefix");

    const auto row = [](const char* tag, const char* text, const char* typed, const char* network,
                        int prefix) {
        // The values must be streamed in the order and with the types of the addColumn calls
        // above.
        QTest::newRow(tag) << QString::fromUtf8(text) << typed << network << prefix;
    };
    row("ipv4", "192.168.1.0/24", "c0a80100", "c0a80100", 24);
    row("ipv4 host part", "192.168.1.77/24", "c0a8014d", "c0a80100", 24);
    // A /0 clears all 32 bits, so the network is zero while the typed address survives untouched.
    row("ipv4 host part, /0", "10.20.30.40/0", "0a141e28", "00000000", 0);
    row("ipv4 /32", "203.0.113.9/32", "cb007109", "cb007109", 32);
    // One host bit is left at /31, so only the last bit falls: ff becomes fe.
    row("ipv4 extremes", "255.255.255.255/31", "ffffffff", "fffffffe", 31);
    row("ipv4 zero octets", "0.0.0.0/0", "00000000", "00000000", 0);
    // A leading zero is taken in a prefix length, though the refusal table shows it turned down in
    // an octet.
    row("prefix with a leading zero", "10.0.0.0/08", "0a000000", "0a000000", 8);

    const char* doc = "20010db8000000000000000000000000";
    row("ipv6 compressed end", "2001:db8::/32", doc, doc, 32);
    row("ipv6 upper case", "2001:DB8::/32", doc, doc, 32);
    row("ipv6 full, leading zeros", "2001:0db8:0000:0000:0000:0000:0000:0001/128",
        "20010db8000000000000000000000001", "20010db8000000000000000000000001", 128);
    row("ipv6 unspecified", "::/0", "00000000000000000000000000000000",
        "00000000000000000000000000000000", 0);
    row("ipv6 loopback", "::1/128", "00000000000000000000000000000001",
        "00000000000000000000000000000001", 128);
    // Here :: stands for a single zero group, the least it can replace, as seven groups are
    // written out.
    row("ipv6 compressed start", "::2:3:4:5:6:7:8/128", "00000002000300040005000600070008",
        "00000002000300040005000600070008", 128);
    row("ipv6 :: for one group", "1:2:3:4:5:6:7::/128", "00010002000300040005000600070000",
        "00010002000300040005000600070000", 128);
    row("ipv6 compressed middle", "2001:db8:0:0:1::1/64", "20010db8000000000001000000000001",
        "20010db8000000000000000000000000", 64);
    row("ipv6 mixed case", "FE80::aBcD:1/10", "fe8000000000000000000000abcd0001",
        "fe800000000000000000000000000000", 10);
    row("ipv4-mapped", "::ffff:192.0.2.1/128", "00000000000000000000ffffc0000201",
        "00000000000000000000ffffc0000201", 128);
    // The dotted part fills the low 32 bits, which are exactly those a /96 clears, so the network
    // is all zero.
    row("ipv4-compatible", "::192.0.2.1/96", "000000000000000000000000c0000201",
        "00000000000000000000000000000000", 96);
    row("ipv4 embedded after a prefix", "64:ff9b::192.0.2.33/96",
        "0064ff9b0000000000000000c0000221", "0064ff9b000000000000000000000000", 96);
    // Six groups and a dotted address, which counts as two, make the full eight without any ::.
    row("ipv4 embedded, no compression", "1:2:3:4:5:6:1.2.3.4/128",
        "00010002000300040005000601020304", "00010002000300040005000601020304", 128);
    // The prefix ends one bit into the third group: ffff keeps its top bit only and becomes 8000.
    row("ipv6 host part, odd prefix", "2001:db8:ffff::/33", "20010db8ffff00000000000000000000",
        "20010db8800000000000000000000000", 33);
}

void TestBlockTexts::readsBlocks() {
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, network);
    QFETCH(int, prefix);

    const Outcome<ParsedBlock, BlockTextRefusal> read = parseBlock(text);
    QVERIFY(read.ok());
    const ParsedBlock& parsed = read.value();
    QCOMPARE(hexOf(parsed.typed), typed);
    QCOMPARE(hexOf(parsed.block.network()), network);
    QCOMPARE(parsed.block.prefix().bits(), prefix);
    // Both columns are lower-case hex of equal length, so comparing the strings compares the bits.
    QCOMPARE(parsed.hostPartSet(), typed != network);
    // The input is kept as typed, not normalised: upper case and leading zeros are still there.
    QCOMPARE(parsed.text, text);

    // The address alone reads the same, and its RFC 5952 text reads back to it.
    const Outcome<Address, BlockTextRefusal> address = parseAddress(text.section('/', 0, 0));
    QVERIFY(address.ok());
    QCOMPARE(address.value(), parsed.typed);
    const Outcome<Address, BlockTextRefusal> again = parseAddress(addressText(parsed.typed));
    QVERIFY(again.ok());
    QCOMPARE(again.value(), parsed.typed);
}

void TestBlockTexts::refusesBlocks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<BlockTextProblem>("problem");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("ipv6");

    using P = BlockTextProblem;
    const auto row = [](const char* text, P problem, int position, bool ipv6) {
        QTest::newRow(text) << QString::fromUtf8(text) << problem << position << ipv6;
    };
    row("", P::Empty, 0, false);
    row("10.0.0.0", P::NoPrefixLength, 8, false);
    row("2001:db8::", P::NoPrefixLength, 10, true);
    row("10.0.0.0/", P::BadPrefixLength, 9, false);
    row("10.0.0.0/x", P::BadPrefixLength, 9, false);
    row("10.0.0.0/-1", P::BadPrefixLength, 9, false);
    // What follows the first slash is read as one prefix text, so "24/1" is bad as a whole, at 9.
    row("10.0.0.0/24/1", P::BadPrefixLength, 9, false);
    row("10.0.0.0/ 8", P::BadPrefixLength, 9, false);
    row("10.0.0.0/33", P::PrefixTooLong, 9, false);
    // Digits too many for a 32-bit int are still a prefix that is too long, not a malformed one.
    row("10.0.0.0/99999999999", P::PrefixTooLong, 9, false);
    row("2001:db8::/129", P::PrefixTooLong, 11, true);
    row("/24", P::BadIpv4, 0, false);
    row("10.0.0/8", P::BadIpv4, 6, false);
    // Index 8 is the dot after the fourth octet, where the address should have ended.
    row("10.0.0.0.0/8", P::BadIpv4, 8, false);
    row("10..0.0/8", P::BadIpv4, 3, false);
    row(" 10.0.0.0/8", P::BadIpv4, 0, false);
    row("10.0.0.0 /8", P::BadIpv4, 8, false);
    row("0x0a.0.0.0/8", P::BadIpv4, 1, false);
    row("10.0.0.-1/8", P::BadIpv4, 7, false);
    // Three UTF-8 bytes make one QChar here. Unicode calls it a digit, but the reader takes ASCII
    // digits only.
    row("\xef\xbc\x91.0.0.0/8", P::BadIpv4, 0, false); // a full-width digit
    row("256.0.0.0/8", P::OctetTooLarge, 0, false);
    row("10.0.0.1000/24", P::OctetTooLarge, 7, false);
    row("010.0.0.0/8", P::OctetLeadingZero, 0, false);
    // A single 0 is a valid octet; a second digit after it is what makes the zero a leading one.
    row("10.0.0.00/24", P::OctetLeadingZero, 7, false);
    row("2001:db8::g/64", P::BadGroup, 10, true);
    row("2001:db8:12345::/48", P::BadGroup, 9, true);
    row(":1::/64", P::BadGroup, 0, true);
    row("1:::2/64", P::BadGroup, 3, true);
    row("1:2:3:4:5:6:7:/128", P::BadGroup, 14, true);
    // Zone names are not taken. The position is that of the group "1%eth0" at 6, not of the
    // percent sign at 7.
    row("fe80::1%eth0/64", P::BadGroup, 6, true);
    // A surplus group is reported where it starts, the ninth at 16. Too few groups, or :: beside
    // eight written ones, shows only once the whole address is read, and the next two rows expect
    // position 0.
    row("1:2:3:4:5:6:7:8:9/128", P::WrongGroupCount, 16, true);
    row("1:2:3:4:5:6:7/128", P::WrongGroupCount, 0, true);
    row("1:2:3:4:5:6:7:8::/128", P::WrongGroupCount, 0, true);
    // The dotted part needs room for two groups but only one is left after seven, so the refusal
    // points at its start, 14.
    row("1:2:3:4:5:6:7:1.2.3.4/128", P::WrongGroupCount, 14, true);
    row("1::2::3/128", P::SecondDoubleColon, 4, true);
    row("1.2.3.4::/64", P::Ipv4NotLast, 0, true);
    row("::1.2.3.4:5/128", P::Ipv4NotLast, 2, true);
    // Positions inside an embedded IPv4 address still count from the start of the text: the dotted
    // part begins at 7 and its three octets end at 12.
    row("::ffff:1.2.3/128", P::BadIpv4, 12, true);
    row("::ffff:1.2.3.04/128", P::OctetLeadingZero, 13, true);
}

void TestBlockTexts::refusesBlocks() {
    QFETCH(QString, text);
    QFETCH(BlockTextProblem, problem);
    QFETCH(int, position);
    QFETCH(bool, ipv6);

    const Outcome<ParsedBlock, BlockTextRefusal> read = parseBlock(text);
    QVERIFY(read.isRefused());
    QCOMPARE(read.refusal().problem, problem);
    // The column is an int, and QCOMPARE wants both sides of one type, hence the conversion.
    QCOMPARE(read.refusal().position, qsizetype(position));
    QCOMPARE(read.refusal().family, ipv6 ? AddressFamily::V6 : AddressFamily::V4);
}

// The rows fix the single text expected for each address, so a change of the writer's choice of ::
// or of letter case shows up here.
void TestBlockTexts::writesAddresses_data() {
    QTest::addColumn<QString>("bits"); // hex
    QTest::addColumn<QString>("text");

    const auto row = [](const char* tag, const char* bits, const char* text) {
        QTest::newRow(tag) << bits << text;
    };
    row("ipv4 zero", "00000000", "0.0.0.0");
    row("ipv4 ones", "ffffffff", "255.255.255.255");
    row("ipv4 no leading zeros", "0a00000a", "10.0.0.10");
    row("ipv4 mixed widths", "c0a86401", "192.168.100.1");

    // RFC 5952's own examples.
    row("4.1 leading zeros", "20010db8aaaabbbbccccddddeeee0001",
        "2001:db8:aaaa:bbbb:cccc:dddd:eeee:1");
    row("4.2.1 longest use of ::", "20010db8000000000000000000020001", "2001:db8::2:1");
    row("4.2.2 one zero group stays", "20010db8000000010001000100010001", "2001:db8:0:1:1:1:1:1");
    // The runs are two and three zero groups long; the longer one is shortened although it comes
    // second.
    row("4.2.3 longest run", "20010000000000010000000000000001", "2001:0:0:1::1");
    row("4.2.3 first of equal runs", "20010db8000000000001000000000001", "2001:db8::1:0:0:1");
    row("4.3 lower case", "20010db8abcdef010000000000000000", "2001:db8:abcd:ef01::");
    row("5 ipv4-mapped", "00000000000000000000ffffc0000201", "::ffff:192.0.2.1");

    row("unspecified", "00000000000000000000000000000000", "::");
    row("loopback", "00000000000000000000000000000001", "::1");
    row("run at the end", "00010000000000000000000000000000", "1::");
    // Runs of two, three and one zero groups: only the middle one becomes ::, and the others are
    // written as 0.
    row("longer run later", "00000000000100000000000000010000", "0:0:1::1:0");
    row("run at the end, longer", "00010000000000020000000000000000", "1:0:0:2::");
    row("no zero group", "ffffffffffffffffffffffffffffffff",
        "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    row("mapped network", "00000000000000000000ffff00000000", "::ffff:0.0.0.0");
    // The dotted form is read for such an address but not written back; only the ffff prefix
    // brings dotted output.
    row("compatible is not mixed", "000000000000000000000000c0000201", "::c000:201");
    row("almost mapped", "00000000000000000000fffec0000201", "::fffe:c000:201");
    row("two zero groups at the start", "00000000000300040005000600070008", "::3:4:5:6:7:8");
    row("one zero group at the end", "00010002000300040005000600070000", "1:2:3:4:5:6:7:0");
}

void TestBlockTexts::writesAddresses() {
    QFETCH(QString, bits);
    QFETCH(QString, text);

    const Address address = fromHex(bits);
    QCOMPARE(addressText(address), text);
    char buffer[MaxAddressBytes];
    // The returned length bounds the QByteArray, so the comparison does not depend on a
    // terminating zero in the buffer.
    QCOMPARE(QByteArray(buffer, writeAddress(address, buffer)), text.toLatin1());
    const Outcome<Address, BlockTextRefusal> back = parseAddress(text);
    QVERIFY(back.ok());
    QCOMPARE(back.value(), address);
}

void TestBlockTexts::writesBlocksAndMasks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("mask");

    QTest::newRow("ipv4 /0") << "0.0.0.0/0"
                             << "0.0.0.0/0"
                             << "0.0.0.0";
    QTest::newRow("ipv4 /8") << "10.1.2.3/8"
                             << "10.0.0.0/8"
                             << "255.0.0.0";
    QTest::newRow("ipv4 /22") << "172.16.5.1/22"
                              << "172.16.4.0/22"
                              << "255.255.252.0";
    QTest::newRow("ipv4 /30") << "192.168.1.9/30"
                              << "192.168.1.8/30"
                              << "255.255.255.252";
    QTest::newRow("ipv4 /32") << "192.168.1.9/32"
                              << "192.168.1.9/32"
                              << "255.255.255.255";
    QTest::newRow("ipv6 /0") << "::1/0"
                             << "::/0"
                             << "::";
    QTest::newRow("ipv6 /48") << "2001:DB8:1:2::/48"
                              << "2001:db8:1::/48"
                              << "ffff:ffff:ffff::";
    // The fifth group ffff keeps only its top bit. That leaves runs of two and three zero groups,
    // so the later, longer one is shortened.
    QTest::newRow("ipv6 /65") << "2001:db8::ffff:0:0:0/65"
                              << "2001:db8:0:0:8000::/65"
                              << "ffff:ffff:ffff:ffff:8000::";
    QTest::newRow("ipv6 /128") << "::1/128"
                               << "::1/128"
                               << "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";
}

void TestBlockTexts::writesBlocksAndMasks() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, mask);

    const Outcome<ParsedBlock, BlockTextRefusal> read = parseBlock(text);
    QVERIFY(read.ok());
    QCOMPARE(blockText(read.value().block), written);
    QCOMPARE(addressText(read.value().block.mask()), mask);
}

// The rows sit on both sides of the 64-bit and 128-bit limits, where carries and digit handling
// change. Counts reach 2^128, the number of addresses in ::/0.
void TestBlockTexts::counts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written"); // as written back
    QTest::addColumn<Count>("count");

    QTest::newRow("0") << "0"
                       << "0" << Count();
    QTest::newRow("leading zeros") << "007"
                                   << "7" << Count(7);
    QTest::newRow("2^64 - 1") << "18446744073709551615"
                              << "18446744073709551615" << Count(~quint64(0));
    QTest::newRow("2^64") << "18446744073709551616"
                          << "18446744073709551616" << Count::fromUint128(Uint128(1) << 64);
    QTest::newRow("10^19") << "10000000000000000000"
                           << "10000000000000000000" << Count::fromUint128(powerOfTen(19));
    QTest::newRow("10^38") << "100000000000000000000000000000000000000"
                           << "100000000000000000000000000000000000000"
                           << Count::fromUint128(powerOfTen(38));
    // The zeros inside the number must survive: a writer that splits it into smaller pieces has to
    // pad the lower ones.
    QTest::newRow("10^38 + 7") << "100000000000000000000000000000000000007"
                               << "100000000000000000000000000000000000007"
                               << Count::fromUint128(powerOfTen(38) + 7);
    QTest::newRow("2^128 - 1") << "340282366920938463463374607431768211455"
                               << "340282366920938463463374607431768211455"
                               << Count::fromUint128(~Uint128(0));
    // One more than the largest Uint128, so the expected value has to be built by adding in Count
    // itself.
    QTest::newRow("2^128") << "340282366920938463463374607431768211456"
                           << "340282366920938463463374607431768211456"
                           << Count::fromUint128(~Uint128(0)) + Count(1);
    // Size is judged by value, not by length: this text is longer than the refused forty digits.
    QTest::newRow("many leading zeros")
        << "000000000000000000000000000000000000000000000000000000000000000001"
        << "1" << Count(1);
}

void TestBlockTexts::counts() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(Count, count);

    const Outcome<Count, CountTextProblem> read = parseCount(text);
    QVERIFY(read.ok());
    QVERIFY(read.value() == count);
    // Writes the expected count rather than the one read, so that the two directions are checked
    // separately.
    QCOMPARE(countText(count), written);
}

void TestBlockTexts::refusesCounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<CountTextProblem>("problem");

    using P = CountTextProblem;
    QTest::newRow("empty") << "" << P::Empty;
    QTest::newRow("negative") << "-3" << P::Negative;
    // The sign decides, not the value, so minus zero is negative too. A minus without digits is
    // not a number at all.
    QTest::newRow("minus zero") << "-0" << P::Negative;
    QTest::newRow("minus alone") << "-" << P::NotDecimal;
    QTest::newRow("plus") << "+3" << P::NotDecimal;
    QTest::newRow("blank") << "3 " << P::NotDecimal;
    QTest::newRow("exponent") << "1e3" << P::NotDecimal;
    QTest::newRow("hex") << "0x10" << P::NotDecimal;
    // The first value past the limit, one above the largest count that is read.
    QTest::newRow("2^128 + 1") << "340282366920938463463374607431768211457" << P::TooLarge;
    QTest::newRow("forty digits") << "1000000000000000000000000000000000000000" << P::TooLarge;
}

void TestBlockTexts::refusesCounts() {
    QFETCH(QString, text);
    QFETCH(CountTextProblem, problem);

    const Outcome<Count, CountTextProblem> read = parseCount(text);
    QVERIFY(read.isRefused());
    QCOMPARE(read.refusal(), problem);
}

void TestBlockTexts::prefixLengths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bits"); // -1: refused

    QTest::newRow("plain") << "64" << 64;
    QTest::newRow("slash") << "/24" << 24;
    QTest::newRow("zero") << "0" << 0;
    // No family is known here, so a length beyond 128 is returned as it stands; parseBlock is
    // where "2001:db8::/129" is refused as too long.
    QTest::newRow("out of range kept") << "129" << 129;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("slash alone") << "/" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("blank") << " 24" << -1;
}

void TestBlockTexts::prefixLengths() {
    QFETCH(QString, text);
    QFETCH(int, bits);

    const std::optional<PrefixLength> read = parsePrefixLength(text);
    QCOMPARE(read.has_value(), bits >= 0);
    // A refused text leaves the optional empty, and it must not be dereferenced then.
    if (read)
        QCOMPARE(read->bits(), bits);
}

// The tests run without an application object, so a test needing an event loop would not fit here.
// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestBlockTexts)
#include "tst_blocktexts.moc"

// An address's details: the forms an address and its network are asked in (a prefix length, a
// mask after "/" or a blank, the address alone) and every refusal with its place; the details
// themselves worked out by hand; the kind at each registry entry's first and last address and
// one past; reverse names and zones at each rounding; the binary form with its boundary; IPv6
// in full.
#include "ip/addressdetails.h"
#include "ip/addresskindtext.h"
#include "ip/addressquery.h"
#include "ip/addresstext.h"
#include "ip/binarytext.h"
#include "ip/blockparser.h"
#include "ip/reversedns.h"

#include <QSet>
#include <QTest>

using namespace ip;

// The macro makes each enum known to QMetaType, which QTest columns need for their values. It
// specialises a Qt template, so it stands at global scope, outside the anonymous namespace, and
// before the first table that uses the enum.
Q_DECLARE_METATYPE(ip::AddressTextProblem)
Q_DECLARE_METATYPE(ip::BlockTextProblem)
Q_DECLARE_METATYPE(ip::PrefixOrigin)

namespace {

// Reads an address that a test table takes for granted. A refusal here means a mistake in the
// table and not a failed check, so it aborts the whole run and names the text. The refusal is
// checked before the value is taken.
Address addressOf(const QString& text) {
    const Outcome<Address, BlockTextRefusal> read = parseAddress(text);
    if (read.isRefused())
        qFatal("bad address in a test table: %s", qPrintable(text));
    return read.value();
}

// Writes a missing address as "none", so that a table cell can expect a mask, wildcard or
// broadcast to be absent, as the IPv6 rows do.
QString optionalText(const std::optional<Address>& address) {
    return address ? addressText(*address) : QStringLiteral("none");
}

// The letter is 'A' plus the enumerator's number, so the classes must be numbered from 0 in the
// order A to E: number 2 gives "C". An address without a class gives "none".
QString classText(const std::optional<Ipv4Class>& addressClass) {
    return addressClass ? QString(QLatin1Char(char('A' + int(*addressClass))))
                        : QStringLiteral("none");
}

} // namespace

// Qt Test finds a slot's table by name: readsQueries runs once for each row that readsQueries_data
// adds. A slot renamed without its _data partner loses its rows. kindTexts has no table and runs
// once.
class TestAddressDetails : public QObject {
    Q_OBJECT

private slots:
    void readsQueries_data();
    void readsQueries();
    void refusesQueries_data();
    void refusesQueries();
    void details_data();
    void details();
    void kinds_data();
    void kinds();
    void kindTexts();
    void reverseNames_data();
    void reverseNames();
    void reverseZones_data();
    void reverseZones();
    void binaryTexts_data();
    void binaryTexts();
    void expandedTexts_data();
    void expandedTexts();
};

// The expected address keeps its host bits while the network has them cleared, so each row shows
// that reading the network does not alter the address. The origin says what the prefix length was
// taken from.
void TestAddressDetails::readsQueries_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("network");
    QTest::addColumn<PrefixOrigin>("origin");

    using O = PrefixOrigin;
    // The values must be streamed in the order of the columns above. Text, address and network are
    // all QString, so Qt cannot notice two of them swapped.
    const auto row = [](const char* tag, const char* text, const char* address, const char* network,
                        O origin) {
        QTest::newRow(tag) << QString::fromLatin1(text) << QString::fromLatin1(address)
                           << QString::fromLatin1(network) << origin;
    };
    // 26 bits leave the top two bits of the last octet in the network: 77 & 192 = 64.
    row("prefix length", "192.168.1.77/26", "192.168.1.77", "192.168.1.64/26", O::Length);
    row("prefix length with leading zeros", "192.168.1.77/026", "192.168.1.77", "192.168.1.64/26",
        O::Length);
    // The two ends of the IPv4 prefix range: /0 clears every bit of the network, /32 clears none.
    row("/0", "192.168.1.77/0", "192.168.1.77", "0.0.0.0/0", O::Length);
    row("/32", "192.168.1.77/32", "192.168.1.77", "192.168.1.77/32", O::Length);
    // The mask has 8 + 8 + 8 + 2 = 26 one bits, so the network equals that of the first row. What
    // tells the two forms apart is the origin.
    row("mask after a slash", "192.168.1.77/255.255.255.192", "192.168.1.77", "192.168.1.64/26",
        O::Mask);
    row("mask after a blank", "192.168.1.77 255.255.255.192", "192.168.1.77", "192.168.1.64/26",
        O::Mask);
    // A run of blanks and tabs separates address and mask just as one blank does.
    row("mask after blanks and a tab", "192.168.1.77  \t255.255.255.192", "192.168.1.77",
        "192.168.1.64/26", O::Mask);
    // The extremes of a contiguous mask: no one bits at all is /0, and no zero bits is /32.
    row("mask of no bits", "10.1.2.3 0.0.0.0", "10.1.2.3", "0.0.0.0/0", O::Mask);
    row("mask of every bit", "10.1.2.3/255.255.255.255", "10.1.2.3", "10.1.2.3/32", O::Mask);
    row("blanks around", "  10.1.2.3/8 \t", "10.1.2.3", "10.0.0.0/8", O::Length);
    // An address alone takes the network of its class, chosen by the first octet: up to 127 gives
    // /8, 128 to 191 gives /16, 192 to 223 gives /24. The rows sit on both sides of each change of
    // class.
    row("class A alone", "10.1.2.3", "10.1.2.3", "10.0.0.0/8", O::ClassNetwork);
    row("class A, last", "127.255.255.255", "127.255.255.255", "127.0.0.0/8", O::ClassNetwork);
    row("class B alone", "128.0.0.1", "128.0.0.1", "128.0.0.0/16", O::ClassNetwork);
    row("class B, last", "191.255.1.2", "191.255.1.2", "191.255.0.0/16", O::ClassNetwork);
    row("class C alone", "192.168.1.77", "192.168.1.77", "192.168.1.0/24", O::ClassNetwork);
    row("class C, last", "223.1.2.3", "223.1.2.3", "223.1.2.0/24", O::ClassNetwork);
    // Classes D and E have no class network, so the address becomes a network of its own, a /32.
    row("class D alone", "224.0.0.1", "224.0.0.1", "224.0.0.1/32", O::AddressAlone);
    row("class E alone", "240.1.2.3", "240.1.2.3", "240.1.2.3/32", O::AddressAlone);
    // The two extreme addresses get no special treatment: first octet 0 is class A and gives /8,
    // first octet 255 is class E and gives /32.
    row("0.0.0.0 alone", "0.0.0.0", "0.0.0.0", "0.0.0.0/8", O::ClassNetwork);
    row("255.255.255.255 alone", "255.255.255.255", "255.255.255.255", "255.255.255.255/32",
        O::AddressAlone);
    // IPv6 has no classes, so an address alone is a /128.
    row("ipv6 alone", "2001:db8::1", "2001:db8::1", "2001:db8::1/128", O::AddressAlone);
    // Upper-case digits are accepted and written back in lower case. The /64 clears the last four
    // groups, which removes 1:2 from the network.
    row("ipv6 prefix length", "2001:DB8::1:2/64", "2001:db8::1:2", "2001:db8::/64", O::Length);
    row("ipv6 /0", "2001:db8::1/0", "2001:db8::1", "::/0", O::Length);
}

// Compares written forms, so that a failure shows readable addresses. The expected texts must
// therefore be in the form that addressText and blockText write.
void TestAddressDetails::readsQueries() {
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(QString, network);
    QFETCH(PrefixOrigin, origin);

    const Outcome<AddressQuery, AddressTextRefusal> read = parseAddressQuery(text);
    // QVERIFY leaves the function when it fails, so value() below is not reached for a refused
    // text.
    QVERIFY(read.ok());
    QCOMPARE(addressText(read.value().address), address);
    QCOMPARE(blockText(read.value().network), network);
    QCOMPARE(read.value().origin, origin);
}

// The position counts from 0 in the text as given, leading blanks included. The textProblem column
// matters only where the problem is Text; the other rows fill it with Empty.
void TestAddressDetails::refusesQueries_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<AddressTextProblem>("problem");
    QTest::addColumn<BlockTextProblem>("textProblem");
    QTest::addColumn<int>("position");

    using P = AddressTextProblem;
    using T = BlockTextProblem;
    const auto row = [](const char* tag, const char* text, P problem, T textProblem, int position) {
        QTest::newRow(tag) << QString::fromLatin1(text) << problem << textProblem << position;
    };
    row("nothing", "", P::Text, T::Empty, 0);
    // With nothing but blanks the refusal points at the end of the text, here 3, and not at its
    // start.
    row("blanks only", "   ", P::Text, T::Empty, 3);
    // A text that starts with the slash is not empty: the missing address is refused as a bad IPv4
    // address at 0.
    row("a prefix with no address", "/24", P::Text, T::BadIpv4, 0);
    // The text stops where another octet is due, so the position is its length: one blank and six
    // characters make 7.
    row("three octets", " 10.1.2", P::Text, T::BadIpv4, 7);
    // The position is the first digit of the octet that is too large: "10.1.2." takes places 0 to
    // 6.
    row("octet too large", "10.1.2.300/8", P::Text, T::OctetTooLarge, 7);
    row("ipv6 bad group", "2001:db8::g", P::Text, T::BadGroup, 10);
    // The slash is at 8, so a missing length is reported at 9, the end of the text.
    row("nothing after the slash", "10.1.2.3/", P::Text, T::BadPrefixLength, 9);
    // Blanks are not skipped after the slash, unlike those around the whole text. The refusal
    // points at the blank itself.
    row("a blank after the slash", "10.1.2.3/ 24", P::Text, T::BadPrefixLength, 9);
    row("prefix too long", "10.1.2.3/33", P::Text, T::PrefixTooLong, 9);
    row("ipv6 prefix too long", "2001:db8::1/129", P::Text, T::PrefixTooLong, 12);
    // A length is refused as a whole at its first digit, 9, and not at the "x" that spoils it.
    row("prefix not decimal", "10.1.2.3/2x", P::Text, T::BadPrefixLength, 9);
    // In a contiguous mask no one bit follows a zero bit. Here the third octet's ones follow the
    // second octet's zeros, and the refusal points at the mask's first character.
    row("mask not contiguous after a slash", "10.1.2.3/255.0.255.0", P::MaskNotContiguous, T::Empty,
        9);
    row("mask not contiguous after a blank", "10.1.2.3 255.255.255.1", P::MaskNotContiguous,
        T::Empty, 9);
    row("mask inverted", "10.1.2.3 0.0.0.255", P::MaskNotContiguous, T::Empty, 9);
    // A badly written mask gets the same problems as a badly written address, with the place
    // counted in the whole text: the mask starts at 9 and "255.255." is 8 long, so 17.
    row("mask with a bad octet", "10.1.2.3 255.255.256.0", P::Text, T::OctetTooLarge, 17);
    row("mask of three octets", "10.1.2.3/255.255.0", P::Text, T::BadIpv4, 18);
    // A mask with colons is refused for its form before its groups matter, so the valid and the
    // malformed one give the same answer.
    row("mask in ipv6 form", "10.1.2.3 ffff:ff00::", P::MaskNotDotted, T::Empty, 9);
    row("mask in bad ipv6 form", "10.1.2.3/ffff:::", P::MaskNotDotted, T::Empty, 9);
    // After a blank only a mask is expected, so "24" is read as an unfinished IPv4 address and
    // refused at the end of the text, 9 + 2 = 11.
    row("a length after a blank", "10.1.2.3 24", P::Text, T::BadIpv4, 11);
    // For an IPv6 address both a dotted mask after the slash and whatever follows a blank are
    // refused as a mask, at the character where it starts.
    row("ipv6 with a mask after a slash", "2001:db8::1/255.255.0.0", P::MaskWithIpv6, T::Empty, 12);
    row("ipv6 with something after a blank", "2001:db8::1 64", P::MaskWithIpv6, T::Empty, 12);
    // Once a length or a mask has been read, further text is refused at its first character. In
    // the next row two blanks are passed over, from 18 to 20.
    row("a length and a mask", "10.1.2.3/8 255.0.0.0", P::ExtraText, T::Empty, 11);
    row("more after the mask", "10.1.2.3 255.0.0.0  x", P::ExtraText, T::Empty, 20);
}

void TestAddressDetails::refusesQueries() {
    QFETCH(QString, text);
    QFETCH(AddressTextProblem, problem);
    QFETCH(BlockTextProblem, textProblem);
    QFETCH(int, position);

    const Outcome<AddressQuery, AddressTextRefusal> read = parseAddressQuery(text);
    QVERIFY(read.isRefused());
    QCOMPARE(read.refusal().problem, problem);
    // The mask and extra-text problems have no finer cause to compare, so nothing is asked of that
    // field for them.
    if (problem == AddressTextProblem::Text)
        QCOMPARE(read.refusal().textProblem, textProblem);
    // The refusal holds a qsizetype and the column an int. The cast gives QCOMPARE the same type
    // on both sides.
    QCOMPARE(read.refusal().position, qsizetype(position));
}

// Counts are kept as text because they outgrow the integer types: an IPv6 /64 has 2^64 addresses,
// one more than a quint64 can hold.
void TestAddressDetails::details_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("wildcard");
    QTest::addColumn<QString>("broadcast");
    QTest::addColumn<QString>("hosts"); // first-last count
    QTest::addColumn<QString>("addresses");
    QTest::addColumn<QString>("addressClass");
    QTest::addColumn<QString>("kind");

    const auto row = [](const char* tag, const char* text, const char* mask, const char* wildcard,
                        const char* broadcast, const char* hosts, const char* addresses,
                        const char* addressClass, const char* kind) {
        QTest::newRow(tag) << QString::fromLatin1(text) << QString::fromLatin1(mask)
                           << QString::fromLatin1(wildcard) << QString::fromLatin1(broadcast)
                           << QString::fromLatin1(hosts) << QString::fromLatin1(addresses)
                           << QString::fromLatin1(addressClass) << QString::fromLatin1(kind);
    };
    // 6 host bits give 64 addresses from .64 to .127. Taking away the network address and the
    // broadcast leaves .65 to .126, which is 62 hosts.
    row("ipv4 /26", "192.168.1.77/26", "255.255.255.192", "0.0.0.63", "192.168.1.127",
        "192.168.1.65-192.168.1.126 62", "64", "C", "private");
    // No prefix is given, so class B supplies /16: 65536 addresses and 65534 hosts.
    row("ipv4 class network", "172.20.1.1", "255.255.0.0", "0.0.255.255", "172.20.255.255",
        "172.20.0.1-172.20.255.254 65534", "65536", "B", "private");
    row("ipv4 /30", "203.0.113.9/30", "255.255.255.252", "0.0.0.3", "203.0.113.11",
        "203.0.113.9-203.0.113.10 2", "4", "C", "documentation");
    // A /31 has no broadcast, and both of its addresses are hosts. Subtracting two, as for longer
    // host parts, would leave none.
    row("ipv4 /31", "198.51.100.7/31", "255.255.255.254", "0.0.0.1", "none",
        "198.51.100.6-198.51.100.7 2", "2", "C", "documentation");
    // A /32 is its own single host, again without a broadcast.
    row("ipv4 /32", "8.8.8.8/32", "255.255.255.255", "0.0.0.0", "none", "8.8.8.8-8.8.8.8 1", "1",
        "A", "global");
    row("ipv4 /0", "100.64.0.1/0", "0.0.0.0", "255.255.255.255", "255.255.255.255",
        "0.0.0.1-255.255.255.254 4294967294", "4294967296", "A", "shared");
    row("ipv4 class D alone", "224.0.0.251", "255.255.255.255", "0.0.0.0", "none",
        "224.0.0.251-224.0.0.251 1", "1", "D", "multicast");
    row("ipv4 class E alone", "255.255.255.255", "255.255.255.255", "0.0.0.0", "none",
        "255.255.255.255-255.255.255.255 1", "1", "E", "limited-broadcast");
    // IPv6 has no mask, wildcard, broadcast or class here. Only the network's first address is
    // left out of the hosts, so the last one counts and there are 2^64 - 1.
    row("ipv6 /64", "2001:db8::1:2/64", "none", "none", "none",
        "2001:db8::1-2001:db8::ffff:ffff:ffff:ffff 18446744073709551615", "18446744073709551616",
        "none", "documentation");
    // As with an IPv4 /31, both addresses of a /127 are hosts, the first one included.
    row("ipv6 /127", "fe80::1/127", "none", "none", "none", "fe80::-fe80::1 2", "2", "none",
        "link-local");
    row("ipv6 alone", "::1", "none", "none", "none", "::1-::1 1", "1", "none", "loopback");
    // The whole space has 2^128 addresses, one more than a 128-bit integer holds, so the count
    // needs a wider type.
    row("ipv6 /0", "2400::1/0", "none", "none", "none",
        "::1-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff 340282366920938463463374607431768211455",
        "340282366920938463463374607431768211456", "none", "global");
}

void TestAddressDetails::details() {
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QFETCH(QString, wildcard);
    QFETCH(QString, broadcast);
    QFETCH(QString, hosts);
    QFETCH(QString, addresses);
    QFETCH(QString, addressClass);
    QFETCH(QString, kind);

    const Outcome<AddressQuery, AddressTextRefusal> query = parseAddressQuery(text);
    QVERIFY(query.ok());
    const AddressDetails details = AddressDetails::of(query.value());
    // Address, network and origin must come through from the query unchanged; the fields after
    // them are worked out from these.
    QCOMPARE(details.address, query.value().address);
    QCOMPARE(details.network, query.value().network);
    QCOMPARE(details.origin, query.value().origin);
    QCOMPARE(optionalText(details.mask), mask);
    QCOMPARE(optionalText(details.wildcard), wildcard);
    QCOMPARE(optionalText(details.broadcast), broadcast);
    QCOMPARE(addressText(details.hosts.first) + QLatin1Char('-') + addressText(details.hosts.last) +
                 QLatin1Char(' ') + countText(details.hosts.count),
             hosts);
    QCOMPARE(countText(details.addresses), addresses);
    QCOMPARE(classText(details.ipv4Class), addressClass);
    QCOMPARE(QString(kindIdentifier(details.kind)), kind);
}

// An entry whose prefix is one bit too long or too short shows at its last address or at the one
// past it.
void TestAddressDetails::kinds_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("kind");

    // Each entry's first and last address, and the address one past its last.
    const auto entry = [](const char* tag, const char* first, const char* last, const char* kind,
                          const char* past, const char* pastKind) {
        const QString name = QString::fromLatin1(tag);
        // The tag's buffer lives until the end of the statement, which is enough because newRow
        // copies the tag.
        QTest::newRow(qPrintable(name + QStringLiteral(", first")))
            << QString::fromLatin1(first) << QString::fromLatin1(kind);
        QTest::newRow(qPrintable(name + QStringLiteral(", last")))
            << QString::fromLatin1(last) << QString::fromLatin1(kind);
        // Entries that end at the last address of their family have nothing past them and pass
        // null for both arguments.
        if (past) {
            QTest::newRow(qPrintable(name + QStringLiteral(", one past")))
                << QString::fromLatin1(past) << QString::fromLatin1(pastKind);
        }
    };
    entry("0.0.0.0/8", "0.0.0.0", "0.255.255.255", "this-network", "1.0.0.0", "global");
    entry("10.0.0.0/8", "10.0.0.0", "10.255.255.255", "private", "11.0.0.0", "global");
    entry("100.64.0.0/10", "100.64.0.0", "100.127.255.255", "shared", "100.128.0.0", "global");
    entry("127.0.0.0/8", "127.0.0.0", "127.255.255.255", "loopback", "128.0.0.0", "global");
    entry("169.254.0.0/16", "169.254.0.0", "169.254.255.255", "link-local", "169.255.0.0",
          "global");
    entry("172.16.0.0/12", "172.16.0.0", "172.31.255.255", "private", "172.32.0.0", "global");
    entry("192.0.0.0/24", "192.0.0.0", "192.0.0.255", "protocol-assignments", "192.0.1.0",
          "global");
    entry("192.0.2.0/24", "192.0.2.0", "192.0.2.255", "documentation", "192.0.3.0", "global");
    entry("192.168.0.0/16", "192.168.0.0", "192.168.255.255", "private", "192.169.0.0", "global");
    entry("198.18.0.0/15", "198.18.0.0", "198.19.255.255", "benchmarking", "198.20.0.0", "global");
    entry("198.51.100.0/24", "198.51.100.0", "198.51.100.255", "documentation", "198.51.101.0",
          "global");
    entry("203.0.113.0/24", "203.0.113.0", "203.0.113.255", "documentation", "203.0.114.0",
          "global");
    entry("224.0.0.0/4", "224.0.0.0", "239.255.255.255", "multicast", "240.0.0.0", "reserved");
    // The highest address of this /4 has a /32 entry of its own, and the narrower entry wins. The
    // last reserved address is therefore the one before it.
    entry("240.0.0.0/4", "240.0.0.0", "255.255.255.254", "reserved", "255.255.255.255",
          "limited-broadcast");
    entry("255.255.255.255/32", "255.255.255.255", "255.255.255.255", "limited-broadcast", nullptr,
          nullptr);
    // The entries above are probed at and past their ends. These two rows look just below a start.
    QTest::newRow("ipv4 before 10.0.0.0/8")
        << QStringLiteral("9.255.255.255") << QStringLiteral("global");
    QTest::newRow("ipv4 before 172.16.0.0/12")
        << QStringLiteral("172.15.255.255") << QStringLiteral("global");

    entry("::/128", "::", "::", "unspecified", "::1", "loopback");
    // An IPv6 address under no entry is reserved, whereas the IPv4 addresses just past an entry
    // are mostly global. ::2 is the first such address.
    entry("::1/128", "::1", "::1", "loopback", "::2", "reserved");
    // One past the last mapped address carries out of three groups full of ones: ::ffff:ffff:ffff
    // + 1 = ::1:0:0:0.
    entry("::ffff:0:0/96", "::ffff:0.0.0.0", "::ffff:255.255.255.255", "ipv4-mapped", "::1:0:0:0",
          "reserved");
    entry("64:ff9b::/96", "64:ff9b::", "64:ff9b::ffff:ffff", "ipv4-translation", "64:ff9b::1:0:0",
          "reserved");
    entry("64:ff9b:1::/48", "64:ff9b:1::", "64:ff9b:1:ffff:ffff:ffff:ffff:ffff", "ipv4-translation",
          "64:ff9b:2::", "reserved");
    entry("100::/64", "100::", "100::ffff:ffff:ffff:ffff", "discard", "100:0:0:1::", "reserved");
    // A /3 covers first groups 2000 to 3fff, so 4000:: is outside. The narrower entries below lie
    // within it, which is why the address past each of them is global and not reserved.
    entry("2000::/3", "2000::", "3fff:efff:ffff:ffff:ffff:ffff:ffff:ffff", "global",
          "4000::", "reserved");
    entry("2001::/32", "2001::", "2001:0:ffff:ffff:ffff:ffff:ffff:ffff", "teredo",
          "2001:1::", "global");
    entry("2001:db8::/32", "2001:db8::", "2001:db8:ffff:ffff:ffff:ffff:ffff:ffff", "documentation",
          "2001:db9::", "global");
    entry("2002::/16", "2002::", "2002:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "6to4",
          "2003::", "global");
    entry("3fff::/20", "3fff::", "3fff:fff:ffff:ffff:ffff:ffff:ffff:ffff", "documentation",
          "3fff:1000::", "global");
    entry("fc00::/7", "fc00::", "fdff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "unique-local",
          "fe00::", "reserved");
    // A /10 fixes the top two bits of the second byte: fe80 to febf belong to it, fec0 does not.
    entry("fe80::/10", "fe80::", "febf:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "link-local",
          "fec0::", "reserved");
    entry("ff00::/8", "ff00::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "multicast", nullptr,
          nullptr);
    QTest::newRow("ipv6 before 2000::/3")
        << QStringLiteral("1fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff") << QStringLiteral("reserved");
    QTest::newRow("ipv6 before 3fff::/20")
        << QStringLiteral("3ffe:ffff:ffff:ffff:ffff:ffff:ffff:ffff") << QStringLiteral("global");
    // An IPv4 address embedded in the low 32 bits is not judged by the IPv4 entries, or this one
    // would be documentation.
    QTest::newRow("ipv6 ipv4-compatible")
        << QStringLiteral("::192.0.2.1") << QStringLiteral("reserved");
}

void TestAddressDetails::kinds() {
    QFETCH(QString, address);
    QFETCH(QString, kind);
    QCOMPARE(QString(kindIdentifier(kindOf(addressOf(address)))), kind);
}

void TestAddressDetails::kindTexts() {
    // Every kind has an identifier and a name of its own.
    QSet<QString> identifiers;
    QSet<QString> names;
    // Walks the enumerators by number, so Global must be the first, UniqueLocal the last, and no
    // number between them may be unused. A kind added after UniqueLocal is not tried until this
    // bound moves.
    for (int k = int(AddressKind::Global); k <= int(AddressKind::UniqueLocal); ++k) {
        identifiers << kindIdentifier(AddressKind(k));
        names << kindName(AddressKind(k));
    }
    // A set drops duplicates, so its size reaches the number of kinds only if no two share a text.
    // Last number plus one is that number because Global is 0.
    const int kinds = int(AddressKind::UniqueLocal) + 1;
    QCOMPARE(identifiers.size(), kinds);
    QCOMPARE(names.size(), kinds);
    // One kind with an empty name would still count as distinct, so this is asked separately.
    QVERIFY(!names.contains(QString()));
    QCOMPARE(kindName(AddressKind::Private), QStringLiteral("私有地址"));
    QCOMPARE(kindName(AddressKind::LinkLocal), QStringLiteral("本地链路"));
    QCOMPARE(kindName(AddressKind::Multicast), QStringLiteral("组播"));
}

// IPv4 names reverse whole octets and keep each number's digits in order, so 77 stays 77. IPv6
// names reverse single hexadecimal digits and write all 32, including the zeros that "::" leaves
// out.
void TestAddressDetails::reverseNames_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("ipv4") << QStringLiteral("192.168.1.77")
                          << QStringLiteral("77.1.168.192.in-addr.arpa");
    QTest::newRow("ipv4 zeros") << QStringLiteral("10.0.0.0")
                                << QStringLiteral("0.0.0.10.in-addr.arpa");
    QTest::newRow("ipv6") << QStringLiteral("2001:db8::567:89ab")
                          << QStringLiteral("b.a.9.8.7.6.5.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d."
                                            "0.1.0.0.2.ip6.arpa");
    QTest::newRow("ipv6 unspecified")
        << QStringLiteral("::")
        << QStringLiteral("0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0."
                          "0.0.0.0.0.0.0.0.0.0.ip6.arpa");
}

void TestAddressDetails::reverseNames() {
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(reverseName(addressOf(address)), name);
}

// Zones exist only at whole labels, 8 bits each for IPv4 and 4 for IPv6. A prefix between two
// labels is rounded up, and the network is spread over several zones: /9 becomes /16 with 2^(16 -
// 9) = 128 zones. IPv4 prefixes beyond /24 go down to the /24 that holds them.
void TestAddressDetails::reverseZones_data() {
    QTest::addColumn<QString>("network");
    QTest::addColumn<int>("zonePrefix");
    QTest::addColumn<QStringList>("zones"); // every zone, or the first and the last
    QTest::addColumn<int>("count");

    const auto row = [](const char* network, int zonePrefix, const QStringList& zones, int count) {
        QTest::newRow(network) << QString::fromLatin1(network) << zonePrefix << zones << count;
    };
    // With no prefix bits there is no label before the suffix, and the whole space is one zone.
    row("0.0.0.0/0", 0, {"in-addr.arpa"}, 1);
    row("0.0.0.0/1", 8, {"0.in-addr.arpa", "127.in-addr.arpa"}, 128);
    row("128.0.0.0/1", 8, {"128.in-addr.arpa", "255.in-addr.arpa"}, 128);
    row("10.0.0.0/7", 8, {"10.in-addr.arpa", "11.in-addr.arpa"}, 2);
    row("10.0.0.0/8", 8, {"10.in-addr.arpa"}, 1);
    row("10.128.0.0/9", 16, {"128.10.in-addr.arpa", "255.10.in-addr.arpa"}, 128);
    row("10.16.0.0/12", 16, {"16.10.in-addr.arpa", "31.10.in-addr.arpa"}, 16);
    row("172.16.0.0/16", 16, {"16.172.in-addr.arpa"}, 1);
    row("192.168.16.0/20", 24, {"16.168.192.in-addr.arpa", "31.168.192.in-addr.arpa"}, 16);
    row("192.168.2.0/23", 24, {"2.168.192.in-addr.arpa", "3.168.192.in-addr.arpa"}, 2);
    row("192.168.1.0/24", 24, {"1.168.192.in-addr.arpa"}, 1);
    // Half of a /24 still lies in the one zone of that /24, whose name keeps nothing of the 128.
    row("192.168.1.128/25", 24, {"1.168.192.in-addr.arpa"}, 1);
    row("192.168.1.77/32", 24, {"1.168.192.in-addr.arpa"}, 1);
    row("::/0", 0, {"ip6.arpa"}, 1);
    row("::/1", 4,
        {"0.ip6.arpa", "1.ip6.arpa", "2.ip6.arpa", "3.ip6.arpa", "4.ip6.arpa", "5.ip6.arpa",
         "6.ip6.arpa", "7.ip6.arpa"},
        8);
    row("2000::/3", 4, {"2.ip6.arpa", "3.ip6.arpa"}, 2);
    row("2000::/4", 4, {"2.ip6.arpa"}, 1);
    row("2001:db8::/32", 32, {"8.b.d.0.1.0.0.2.ip6.arpa"}, 1);
    // Rounding /46 to /48 frees two bits, so the digit nearest the host side runs from 0 to 3.
    row("2001:db8::/46", 48,
        {"0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa", "1.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa",
         "2.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa", "3.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"},
        4);
    row("2001:db8:4::/47", 48,
        {"4.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa", "5.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"}, 2);
    row("2001:db8:1:2::/64", 64, {"2.0.0.0.1.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"}, 1);
    // IPv6 has no stop like the IPv4 /24: a /127 goes up to /128 and gives one zone for each of
    // its two addresses.
    row("2001:db8::a/127", 128,
        {"a.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa",
         "b.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"},
        2);
    row("2001:db8::1/128", 128,
        {"1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"}, 1);
}

void TestAddressDetails::reverseZones() {
    QFETCH(QString, network);
    QFETCH(int, zonePrefix);
    QFETCH(QStringList, zones);
    QFETCH(int, count);

    // The block is taken without a check for refusal, so every network in the table must parse.
    const ReverseZones reverse(parseBlock(network).value().block);
    QCOMPARE(reverse.count(), count);
    QCOMPARE(reverse.zonePrefix().bits(), zonePrefix);
    QStringList made;
    for (int k = 0; k < reverse.count(); ++k) {
        made << reverse.zone(k);
        QCOMPARE(reverse.zoneBlock(k).prefix().bits(), zonePrefix);
    }
    // A row that lists as many names as there are zones is compared in full and in order. A
    // shorter one, such as two names for 128 zones, gives just the first and the last.
    if (zones.size() == count)
        QCOMPARE(made, zones);
    else
        QCOMPARE((QStringList{made.first(), made.last()}), zones);
    // The zones follow one another through the network, without a name twice.
    QCOMPARE(QSet<QString>(made.begin(), made.end()).size(), count);
}

void TestAddressDetails::binaryTexts_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("prefix");
    // The brackets stand at networkEnd and hostStart. They enclose a separator when the prefix
    // ends between two octets or groups, and nothing when it ends inside one.
    QTest::addColumn<QString>("marked"); // [what lies between the network and the host digits]

    const auto row = [](const char* tag, const char* address, int prefix, const char* marked) {
        QTest::newRow(tag) << QString::fromLatin1(address) << prefix << QString::fromLatin1(marked);
    };
    // 77 is 01001101, and the prefix takes two of its digits: 01 is network, 001101 is host.
    row("ipv4 /26", "192.168.1.77", 26, "11000000.10101000.00000001.01[]001101");
    row("ipv4 /24", "192.168.1.77", 24, "11000000.10101000.00000001[.]01001101");
    row("ipv4 /8", "255.255.255.0", 8, "11111111[.]11111111.11111111.00000000");
    row("ipv4 /1", "128.0.0.0", 1, "1[]0000000.00000000.00000000.00000000");
    // At /0 the network part is empty and both positions are at the start. At /32, in the next
    // row, the host part is empty and both are at the end.
    row("ipv4 /0", "10.0.0.1", 0, "[]00001010.00000000.00000000.00000001");
    row("ipv4 /32", "10.0.0.1", 32, "00001010.00000000.00000000.00000001[]");
    row("ipv6 /64", "2001:db8::1", 64,
        "0010000000000001:0000110110111000:0000000000000000:0000000000000000[:]0000000000000000:"
        "0000000000000000:0000000000000000:0000000000000001");
    row("ipv6 /127", "::1", 127,
        "0000000000000000:0000000000000000:0000000000000000:0000000000000000:0000000000000000:"
        "0000000000000000:0000000000000000:000000000000000[]1");
}

void TestAddressDetails::binaryTexts() {
    QFETCH(QString, address);
    QFETCH(int, prefix);
    QFETCH(QString, marked);

    const BinaryText text = binaryText(addressOf(address), PrefixLength(prefix));
    // The difference of the two is the length given to mid() below, where -1 would mean the rest
    // of the string.
    QVERIFY(text.networkEnd <= text.hostStart);
    // Putting the text back together around the brackets checks the digits, the separators and
    // both positions in one comparison.
    QCOMPARE(text.digits.left(text.networkEnd) + QLatin1Char('[') +
                 text.digits.mid(text.networkEnd, text.hostStart - text.networkEnd) +
                 QLatin1Char(']') + text.digits.mid(text.hostStart),
             marked);
}

void TestAddressDetails::expandedTexts_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expanded");
    QTest::newRow("ipv6") << QStringLiteral("2001:db8::1")
                          << QStringLiteral("2001:0db8:0000:0000:0000:0000:0000:0001");
    QTest::newRow("unspecified") << QStringLiteral("::")
                                 << QStringLiteral("0000:0000:0000:0000:0000:0000:0000:0000");
    // A dotted tail turns into two hexadecimal groups: 192.0 is c000 and 2.1 is 0201.
    QTest::newRow("ipv4-mapped") << QStringLiteral("::ffff:192.0.2.1")
                                 << QStringLiteral("0000:0000:0000:0000:0000:ffff:c000:0201");
    // Groups of one, two and three digits are padded to four, and upper case becomes lower case.
    QTest::newRow("every digit") << QStringLiteral("fedc:BA98:7654:3210:f:ff:fff:ffff")
                                 << QStringLiteral("fedc:ba98:7654:3210:000f:00ff:0fff:ffff");
    QTest::newRow("ipv4 as it is") << QStringLiteral("10.0.0.1") << QStringLiteral("10.0.0.1");
}

void TestAddressDetails::expandedTexts() {
    QFETCH(QString, address);
    QFETCH(QString, expanded);
    QCOMPARE(expandedAddressText(addressOf(address)), expanded);
    // The full form must also read back as the same address, so it can serve as input again.
    QCOMPARE(addressOf(expanded), addressOf(address));
}

// The class is defined in this source file, so the moc output is included here, after the
// definition it refers to.
QTEST_APPLESS_MAIN(TestAddressDetails)
#include "tst_addressdetails.moc"

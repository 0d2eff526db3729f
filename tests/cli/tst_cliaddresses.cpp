// tavrel-plan's address forms, run as a program: an address's details as a table and as JSON
// (both families, every way to name the network, the class note, the members and their nulls),
// the set operations on fixed cases of both families and mixed, their CSV and JSON records, the
// same operations on random items checked against plain interval arithmetic done here, items
// from standard input, every refusal with its status and place, and a reader that closes the
// pipe.
#include "planrunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// POSIX leaves this declaration to the program; runIntoClosedPipe passes it on so that the child
// gets this process's environment.
extern char** environ;

namespace {

using u128 = unsigned __int128;

// ---- A model of address sets: closed intervals of plain integers, one family at a time. ----

struct Span {
    // The same number stands for different addresses in the two families, so every comparison of
    // spans has to look at this first.
    bool v6 = false;
    u128 first = 0;
    // Inclusive: an end one past the last address would be 2^128 for the whole IPv6 space, which
    // u128 cannot hold.
    u128 last = 0;
};

int familyBits(bool v6) {
    return v6 ? 128 : 32;
}

u128 familyLast(bool v6) {
    return v6 ? ~u128(0) : u128(0xFFFFFFFFu);
}

// Orders by family and first address and ignores the last one. Spans that start together count as
// equal, which unionOf doesn't mind and which the stable sort in againstModel relies on to keep
// the order given.
bool spanLess(const Span& a, const Span& b) {
    if (a.v6 != b.v6)
        return !a.v6;
    return a.first < b.first;
}

// The union as sorted, disjoint spans that do not touch: IPv4 first.
std::vector<Span> unionOf(std::vector<Span> spans) {
    // Once sorted, a span can only join the newest merged one, so a single pass is enough.
    std::sort(spans.begin(), spans.end(), spanLess);
    std::vector<Span> merged;
    for (const Span& s : spans) {
        if (!merged.empty() && merged.back().v6 == s.v6 &&
            (merged.back().last == familyLast(s.v6) || s.first <= merged.back().last + 1)) {
            merged.back().last = std::max(merged.back().last, s.last);
        } else {
            merged.push_back(s);
        }
    }
    return merged;
}

// A block in the model. blocksOf makes it with its host bits clear; readBlock stores the network
// just as it was printed.
struct ModelBlock {
    bool v6 = false;
    u128 network = 0;
    int prefix = 0;
    bool operator==(const ModelBlock& o) const {
        return v6 == o.v6 && network == o.network && prefix == o.prefix;
    }
};

// A span as the fewest aligned blocks: each the largest aligned one that starts where the last
// ended and ends inside the span.
void blocksOf(const Span& s, std::vector<ModelBlock>* blocks) {
    const int bits = familyBits(s.v6);
    u128 at = s.first;
    while (true) {
        // Whether the block of 2^k addresses at `at` is aligned and inside the span.
        const auto fits = [&](int k) {
            // The whole space is tested apart because shifting a u128 by 128 is undefined. Only a
            // span from 0 to the family's last address is that block.
            if (k == bits)
                return at == 0 && s.last == familyLast(s.v6);
            const u128 length = u128(1) << k;
            // With the low k bits clear, adding length - 1 just fills those bits, so the sum
            // cannot wrap even at the top of the IPv6 space. The order of the two tests matters
            // for this.
            return (at & (length - 1)) == 0 && at + (length - 1) <= s.last;
        };
        // A single address always fits, so k starts at 0. If one size does not fit, no larger one
        // does, since a larger block needs stricter alignment and more room; the first failure
        // therefore ends the search.
        int k = 0;
        while (k < bits && fits(k + 1))
            ++k;
        blocks->push_back({s.v6, at, bits - k});
        // Again the whole space is handled without the shift by 128.
        const u128 end = k == bits ? familyLast(s.v6) : at + ((u128(1) << k) - 1);
        // Tested before moving on: after the last IPv6 address end + 1 wraps to 0 and the loop
        // would start over.
        if (end >= s.last)
            return;
        at = end + 1;
    }
}

// ---- Address texts: written here in their full forms, read back with inet_pton. ----

QString addressText(bool v6, u128 value) {
    // An IPv4 value lies in the low 32 bits, so the narrowing loses nothing.
    if (!v6) {
        const auto v = quint32(value);
        return QStringLiteral("%1.%2.%3.%4")
            .arg(v >> 24)
            .arg((v >> 16) & 0xFF)
            .arg((v >> 8) & 0xFF)
            .arg(v & 0xFF);
    }
    // All eight groups are written and "::" is not used, so ::1 becomes 0:0:0:0:0:0:0:1. An
    // address has just one text here, whatever short form the program chose.
    QStringList groups;
    for (int g = 7; g >= 0; --g)
        groups << QString::number(quint16(value >> (16 * g)), 16);
    return groups.join(QLatin1Char(':'));
}

// Takes an address with a colon as IPv6 and any other as IPv4, then leaves the syntax to
// inet_pton. On failure *v6 is already set but *value is untouched.
bool readAddress(const QString& text, bool* v6, u128* value) {
    // Characters outside Latin-1 become '?', which inet_pton refuses.
    const QByteArray bytes = text.toLatin1();
    unsigned char raw[16] = {};
    *v6 = text.contains(QLatin1Char(':'));
    if (inet_pton(*v6 ? AF_INET6 : AF_INET, bytes.constData(), raw) != 1)
        return false;
    *value = 0;
    for (int i = 0; i < (*v6 ? 16 : 4); ++i)
        *value = (*value << 8) | raw[i];
    return true;
}

// "NETWORK/PREFIX" or "FIRST-LAST" as the span it covers.
bool readSpan(const QString& text, Span* span) {
    // No address contains '/', so its presence tells a block from a range.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        bool ok = false;
        const int prefix = text.mid(slash + 1).toInt(&ok);
        // The address before the slash becomes the first of the span as it stands; no host bits
        // are cleared. The program's output is expected to name networks, and one with host bits
        // set would show up as a wrong span.
        if (!ok || !readAddress(text.left(slash), &span->v6, &span->first))
            return false;
        const int host = familyBits(span->v6) - prefix;
        // A /30 has host 2 and ends 3 after its first address. For ::/0 host is 128, a shift that
        // is undefined, so the end is written directly.
        span->last = host == 128 ? ~u128(0) : span->first + ((u128(1) << host) - 1);
        return true;
    }
    // No address contains '-' either, so a range splits into exactly two. Blanks around the '-'
    // are not trimmed and make inet_pton fail, so this reads the program's output form and not all
    // the forms randomItem writes.
    const QStringList ends = text.split(QLatin1Char('-'));
    bool v6Last = false;
    return ends.size() == 2 && readAddress(ends[0], &span->v6, &span->first) &&
           readAddress(ends[1], &v6Last, &span->last) && v6Last == span->v6;
}

// Without a slash indexOf gives -1, and the slash > 0 test refuses the text even if it reads as a
// number. The network is not checked for alignment; a wrong one differs when its name is compared.
bool readBlock(const QString& text, ModelBlock* block) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    bool ok = false;
    block->prefix = text.mid(slash + 1).toInt(&ok);
    return slash > 0 && ok && readAddress(text.left(slash), &block->v6, &block->network);
}

// Drops the one empty piece that follows the last line end, so empty output gives an empty list. A
// blank line elsewhere stays in and will fail to read as an item.
QStringList outputLines(const QByteArray& out) {
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The common text for expected and actual blocks: both sides of a comparison are written by this
// function, so differences in IPv6 spelling don't count.
QString blockName(const ModelBlock& b) {
    return addressText(b.v6, b.network) + QLatin1Char('/') + QString::number(b.prefix);
}

// Does for spans what blockName does for blocks, and puts a block and a range that cover the same
// addresses in one form.
QString spanName(const Span& s) {
    return addressText(s.v6, s.first) + QLatin1Char('-') + addressText(s.v6, s.last);
}

// ---- Random items: near each other so that they overlap, touch and join. ----

struct RandomItem {
    Span span;    // what it covers
    QString text; // as given
};

// Makes an address, a block or a range inside a window of 4096 addresses for its family, with the
// span computed alongside the text. The small window is what makes thousands of items collide.
// About one item in three is IPv6.
RandomItem randomItem(std::mt19937_64& random) {
    const bool v6 = random() % 3 == 0;
    const int bits = familyBits(v6);
    // IPv4 in 10.0.0.0/20, IPv6 in the last /116 of the space, where 128-bit carries show.
    const u128 base = v6 ? ~u128(0) << 12 : u128(0x0A000000u);
    // The window is aligned to its own size, so an aligned block of up to 512 addresses around
    // this address cannot leave it.
    const u128 at = base + (random() % 4096);
    RandomItem item;
    item.span.v6 = v6;
    switch (random() % 3) {
    case 0: // an address
        item.span.first = item.span.last = at;
        item.text = addressText(v6, at);
        break;
    case 1: { // a block, perhaps with host bits set
        // 0 to 9 host bits, that is 1 to 512 addresses.
        const int host = int(random() % 10);
        const u128 mask = (u128(1) << host) - 1;
        item.span.first = at & ~mask;
        item.span.last = item.span.first + mask;
        // The text keeps the unmasked address, so the program has to find the network itself.
        item.text = addressText(v6, at) + QLatin1Char('/') + QString::number(bits - host);
        break;
    }
    default: { // a range, blanks around "-" now and then
        // The second bound is what is left of the window. For IPv6 the window ends at the last
        // address of all, so without it the sum could wrap and the range would run backwards.
        const u128 last = at + std::min(u128(random() % 300), base + 4095 - at);
        item.span.first = at;
        item.span.last = last;
        // Both spellings have to be read as one item, though a blank also separates items.
        item.text = addressText(v6, at) +
                    (random() % 2 ? QStringLiteral(" - ") : QStringLiteral("-")) +
                    addressText(v6, last);
        break;
    }
    }
    return item;
}

// The items as standard input: apart by blanks, commas, line ends, comments and blank lines.
QByteArray inputOf(const std::vector<RandomItem>& items, std::mt19937_64& random) {
    // Every gap ends the item before it. The comment starts after blanks and brings its own line
    // end, so that the next item is not swallowed by it.
    static const char* const gaps[] = {"\n", " ", ",", "\r\n", " , ", "  # a comment\n\n", "\t"};
    QByteArray input("# random items\n");
    for (const RandomItem& item : items)
        input += item.text.toLatin1() + gaps[random() % std::size(gaps)];
    return input;
}

// ---- A run whose standard output is a pipe the reader closes. ----

// Starts tavrel-plan with standard input from inPath and standard error to errPath, reads about
// `keep` bytes of its output and closes the pipe; the exit status (-1 for a signal).
int runIntoClosedPipe(const QStringList& arguments, const QString& inPath, const QString& errPath,
                      qint64 keep) {
    // The program's own path comes first, as argv[0].
    std::vector<QByteArray> storage{QFile::encodeName(planProgram())};
    for (const QString& a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // Pointers are taken only after storage is complete, since growing it moves its elements.
    // storage must also outlive the spawn, because argv points into it.
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // Named arrays keep the encoded paths alive until the child has been started.
    const QByteArray in = QFile::encodeName(inPath);
    const QByteArray err = QFile::encodeName(errPath);

    int pipeEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0)
        qFatal("no pipe");
    // The child carries these actions out in the order they are added, so standard output is
    // connected to the pipe before the pipe's own descriptors are closed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // If the child kept the read end, the pipe would still have a reader after this process closed
    // its own, and the child would never notice the closing.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // Errors go to a file, not to a second pipe, so nobody has to drain them while the output is
    // being read.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn returns its error number and takes the path as it is, without searching PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        // Distinct from the -1 for a signal and from every status the rows expect, so a failed
        // start cannot pass.
        return -2;
    }
    char some[4096];
    // With keep 0 nothing is read and the pipe closes at once. Otherwise reading stops at the
    // first chunk that reaches keep, at most 4095 bytes past it.
    for (qint64 got = 0; got < keep;) {
        const ssize_t n = ::read(pipeEnds[0], some, sizeof some);
        // The end of the child's output is seen as 0 here only because this process closed its own
        // write end above.
        if (n <= 0)
            break;
        got += n;
    }
    ::close(pipeEnds[0]);
    // Waiting comes after the read end is closed: a child blocked on a full pipe would otherwise
    // never finish, and both sides would wait for each other.
    int status = 0;
    // A signal may interrupt the wait; only that error is tried again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by SIGPIPE ends in the -1 case, so a row that expects 0 or 1 demands that the
    // program handles the closed pipe itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The members of the details object in the order they must be printed; detailsJson compares the
// whole list, so an added, missing or moved member fails.
const QStringList detailKeys{"address",   "network",    "prefix",       "mask",         "wildcard",
                             "broadcast", "first_host", "last_host",    "hosts",        "addresses",
                             "class",     "kind",       "reverse_name", "reverse_zones"};

} // namespace

// Qt Test runs each slot once for every row its _data partner adds, and QFETCH takes the columns
// by name and type. A column's name and type therefore have to agree between the two.
class CliAddressesTest : public QObject {
    Q_OBJECT
private slots:
    void detailsJson_data();
    void detailsJson();
    void detailsTable_data();
    void detailsTable();
    void setOperations_data();
    void setOperations();
    void records_data();
    void records();
    void againstModel_data();
    void againstModel();
    void hostPartNotes_data();
    void hostPartNotes();
    void refusals_data();
    void refusals();
    void closedPipe_data();
    void closedPipe();
};

// Each row names just the members that matter to it; detailsJson checks the full set of keys for
// all rows.
void CliAddressesTest::detailsJson_data() {
    QTest::addColumn<QStringList>("arguments");
    // The members that matter for the case, as "key=value" with the value in compact JSON.
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<bool>("noted"); // the network was not given: a note says which is taken

    // The one answer to four ways of writing the same request. 77 is 01001101 in binary; the two
    // bits that /26 keeps of it give 64, the broadcast address is 64 + 63 = 127, and 64 addresses
    // less network and broadcast leave 62 hosts.
    const QStringList lan{"network=\"192.168.1.64\"",
                          "prefix=26",
                          "mask=\"255.255.255.192\"",
                          "wildcard=\"0.0.0.63\"",
                          "broadcast=\"192.168.1.127\"",
                          "first_host=\"192.168.1.65\"",
                          "last_host=\"192.168.1.126\"",
                          "hosts=62",
                          "addresses=64",
                          "class=\"C\"",
                          "kind=\"private\"",
                          "reverse_name=\"77.1.168.192.in-addr.arpa\"",
                          "reverse_zones=[\"1.168.192.in-addr.arpa\"]"};
    QTest::newRow("IPv4 with a prefix length") << QStringList{"192.168.1.77/26"} << lan << false;
    QTest::newRow("IPv4 with a mask after /")
        << QStringList{"192.168.1.77/255.255.255.192"} << lan << false;
    QTest::newRow("IPv4 and a mask, two arguments")
        << QStringList{"192.168.1.77", "255.255.255.192", "--json"} << lan << false;
    QTest::newRow("IPv4 and a mask in one argument")
        << QStringList{"--json", "192.168.1.77 255.255.255.192"} << lan << false;
    // A first octet below 128 means class A and so /8: 2^24 addresses, less two, are 16777214
    // hosts.
    QTest::newRow("class A alone")
        << QStringList{"10.1.2.3"}
        << QStringList{"network=\"10.0.0.0\"", "prefix=8", "class=\"A\"", "hosts=16777214",
                       "reverse_zones=[\"10.in-addr.arpa\"]"}
        << true;
    // 172 lies in 128 to 191, the range of class B, hence /16.
    QTest::newRow("class B alone") << QStringList{"172.20.0.1"}
                                   << QStringList{"network=\"172.20.0.0\"", "prefix=16",
                                                  "class=\"B\"", "broadcast=\"172.20.255.255\""}
                                   << true;
    QTest::newRow("class C alone, documentation")
        << QStringList{"192.0.2.9"}
        << QStringList{"network=\"192.0.2.0\"", "prefix=24", "class=\"C\"",
                       "kind=\"documentation\""}
        << true;
    // Classes D and E have no division into network and host, so the address is taken as a /32
    // with one host and no broadcast address.
    QTest::newRow("class D alone is one address")
        << QStringList{"224.0.0.5"}
        << QStringList{"network=\"224.0.0.5\"", "prefix=32",      "class=\"D\"",
                       "kind=\"multicast\"",    "broadcast=null", "hosts=1"}
        << true;
    QTest::newRow("class E alone, limited broadcast")
        << QStringList{"255.255.255.255"}
        << QStringList{"prefix=32", "class=\"E\"", "kind=\"limited-broadcast\""} << true;
    // A /31 has only two addresses, and both count as hosts, so there is no broadcast address. Its
    // reverse zone is that of the /24 around it.
    QTest::newRow("IPv4 /31: both addresses are hosts")
        << QStringList{"100.64.0.1/31"}
        << QStringList{"network=\"100.64.0.0\"",
                       "first_host=\"100.64.0.0\"",
                       "last_host=\"100.64.0.1\"",
                       "hosts=2",
                       "broadcast=null",
                       "kind=\"shared\"",
                       "reverse_zones=[\"0.64.100.in-addr.arpa\"]"}
        << false;
    // 2^32 addresses, less two for the hosts. Both counts stay JSON numbers because they are below
    // 2^53.
    QTest::newRow("IPv4 /0") << QStringList{"0.0.0.0/0"}
                             << QStringList{"mask=\"0.0.0.0\"",
                                            "wildcard=\"255.255.255.255\"",
                                            "hosts=4294967294",
                                            "addresses=4294967296",
                                            "kind=\"this-network\"",
                                            "reverse_zones=[\"in-addr.arpa\"]"}
                             << false;
    // /12 stops four bits short of the next octet boundary, so 2^4 = 16 zones are needed, for
    // second octets 16 to 31.
    QTest::newRow("IPv4 between octet boundaries: 16 zones")
        << QStringList{"10.16.0.0/12"}
        << QStringList{"broadcast=\"10.31.255.255\"",
                       "reverse_zones=[\"16.10.in-addr.arpa\",\"17.10.in-addr.arpa\","
                       "\"18.10.in-addr.arpa\",\"19.10.in-addr.arpa\",\"20.10.in-addr.arpa\","
                       "\"21.10.in-addr.arpa\",\"22.10.in-addr.arpa\",\"23.10.in-addr.arpa\","
                       "\"24.10.in-addr.arpa\",\"25.10.in-addr.arpa\",\"26.10.in-addr.arpa\","
                       "\"27.10.in-addr.arpa\",\"28.10.in-addr.arpa\",\"29.10.in-addr.arpa\","
                       "\"30.10.in-addr.arpa\",\"31.10.in-addr.arpa\"]"}
        << false;
    // IPv6 has no broadcast address, so only the first address is left out: 2^64 - 1 hosts. Both
    // counts are past what a double holds exactly and are therefore quoted.
    QTest::newRow("IPv6 /64: nulls and counts as strings")
        << QStringList{"2001:db8::1/64"}
        << QStringList{"address=\"2001:db8::1\"",
                       "network=\"2001:db8::\"",
                       "mask=null",
                       "wildcard=null",
                       "broadcast=null",
                       "class=null",
                       "first_host=\"2001:db8::1\"",
                       "last_host=\"2001:db8::ffff:ffff:ffff:ffff\"",
                       "hosts=\"18446744073709551615\"",
                       "addresses=\"18446744073709551616\"",
                       "kind=\"documentation\"",
                       "reverse_name=\"1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1."
                       "0.0.2.ip6.arpa\"",
                       "reverse_zones=[\"0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa\"]"}
        << false;
    // A /75 leaves 53 bits: 2^53 addresses are written as a string, while the 2^53 - 1 hosts are
    // still a number. The pair pins the limit from both sides.
    QTest::newRow("IPv6 counts on both sides of 2^53")
        << QStringList{"2001:db8::/75"}
        << QStringList{"hosts=9007199254740991", "addresses=\"9007199254740992\""} << false;
    // Reverse zones for IPv6 go by hex digits of four bits. /46 is two bits short of /48, which
    // makes 2^2 = 4 zones.
    QTest::newRow("IPv6 between nibble boundaries: 4 zones")
        << QStringList{"2001:db8::/46"}
        << QStringList{"reverse_zones=[\"0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa\","
                       "\"1.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa\",\"2.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa\","
                       "\"3.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa\"]"}
        << false;
    // IPv6 has no classes to derive a network from, so the address stands alone as a /128.
    QTest::newRow("IPv6 alone is one address")
        << QStringList{"::1"} << QStringList{"network=\"::1\"", "prefix=128",        "hosts=1",
                                             "addresses=1",     "kind=\"loopback\"", "class=null"}
        << true;
    QTest::newRow("IPv6 /127: both addresses are hosts")
        << QStringList{"fe80::1/127"}
        << QStringList{"first_host=\"fe80::\"", "last_host=\"fe80::1\"", "hosts=2",
                       "kind=\"link-local\""}
        << false;
    // With 128 free bits the count is 2^128, which does not fit even an unsigned 128-bit integer.
    QTest::newRow("IPv6 /0") << QStringList{"::/0"}
                             << QStringList{"addresses=\"340282366920938463463374607431768211456\"",
                                            "last_host=\"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff\"",
                                            "reverse_zones=[\"ip6.arpa\"]"}
                             << false;
}

void CliAddressesTest::detailsJson() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, members);
    QFETCH(bool, noted);
    // Rows that place --json themselves, before or after the address, keep their order; the others
    // get it at the end.
    if (!arguments.contains(QStringLiteral("--json")))
        arguments << QStringLiteral("--json");
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);

    // The keys, in this order.
    QStringList keys;
    // Keys are taken from the raw text because QJsonObject sorts its members and would hide the
    // printed order. The pattern expects one member a line, indented by two blanks.
    const QRegularExpression key(QStringLiteral("^  \"([a-z_]+)\": "),
                                 QRegularExpression::MultilineOption);
    for (auto it = key.globalMatch(QString::fromUtf8(run.out)); it.hasNext();)
        keys << it.next().captured(1);
    QCOMPARE(keys, detailKeys);

    QJsonParseError error;
    const QJsonObject details = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    for (const QString& member : members) {
        // The value is everything after the first '=', so a value could contain that sign itself.
        const QString name = member.section(QLatin1Char('='), 0, 0);
        const QString value = member.section(QLatin1Char('='), 1);
        const QJsonValue found = details.value(name);
        // Writes the member back as compact JSON. Strings get their quotes and numbers none, so
        // the check tells hosts=62 from hosts="62". The numbers expected stay below 2^53, where a
        // double is exact, and 'f' with no decimals avoids an exponent.
        const QByteArray compact =
            found.isArray()    ? QJsonDocument(found.toArray()).toJson(QJsonDocument::Compact)
            : found.isNull()   ? QByteArray("null")
            : found.isString() ? '"' + found.toString().toUtf8() + '"'
                               : QByteArray::number(found.toDouble(), 'f', 0);
        QCOMPARE(QString::fromUtf8(compact), value);
    }

    const QString err = QString::fromUtf8(run.err);
    if (noted) {
        // The note has to name the network that the JSON reports, so the two outputs are checked
        // against each other.
        const QString network = details.value(QStringLiteral("network")).toString() +
                                QLatin1Char('/') +
                                QString::number(details.value(QStringLiteral("prefix")).toInt());
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line in Chinese, then one in English.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("tavrel-plan: 注意：")) &&
                     lines[0].contains(network),
                 qPrintable(err));
        QVERIFY2(lines[1].startsWith(QStringLiteral("tavrel-plan: note: ")) &&
                     lines[1].contains(network),
                 qPrintable(err));
    } else {
        QCOMPARE(err, QString());
    }
}

void CliAddressesTest::detailsTable_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("rows");   // "label=value" of some rows, in their order
    QTest::addColumn<QStringList>("absent"); // labels an address of this family has not

    // In the binary rows '|' marks where the prefix ends: 26 bits are three octets and two more
    // bits, so it falls inside the last octet.
    QTest::newRow("IPv4") << QStringList{"192.168.1.77/26"}
                          << QStringList{"地址=192.168.1.77",
                                         "网络=192.168.1.64/26",
                                         "子网掩码=255.255.255.192",
                                         "通配符掩码=0.0.0.63",
                                         "广播地址=192.168.1.127",
                                         "第一个主机=192.168.1.65",
                                         "最后一个主机=192.168.1.126",
                                         "可用主机数=62",
                                         "地址总数=64",
                                         "类别=C 类",
                                         "地址类型=私有地址",
                                         "二进制地址=11000000.10101000.00000001.01|001101",
                                         "二进制掩码=11111111.11111111.11111111.11|000000"}
                          << QStringList{"完整形式"};
    // At an octet boundary the mark takes the place of the dot.
    QTest::newRow("IPv4 a block with no way to divide it")
        << QStringList{"10.0.0.0/8"}
        << QStringList{"网络=10.0.0.0/8", "地址总数=16777216",
                       "二进制地址=00001010|00000000.00000000.00000000"}
        << QStringList{};
    // The full form appears for IPv6 only, while mask, wildcard, broadcast and class are IPv4
    // matters, so each family's rows name the other's labels as absent.
    QTest::newRow("IPv6") << QStringList{"2001:db8::1/64"}
                          << QStringList{"地址=2001:db8::1",
                                         "完整形式=2001:0db8:0000:0000:0000:0000:0000:0001",
                                         "网络=2001:db8::/64", "可用主机数=18446744073709551615",
                                         "地址类型=文档示例"}
                          << QStringList{"子网掩码", "通配符掩码", "广播地址", "类别"};
}

void CliAddressesTest::detailsTable() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, absent);
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // Each line a label, blanks and a value; the values in one column.
    QStringList found;
    // Negative until the first row has set the column that the others must share.
    qsizetype valueColumn = -1;
    // At least two blanks end the label, while the value may contain single ones, as in "C 类".
    const QRegularExpression row(QStringLiteral("^(\\S+)( {2,})(\\S.*)$"));
    for (const QString& line : outputLines(run.out)) {
        const QRegularExpressionMatch match = row.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        found << match.captured(1) + QLatin1Char('=') + match.captured(3);
        // Chinese labels are two columns wide a character.
        const qsizetype column = match.captured(1).size() * 2 + match.captured(2).size();
        // A label of two characters takes 4 columns and one of four takes 8, so their blanks must
        // differ by 4 for the values to line up.
        QVERIFY2(valueColumn < 0 || column == valueColumn, qPrintable(line));
        valueColumn = column;
    }
    // Searching on from the last hit checks the order of the expected rows and still lets other
    // rows stand between them.
    qsizetype at = 0;
    for (const QString& expected : rows) {
        const qsizetype index = found.indexOf(expected, at);
        QVERIFY2(index >= 0, qPrintable(expected + QStringLiteral(" in\n") + found.join('\n')));
        at = index + 1;
    }
    // The '=' belongs to the search, so a longer label that begins the same way does not count as
    // present.
    for (const QString& label : absent) {
        for (const QString& line : found)
            QVERIFY2(!line.startsWith(label + QLatin1Char('=')), qPrintable(line));
    }
}

void CliAddressesTest::setOperations_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");

    // Most rows expect status 0 and give no input; runPlan then just closes standard input, so a
    // request that reads it finds it empty.
    const auto row = [](const char* tag, const QStringList& arguments, const char* out,
                        int status = 0, const QByteArray& input = QByteArray()) {
        QTest::newRow(tag) << arguments << input << status << QByteArray(out);
    };
    // 12 is a multiple of 4, so the third octets 12 to 15 form one aligned /22.
    row("summarize the four /24 routes",
        {"--summarize", "172.16.12.0/24", "172.16.13.0/24", "172.16.14.0/24", "172.16.15.0/24"},
        "172.16.12.0/22\n");
    row("summarize IPv6 halves", {"--summarize", "2001:db8:8000::/33", "2001:db8::/33"},
        "2001:db8::/32\n");
    row("summarize mixed, IPv4 first", {"--summarize", "2001:db8::1", "10.0.0.1", "10.0.0.0", "::"},
        "10.0.0.0/31\n::/128\n2001:db8::1/128\n");
    row("summarize blocks that touch but cannot join", {"--summarize", "10.0.0.1", "10.0.0.2"},
        "10.0.0.1/32\n10.0.0.2/32\n");
    row("summarize duplicates and a block inside another",
        {"--summarize", "10.0.0.0/8", "10.1.0.0/16", "10.0.0.0/8"}, "10.0.0.0/8\n");
    row("summarize the whole spaces", {"--summarize", "0.0.0.0/0", "1.2.3.4", "::/0", "::1"},
        "0.0.0.0/0\n::/0\n");
    row("summarize a range", {"--summarize", "10.0.0.1-10.0.0.6"},
        "10.0.0.1/32\n10.0.0.2/31\n10.0.0.4/31\n10.0.0.6/32\n");
    row("summarize a range of one address", {"--summarize", "ffff::1-ffff::1"}, "ffff::1/128\n");
    // An empty set is a valid answer: no output, and status 0.
    row("summarize nothing", {"--summarize", "-"}, "");
    row("ranges over three arguments", {"--ranges", "10.0.0.1", "-", "10.0.0.3", "10.0.0.4"},
        "10.0.0.1-10.0.0.4\n");
    row("ranges of both families",
        {"--ranges", "ffff::/16", "10.0.3.0/24", "10.0.0.0/24", "10.0.1.0/24"},
        "10.0.0.0-10.0.1.255\n10.0.3.0-10.0.3.255\nffff::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:"
        "ffff\n");
    // Nothing follows the second address, which is where adding one to find a touching neighbour
    // goes wrong.
    row("ranges, the last IPv4 address", {"--ranges", "255.255.255.254", "255.255.255.255"},
        "255.255.255.254-255.255.255.255\n");
    // Third octets 0 and 3 differ in the last two bits, so 22 bits are common. The blocks between
    // them are covered without having been given.
    row("supernet IPv4", {"--supernet", "10.0.0.0/24", "10.0.3.0/24"}, "10.0.0.0/22\n");
    row("supernet IPv6", {"--supernet", "2001:db8::/48", "2001:db8:1::/48"}, "2001:db8::/47\n");
    row("supernet of one address", {"--supernet", "192.0.2.1"}, "192.0.2.1/32\n");
    // :: and ffff:: differ in their very first bit, so no prefix is left.
    row("supernet of both ends of the space", {"--supernet", "::", "ffff::"}, "::/0\n");
    row("exclude IPv4, items outside ignored",
        {"10.0.0.0/8", "--exclude", "10.0.0.0/9", "192.168.0.0/16", "::/0"}, "10.128.0.0/9\n");
    // Of the /32 the first quarter goes; the second quarter remains as a /34 and the upper half as
    // a /33.
    row("exclude IPv6", {"2001:db8::/32", "--exclude", "2001:db8::/34", "10.0.0.0/8"},
        "2001:db8:4000::/34\n2001:db8:8000::/33\n");
    // The /29 is .0 to .7. Without .4 it leaves .0 to .3 as a /30, .5 alone and .6 to .7 as a /31.
    row("exclude one address from the middle", {"192.168.1.0/29", "--exclude", "192.168.1.4"},
        "192.168.1.0/30\n192.168.1.5/32\n192.168.1.6/31\n");
    row("exclude everything", {"10.0.0.0/24", "--exclude", "0.0.0.0/0"}, "");
    // With no items after --exclude standard input is read, and it is empty here.
    row("exclude nothing", {"10.0.0.0/24", "--exclude"}, "10.0.0.0/24\n");
    row("overlaps name the first earlier item",
        {"--overlaps", "10.0.0.0/24", "10.0.1.0/24", "10.0.0.0/23", "10.0.1.7"},
        "10.0.0.0/23\t10.0.0.0/24\n10.0.1.7/32\t10.0.1.0/24\n", 1);
    // Lines are ordered by the item's first address, so the repeated /64 comes before the range
    // although it was given after it.
    row("overlaps of ranges and duplicates",
        {"--overlaps", "2001:db8::/64", "2001:db8::5-2001:db8::9", "2001:db8::/64"},
        "2001:db8::/64\t2001:db8::/64\n2001:db8::5-2001:db8::9\t2001:db8::/64\n", 1);
    row("no overlaps across the families",
        {"--overlaps", "10.0.0.0/8", "::a00:0/104", "11.0.0.0/8"}, "", 0);
    row("no overlaps where blocks only touch", {"--overlaps", "10.0.0.0/25", "10.0.0.128/25"}, "",
        0);
    // The first three bytes are a UTF-8 byte order mark, which has to be skipped for the comment
    // after it to be recognised.
    row("standard input with -: comments, commas, CR LF", {"--summarize", "-"}, "172.16.12.0/22\n",
        0,
        "\xEF\xBB\xBF# routes\r\n172.16.12.0/24,172.16.13.0/24\r\n\r\n"
        "172.16.14.0/24 172.16.15.0/24 # the last two\n");
    // Blanks around '-' keep one range within a line, and the last line counts without its line
    // end.
    row("standard input without items, no last line end", {"--ranges"}, "10.0.0.1-10.0.0.4\n", 0,
        "10.0.0.1 - 10.0.0.3\n10.0.0.4");
    row("standard input for exclude", {"10.0.0.0/30", "--exclude", "-"},
        "10.0.0.0/32\n10.0.0.3/32\n", 0, "10.0.0.1-10.0.0.2\n");
    row("standard input for overlaps", {"--overlaps"}, "10.0.0.1/32\t10.0.0.0/31\n", 1,
        "10.0.0.0/31\n10.0.0.1\n");
}

void CliAddressesTest::setOperations() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    const PlanRun run = runPlan(arguments, QString(), input);
    QVERIFY(run.finished);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, status);
    // No item in these rows has host bits set, so not even a note may appear.
    QCOMPARE(run.err, QByteArray());
}

void CliAddressesTest::records_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");

    QTest::newRow("summarize, csv")
        << QStringList{"--summarize", "--csv", "2001:db8::/127", "10.0.0.0/31"}
        << QByteArray("network,prefix,first,last,addresses\n"
                      "10.0.0.0,31,10.0.0.0,10.0.0.1,2\n"
                      "2001:db8::,127,2001:db8::,2001:db8::1,2\n");
    // The same column of counts holds a number and a string: 2 is small enough for JSON readers
    // that use doubles, 2^128 is not.
    QTest::newRow("summarize, json, a count past 2^53")
        << QStringList{"--summarize", "--json", "::/0", "10.0.0.0/31"}
        << QByteArray("[\n"
                      "  {\"network\": \"10.0.0.0\", \"prefix\": 31, \"first\": \"10.0.0.0\", "
                      "\"last\": \"10.0.0.1\", \"addresses\": 2},\n"
                      "  {\"network\": \"::\", \"prefix\": 0, \"first\": \"::\", \"last\": "
                      "\"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff\", \"addresses\": "
                      "\"340282366920938463463374607431768211456\"}\n"
                      "]\n");
    // No blocks still make a valid document, an empty array; the CSV row after this one keeps its
    // header line for the same reason.
    QTest::newRow("summarize, json, nothing")
        << QStringList{"--json", "--summarize", "-"} << QByteArray("[]\n");
    QTest::newRow("summarize, csv, nothing") << QStringList{"--csv", "--summarize"}
                                             << QByteArray("network,prefix,first,last,addresses\n");
    // The last address is 2^53 - 2, and counting :: itself gives 2^53 - 1 addresses. Each ordinary
    // hex group holds 16 bits, and 1f adds five more above 48.
    QTest::newRow("ranges, csv") << QStringList{"--ranges", "--csv", "10.0.0.5-10.0.0.9",
                                                "::-::1f:ffff:ffff:fffe"}
                                 << QByteArray("first,last,addresses\n"
                                               "10.0.0.5,10.0.0.9,5\n"
                                               "::,::1f:ffff:ffff:fffe,9007199254740991\n");
    // The second range ends one address later than the first does, relative to its start, and its
    // count turns into a string.
    QTest::newRow("ranges, json, counts at 2^53 - 1 and 2^53")
        << QStringList{"--ranges", "--json", "::-::1f:ffff:ffff:fffe", "1::-1::1f:ffff:ffff:ffff"}
        << QByteArray("[\n"
                      "  {\"first\": \"::\", \"last\": \"::1f:ffff:ffff:fffe\", \"addresses\": "
                      "9007199254740991},\n"
                      "  {\"first\": \"1::\", \"last\": \"1::1f:ffff:ffff:ffff\", \"addresses\": "
                      "\"9007199254740992\"}\n"
                      "]\n");
    QTest::newRow("supernet, csv")
        << QStringList{"--supernet", "--csv", "10.0.0.0/24", "10.0.3.0/24"}
        << QByteArray("network,prefix,first,last,addresses\n"
                      "10.0.0.0,22,10.0.0.0,10.0.3.255,1024\n");
    // The /22 has 1024 addresses and the two /24 items cover 512 of them, which leaves 512
    // uncovered. One block is the whole answer, so it is an object and not an array.
    QTest::newRow("supernet, json with what is not covered")
        << QStringList{"--supernet", "--json", "10.0.0.0/24", "10.0.3.0/24"}
        << QByteArray("{\"network\": \"10.0.0.0\", \"prefix\": 22, \"first\": \"10.0.0.0\", "
                      "\"last\": \"10.0.3.255\", \"addresses\": 1024, \"uncovered\": 512}\n");
    QTest::newRow("exclude, csv") << QStringList{"2001:db8::/126", "--exclude", "2001:db8::1",
                                                 "--csv"}
                                  << QByteArray("network,prefix,first,last,addresses\n"
                                                "2001:db8::,128,2001:db8::,2001:db8::,1\n"
                                                "2001:db8::2,127,2001:db8::2,2001:db8::3,2\n");
    QTest::newRow("overlaps, csv")
        << QStringList{"--overlaps", "--csv", "10.0.0.0/8", "10.0.0.1-10.0.0.2"}
        << QByteArray("item,earlier\n10.0.0.1-10.0.0.2,10.0.0.0/8\n");
    QTest::newRow("overlaps, json")
        << QStringList{"--overlaps", "--json", "10.0.0.0/8", "10.0.0.1-10.0.0.2"}
        << QByteArray("[\n  {\"item\": \"10.0.0.1-10.0.0.2\", \"earlier\": \"10.0.0.0/8\"}\n]\n");
}

void CliAddressesTest::records() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, QByteArray());
    // Both overlaps rows contain an overlap, so 1 is right for each of them.
    QCOMPARE(run.exitCode, arguments.contains(QStringLiteral("--overlaps")) ? 1 : 0);
    // Guards the expected text itself: a row written with broken JSON would match the output and
    // still fail here.
    if (arguments.contains(QStringLiteral("--json")))
        QVERIFY(!QJsonDocument::fromJson(run.out).isNull());
}

void CliAddressesTest::againstModel_data() {
    // Fixed seeds make a failure repeatable. The generator's sequence is set by the C++ standard
    // and the values are cut down with %, not with a library distribution, so the items are alike
    // on all standard libraries.
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("count");
    QTest::newRow("a few items") << quint64(25) << 12;
    QTest::newRow("some items") << quint64(2501) << 150;
    // The largest count for which the overlaps are still compared; the next row leaves them out.
    QTest::newRow("many items") << quint64(2502) << 3000;
    QTest::newRow("many more items") << quint64(2503) << 20000;
}

// Every operation on random items of both families, read from standard input, against the model.
void CliAddressesTest::againstModel() {
    QFETCH(quint64, seed);
    QFETCH(int, count);
    std::mt19937_64 random(seed);
    std::vector<RandomItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back(randomItem(random));
    // The gaps come from the same generator after all the items, so changing either step changes
    // the input that a seed gives.
    const QByteArray input = inputOf(items, random);
    std::vector<Span> spans;
    for (const RandomItem& item : items)
        spans.push_back(item.span);
    // Summarize, ranges, exclude and the supernet's covered count all rest on this one union; the
    // overlaps need the separate items.
    const std::vector<Span> united = unionOf(spans);

    // A failed run yields "?", which reads neither as a block nor as a span, so the comparison
    // fails even when no lines were expected. The warning shows the status and the start of the
    // error output, which the comparison would not.
    const auto run = [&](const QStringList& arguments, const QByteArray& in, int status) {
        const PlanRun done = runPlan(arguments, QString(), in);
        if (!done.finished || done.exitCode != status)
            qWarning() << arguments << done.exitCode << done.err.left(500);
        return done.finished && done.exitCode == status ? outputLines(done.out) : QStringList{"?"};
    };
    // Order and number of blocks must match, but the program's spelling of an address need not: a
    // line that can be read is written again in the full form first.
    const auto compareBlocks = [](const QStringList& lines, const std::vector<ModelBlock>& want) {
        QStringList expected;
        for (const ModelBlock& b : want)
            expected << blockName(b);
        QStringList got;
        for (const QString& line : lines) {
            ModelBlock b;
            got << (readBlock(line, &b) ? blockName(b) : QStringLiteral("unreadable ") + line);
        }
        return got == expected;
    };

    // Summarize and ranges: the union.
    std::vector<ModelBlock> blocks;
    // united is sorted with IPv4 first and its spans do not touch, so splitting them one after
    // another gives the blocks in the order expected.
    for (const Span& s : united)
        blocksOf(s, &blocks);
    QVERIFY(compareBlocks(run({"--summarize"}, input, 0), blocks));
    QStringList ranges;
    for (const QString& line : run({"--ranges", "-"}, input, 0)) {
        Span s;
        ranges << (readSpan(line, &s) ? spanName(s) : QStringLiteral("unreadable ") + line);
    }
    QStringList expectedRanges;
    for (const Span& s : united)
        expectedRanges << spanName(s);
    QCOMPARE(ranges, expectedRanges);

    // Exclude from a block of each family that the items partly cover.
    for (const bool v6 : {false, true}) {
        // The upper half of the IPv6 items' /116; the lower half of the IPv4 items' /20.
        const u128 first = v6 ? ~u128(0) << 11 : u128(0x0A000000u);
        const Span whole{v6, first, first + ((u128(1) << 11) - 1)};
        std::vector<Span> rest;
        // The first address of the block not dealt with yet. Since united is sorted and disjoint,
        // whatever lies between it and the next span is not covered.
        u128 at = whole.first;
        bool more = true;
        for (const Span& s : united) {
            // Skips the other family and spans wholly before or after the block. A span that
            // crosses an edge stays, and its part outside has no effect.
            if (!more || s.v6 != v6 || s.last < at || s.first > whole.last)
                continue;
            // With at on 0 and a span of 5 to 9, 0 to 4 remain and at moves to 10.
            if (s.first > at)
                rest.push_back({v6, at, s.first - 1});
            // Ends with a flag, because after a span reaching the last IPv6 address s.last + 1
            // would wrap to 0 and the remainder below would be wrong.
            if (s.last >= whole.last)
                more = false;
            else
                at = s.last + 1;
        }
        // No span reached the end of the block, so its tail remains.
        if (more)
            rest.push_back({v6, at, whole.last});
        std::vector<ModelBlock> left;
        for (const Span& s : rest)
            blocksOf(s, &left);
        // 11 host bits make this a /21 for IPv4 and a /117 for IPv6.
        const QString name =
            addressText(v6, whole.first) + QLatin1Char('/') + QString::number(familyBits(v6) - 11);
        // The input holds both families, so this also checks that items of the other one change
        // nothing.
        QVERIFY2(compareBlocks(run({name, "--exclude"}, input, 0), left), qPrintable(name));
    }

    // Supernet, one family at a time: the shortest common prefix of the lowest and highest.
    for (const bool v6 : {false, true}) {
        QByteArray oneFamily;
        // Starting from the opposite extremes lets the first item set both low and high.
        u128 low = ~u128(0), high = 0, covered = 0;
        for (const RandomItem& item : items) {
            if (item.span.v6 != v6)
                continue;
            // One item a line, since a blank inside a range is part of the item.
            oneFamily += item.text.toLatin1() + '\n';
            low = std::min(low, item.span.first);
            high = std::max(high, item.span.last);
        }
        // A supernet of nothing is refused, as the refusals show, so a family without items is
        // passed over.
        if (oneFamily.isEmpty())
            continue;
        // Counted from the union and not from the items, so an address that several of them cover
        // counts once.
        for (const Span& s : united)
            covered += s.v6 == v6 ? s.last - s.first + 1 : 0;
        int prefix = familyBits(v6);
        while (prefix > 0 &&
               (low >> (familyBits(v6) - prefix)) != (high >> (familyBits(v6) - prefix)))
            --prefix;
        const int host = familyBits(v6) - prefix;
        // Shifting down and up again clears the host bits; a host of 128 would make both shifts
        // undefined.
        const u128 network = host == 128 ? 0 : (low >> host) << host;
        // Started directly because the answer is one JSON object, not lines, and "uncovered"
        // appears only there.
        const PlanRun done = runPlan({"--supernet", "--json"}, QString(), oneFamily);
        QCOMPARE(done.exitCode, 0);
        const QJsonObject found = QJsonDocument::fromJson(done.out).object();
        QCOMPARE(found.value("prefix").toInt(), prefix);
        bool foundV6 = false;
        u128 foundNetwork = 0;
        QVERIFY(readAddress(found.value("network").toString(), &foundV6, &foundNetwork));
        QVERIFY(foundNetwork == network && foundV6 == v6);
        const u128 size = u128(1) << host; // host < 12 + 10 here
        // All items lie in a window of 4096 addresses, so these counts are far below 2^53 and
        // compare exactly as doubles.
        QCOMPARE(found.value("uncovered").toDouble(), double(quint64(size - covered)));
    }

    // Overlaps: for each item, the first earlier item that shares an address with it; listed
    // IPv4 first, then IPv6, each by the item's first address, then in the order given. The
    // model is quadratic: a few thousand items at most.
    if (items.size() <= 3000) {
        // Pairs of indices into items: the item, then the earlier one it overlaps.
        std::vector<std::pair<std::size_t, std::size_t>> found;
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Span& a = items[i].span;
                const Span& b = items[j].span;
                // Two closed intervals share an address when each starts no later than the other
                // ends. Spans that only touch, such as 0 to 4 and 5 to 9, fail one of the tests.
                if (a.v6 == b.v6 && a.first <= b.last && b.first <= a.last) {
                    found.emplace_back(i, j);
                    // j counts upwards, so the first hit is the earliest item given.
                    break;
                }
            }
        }
        // found is filled in the order given, and a stable sort keeps that order among items with
        // the same first address. Plain std::sort would not promise it.
        std::stable_sort(found.begin(), found.end(), [&](const auto& x, const auto& y) {
            return spanLess(items[x.first].span, items[y.first].span);
        });
        QStringList expected;
        for (const auto& [i, j] : found)
            expected << spanName(items[i].span) + QLatin1Char('\t') + spanName(items[j].span);
        // An item may be printed as a block or as a range. Reading both into spans compares what
        // they cover without modelling how they are written.
        QStringList got;
        // The status expected follows from the model: 1 if it found an overlap.
        for (const QString& line : run({"--overlaps"}, input, expected.isEmpty() ? 0 : 1)) {
            Span item, earlier;
            const bool read = readSpan(line.section(QLatin1Char('\t'), 0, 0), &item) &&
                              readSpan(line.section(QLatin1Char('\t'), 1), &earlier);
            got << (read ? spanName(item) + QLatin1Char('\t') + spanName(earlier)
                         : QStringLiteral("unreadable ") + line);
        }
        QCOMPARE(got, expected);
    }
}

void CliAddressesTest::hostPartNotes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    // What the notes, Chinese then English, hold: the place of the first block with host bits
    // set, that block and its network, and how many more there are.
    QTest::addColumn<QStringList>("chinese");
    QTest::addColumn<QStringList>("english");

    // --summarize is argument 1, so the first block with host bits set is argument 2. Only that
    // one is named, and the other is counted as "1 more".
    QTest::newRow("arguments, two with host bits")
        << QStringList{"--summarize", "10.0.0.77/24", "10.0.1.5/24", "10.0.2.0/24"} << QByteArray()
        << QByteArray("10.0.0.0/23\n10.0.2.0/24\n")
        << QStringList{"第 2 个参数", "10.0.0.77/24", "10.0.0.0/24", "另有 1 项"}
        << QStringList{"argument 2", "10.0.0.77/24", "10.0.0.0/24", "1 more"};
    QTest::newRow("standard input")
        << QStringList{"--ranges"} << QByteArray("10.0.0.0/8\n 2001:db8::1/64\n")
        << QByteArray("10.0.0.0-10.255.255.255\n2001:db8::-2001:db8::ffff:ffff:ffff:ffff\n")
        << QStringList{"标准输入第 2 行", "2001:db8::1/64", "2001:db8::/64"}
        << QStringList{"standard input line 2", "2001:db8::1/64", "2001:db8::/64"};
    // 77 with its last two bits cleared is 76, so the block is .76 to .79, and without .77 it
    // leaves .76 and .78/31. The item to exclude has no prefix and causes no note.
    QTest::newRow("the block to exclude from")
        << QStringList{"10.0.0.77/30", "--exclude", "10.0.0.77"} << QByteArray()
        << QByteArray("10.0.0.76/32\n10.0.0.78/31\n") << QStringList{"10.0.0.77/30", "10.0.0.76/30"}
        << QStringList{"10.0.0.77/30", "10.0.0.76/30"};
}

void CliAddressesTest::hostPartNotes() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QStringList, chinese);
    QFETCH(QStringList, english);
    const PlanRun run = runPlan(arguments, QString(), input);
    // Host bits set are accepted: the note accompanies a normal result and a status of 0.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, out);
    const QStringList lines =
        QString::fromUtf8(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("tavrel-plan: 注意：")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("tavrel-plan: note: ")), qPrintable(lines[1]));
    // Only the facts are looked for, so the rest of the sentence may be reworded.
    for (const QString& piece : chinese)
        QVERIFY2(lines[0].contains(piece), qPrintable(lines[0]));
    for (const QString& piece : english)
        QVERIFY2(lines[1].contains(piece), qPrintable(lines[1]));
}

void CliAddressesTest::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    // The place and the text at fault as the Chinese and the English lines begin; then a piece
    // of the English reason.
    QTest::addColumn<QString>("chinesePlace");
    // Empty in rows whose message names no argument or line first; the check then asks just for
    // "tavrel-plan: " at the start.
    QTest::addColumn<QString>("englishPlace");
    QTest::addColumn<QString>("reason");

    const auto row = [](const char* tag, const QStringList& arguments, const char* chinese,
                        const char* english, const char* reason,
                        const QByteArray& input = QByteArray()) {
        // fromUtf8 is needed because the Chinese texts are char literals.
        QTest::newRow(tag) << arguments << input << QString::fromUtf8(chinese)
                           << QString::fromUtf8(english) << QString::fromUtf8(reason);
    };
    // An address's details.
    row("mask not contiguous after /", {"192.168.1.77/255.0.255.0"},
        "第 1 个参数 192.168.1.77/255.0.255.0（第 14 个字符处）：",
        "argument 1, 192.168.1.77/255.0.255.0 (at character 14): ", "1 bits must all come");
    row("mask not contiguous, second argument", {"192.168.1.77", "255.0.255.0", "--json"},
        "第 2 个参数 255.0.255.0（第 1 个字符处）：",
        "argument 2, 255.0.255.0 (at character 1): ", "1 bits must all come");
    row("mask with IPv6", {"2001:db8::1", "255.255.255.0"},
        "第 2 个参数 255.255.255.0（第 1 个字符处）：",
        "argument 2, 255.255.255.0 (at character 1): ", "takes a prefix length");
    row("mask not dotted", {"192.168.1.77", "ffff::"}, "第 2 个参数 ffff::（第 1 个字符处）：",
        "argument 2, ffff:: (at character 1): ", "four dotted decimal");
    row("more after the mask", {"192.168.1.77", "255.255.255.0", "x"},
        "第 3 个参数 x（第 1 个字符处）：",
        "argument 3, x (at character 1): ", "one address at a time");
    // Options count as arguments, so with --json in front the address is argument 2.
    row("IPv6 prefix 129", {"--json", "2001:db8::1/129"},
        "第 2 个参数 2001:db8::1/129（第 13 个字符处）：",
        "argument 2, 2001:db8::1/129 (at character 13): ", "at most 128");
    // Nothing follows the slash that could be pointed at, so the place is the end of the text.
    row("no prefix after /", {"10.0.0.1/"}, "第 1 个参数 10.0.0.1/（在它的末尾）：",
        "argument 1, 10.0.0.1/ (at its end): ", "must follow /");
    // Items given as arguments.
    row("octet 300 in argument 3", {"--summarize", "10.0.0.1", "10.0.0.300"},
        "第 3 个参数 10.0.0.300（第 8 个字符处）：",
        "argument 3, 10.0.0.300 (at character 8): ", "from 0 to 255");
    row("range backwards", {"--ranges", "10.0.0.5-10.0.0.1"},
        "第 2 个参数 10.0.0.5-10.0.0.1（第 10 个字符处）：",
        "argument 2, 10.0.0.5-10.0.0.1 (at character 10): ", "lies after its last");
    // Three arguments make one item, shown joined by blanks. The item is placed by its first
    // argument, the fault by the argument that holds it.
    row("range of two families over three arguments", {"--supernet", "10.0.0.1", "-", "::1"},
        "第 2 个参数起的 10.0.0.1 - ::1（第 4 个参数第 1 个字符处）：",
        "argument 2, 10.0.0.1 - ::1 (argument 4, at character 1): ", "or both IPv6");
    // The place is that of the slash, the ninth character: a range end must be a bare address.
    row("range end a block", {"--overlaps", "10.0.0.1", "10.0.0.0/8-10.1.0.0"},
        "第 3 个参数 10.0.0.0/8-10.1.0.0（第 9 个字符处）：",
        "argument 3, 10.0.0.0/8-10.1.0.0 (at character 9): ", "without a prefix length");
    // A leading '-' followed by an address is to be read as a faulty range, not as an unknown
    // option.
    row("range without its first", {"--summarize", "-10.0.0.1"},
        "第 2 个参数 -10.0.0.1（第 1 个字符处）：",
        "argument 2, -10.0.0.1 (at character 1): ", "first address before");
    // After an address "-" opens a range, so here it does not mean standard input and the missing
    // end is an error.
    row("range without its last", {"--ranges", "10.0.0.1", "-"},
        "第 2 个参数 10.0.0.1 -（在它的末尾）：",
        "argument 2, 10.0.0.1 - (at its end): ", "last address after");
    row("an exclude item", {"10.0.0.0/8", "--exclude", "10.0.0.0/33"},
        "第 3 个参数 10.0.0.0/33（第 10 个字符处）：",
        "argument 3, 10.0.0.0/33 (at character 10): ", "at most 32");
    // Items on standard input.
    row("standard input line 4", {"--summarize"}, "标准输入第 4 行 10.0.1.0/33（第 21 个字符处）：",
        "standard input line 4, 10.0.1.0/33 (at character 21): ", "at most 32",
        "10.0.0.0/8\n# a comment\n\n 10.0.0.1, 10.0.1.0/33\n10.0.0.x\n");
    row("standard input, a range over a line end", {"--ranges", "-"},
        "标准输入第 1 行 10.0.0.1 -（在它的末尾）：",
        "standard input line 1, 10.0.0.1 - (at its end): ", "last address after",
        "10.0.0.1 -\n10.0.0.9\n");
    // Only the place is given: how undecodable bytes are shown is left open.
    row("standard input, not UTF-8", {"--overlaps"}, "标准输入第 2 行 ", "standard input line 2, ",
        "four dotted decimal", "10.0.0.1\n\xff\xfe\n");
    // What the items cannot give, and what the command line cannot be.
    row("supernet of both families", {"--supernet", "10.0.0.0/24", "::1"}, "", "",
        "no block holds both IPv4 and IPv6");
    // The input holds nothing but a comment. Summarize answers an empty set with empty output, but
    // no block can be named as its supernet.
    row("supernet of nothing", {"--supernet"}, "", "", "there are no addresses", "# nothing\n");
    // "10.0.0" takes six characters and the slash is the seventh, where another octet was due.
    row("exclude from a faulty block", {"10.0.0/8", "--exclude", "10.0.0.1"}, "", "",
        "10.0.0/8 (at character 7)");
    row("exclude without a block", {"--exclude"}, "", "", "--exclude needs a BLOCK");
    row("two operations", {"--summarize", "--ranges", "10.0.0.1"}, "", "",
        "--ranges cannot be combined with --summarize");
    row("an operation and a way to divide", {"10.0.0.0/8", "--exclude", "--count", "4"}, "", "",
        "cannot be combined with --exclude");
    row("an operation and --saved", {"--saved", "--ranges", "10.0.0.1"}, "", "",
        "--saved cannot be combined with --ranges");
    row("two outputs", {"--summarize", "--csv", "--json", "10.0.0.1"}, "", "",
        "--json cannot be combined");
}

void CliAddressesTest::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, chinesePlace);
    QFETCH(QString, englishPlace);
    QFETCH(QString, reason);
    const PlanRun run = runPlan(arguments, QString(), input);
    QVERIFY(run.finished);
    // 2 is kept apart from the 1 that --overlaps returns when it has found something.
    QCOMPARE(run.exitCode, 2);
    // Nothing may be printed before the fault is found, even when good items came before it.
    QCOMPARE(run.out, QByteArray());
    const QStringList lines = QString::fromUtf8(run.err).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4); // Chinese, English, the way to the help, and the last line end
    const QString prefix = QStringLiteral("tavrel-plan: ");
    QVERIFY2(lines[0].startsWith(prefix + chinesePlace), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(prefix + englishPlace), qPrintable(lines[1]));
    QVERIFY2(lines[1].contains(reason), qPrintable(lines[1]));
    // refusedForm with one-line messages puts the help hint in its third line, so section 2
    // onwards is the hint and its line end, whatever the two messages were.
    QCOMPARE(lines[2] + QLatin1Char('\n'),
             refusedForm(QStringLiteral("x"), QStringLiteral("y")).section(QLatin1Char('\n'), 2));
    QCOMPARE(lines[3], QString());
}

void CliAddressesTest::closedPipe_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint64>("keep"); // bytes read before the pipe is closed
    QTest::addColumn<int>("status");

    // 100000 bytes are a small part of the output, which has some 300000 lines of more than ten
    // bytes, so the program is still writing when its reader goes away.
    QTest::newRow("summarize, closed mid-output")
        << QStringList{"--summarize"} << qint64(100000) << 0;
    QTest::newRow("ranges as JSON, closed at once")
        << QStringList{"--ranges", "--json", "-"} << qint64(0) << 0;
    // Taking out the even addresses leaves single odd ones, so this output is about as long as the
    // others.
    QTest::newRow("exclude as CSV, closed mid-output")
        << QStringList{"10.0.0.0/8", "--exclude", "--csv"} << qint64(50000) << 0;
    // Overlaps found are the answer, whether or not the reader took them all.
    QTest::newRow("overlaps, closed at once") << QStringList{"--overlaps"} << qint64(0) << 1;
}

void CliAddressesTest::closedPipe() {
    QFETCH(QStringList, arguments);
    QFETCH(qint64, keep);
    QFETCH(int, status);
    QTemporaryDir folder;
    // 300,000 addresses two apart, and one that overlaps the first: as many lines out.
    QFile input(folder.filePath(QStringLiteral("items.txt")));
    QVERIFY(input.open(QIODevice::WriteOnly));
    QByteArray text;
    // A step of 2 leaves a free address between neighbours, so they cannot join into larger blocks
    // or ranges and the output stays long.
    for (quint32 i = 0; i < 300000; ++i)
        text += addressText(false, 0x0A000000u + 2 * i).toLatin1() + '\n';
    text += "10.0.0.0/31\n";
    QVERIFY(input.write(text) == text.size());
    // Closing writes out what is still buffered before the child opens the file by its name.
    input.close();

    const QString errPath = folder.filePath(QStringLiteral("err.txt"));
    // A reader that leaves early is no failure, so the status must be the one a full read would
    // have given.
    QCOMPARE(runIntoClosedPipe(arguments, input.fileName(), errPath, keep), status);
    QFile err(errPath);
    QVERIFY(err.open(QIODevice::ReadOnly));
    // Nor may the program complain about the closed pipe on standard error.
    QCOMPARE(err.readAll(), QByteArray());
}

QTEST_MAIN(CliAddressesTest)
#include "tst_cliaddresses.moc"

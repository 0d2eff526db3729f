// tavrel-plan's block form: each way of dividing, for IPv4 and IPv6, in each output against the
// expected text (tests/cli/blockplans); JSON read back by a real parser with its counts exact;
// CSV quoting of names; every refusal with its message in the usage errors' form, status 2 and
// nothing on standard output; the note for a host part; how the two forms are told apart; and
// arguments that begin with a byte-order mark, read as the window reads its fields.
#include "planrunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Returns the stored output byte for byte: the file is opened without QIODevice::Text, so line
// endings are not translated. A file that cannot be opened stops the whole test program through
// qFatal, so it cannot pass for an expected output that is empty.
QByteArray expected(const QString& name) {
    // TAVREL_BLOCKPLANS_DIR must be defined by the build as a plain string literal, because it is
    // joined to "/" by literal concatenation before QStringLiteral wraps the result.
    QFile file(QStringLiteral(TAVREL_BLOCKPLANS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no expected output %s", qPrintable(name));
    return file.readAll();
}

// Broken JSON gives a warning with the parser's reason and then an empty object, not an immediate
// failure. The callers fail at their next comparison instead, since a key missing from the object
// reads as an empty string or an empty array.
QJsonObject jsonOf(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

} // namespace

// Qt Test runs the private slots and pairs a test with its rows by name: outputs() runs once for
// each row that outputs_data() adds, and likewise for the others. A renamed test needs its _data
// slot renamed with it. namesInCsvAndJson() has no rows and runs once.
class CliBlocksTest : public QObject {
    Q_OBJECT
private slots:
    void outputs_data();
    void outputs();
    void jsonReadBack_data();
    void jsonReadBack();
    void namesInCsvAndJson();
    void refusals_data();
    void refusals();
    void hostPartNote_data();
    void hostPartNote();
    void acceptedForms_data();
    void acceptedForms();
};

// Turns each plan into three rows, one per output format. The expected file is the plan's name
// with .txt, .csv or .json added, so ipv4-count reads ipv4-count.txt, ipv4-count.csv and
// ipv4-count.json. A new plan therefore needs three new files in the expected directory.
void CliBlocksTest::outputs_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");

    // The name serves both as the row's tag and as the stem of the expected files, and it is read
    // as Latin-1, so keep it to ASCII.
    const struct {
        const char* name;
        QStringList arguments;
    } plans[] = {
        {"ipv4-count", {"192.168.1.0/24", "--count", "3"}},
        {"ipv4-hosts", {"10.0.0.0/28", "--hosts", "5"}},
        {"ipv4-prefix", {"172.16.0.0/30", "--prefix", "31"}},
        {"ipv4-needs", {"10.1.0.0/28", "--needs", "LAN=5,WAN=2"}},
        {"ipv6-count", {"2001:db8::/62", "--count", "3"}},
        {"ipv6-hosts", {"2001:db8::/120", "--hosts", "100"}},
        {"ipv6-prefix", {"fe80::/126", "--prefix", "127"}},
        {"ipv6-needs", {"2001:db8::/125", "--needs", QStringLiteral("甲=3,1")}},
    };
    for (const auto& plan : plans) {
        QTest::addRow("%s table", plan.name)
            << plan.arguments << QString::fromLatin1(plan.name) + QStringLiteral(".txt");
        // The option comes after the other arguments here and before them in the JSON row, so both
        // positions are exercised.
        QTest::addRow("%s csv", plan.name)
            << plan.arguments + QStringList{"--csv"}
            << QString::fromLatin1(plan.name) + QStringLiteral(".csv");
        QTest::addRow("%s json", plan.name)
            << QStringList{"--json"} + plan.arguments
            << QString::fromLatin1(plan.name) + QStringLiteral(".json");
    }
}

// A plan that succeeds must leave standard error empty, so a stray note fails the test even when
// the output is right. Both sides are decoded from UTF-8 before they are compared, which lets a
// failure show the names as readable text.
void CliBlocksTest::outputs() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(QString::fromUtf8(run.out), QString::fromUtf8(expected(file)));
}

// Each row checks one summary member and the hosts of the first subnet, both as exact decimal
// text, along with whether each is written as a JSON number or as a string. An IPv6 subnet counts
// its size less one as hosts, an IPv4 one here its size less two.
void CliBlocksTest::jsonReadBack_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("key");   // a summary member
    QTest::addColumn<QString>("value"); // its exact decimal value
    QTest::addColumn<bool>("number");   // a JSON number rather than a string
    QTest::addColumn<QString>("hosts"); // the first row's hosts
    QTest::addColumn<bool>("hostsNumber");

    // 2^53 - 1 is the largest count written as a number.
    QTest::newRow("hosts 2^53 - 1 a number, addresses 2^54 a string")
        << QStringList{"2001:db8::/74", "--prefix", "75"} << "allocated_addresses"
        << "18014398509481984" << false << "9007199254740991" << true;
    // Splitting a /73 at /74 gives two subnets of 2^54 addresses, so the hosts are 2^54 - 1, past
    // the limit for a number, while the subnet count of 2 stays a number in the same document.
    QTest::newRow("hosts 2^54 - 1 a string")
        << QStringList{"2001:db8::/73", "--prefix", "74"} << "subnet_count"
        << "2" << true << "18014398509481983" << false;
    // Four subnets of a /32 are /34s of 2^94 addresses, so the first row has 2^94 - 1 hosts and
    // the sum is 2^96.
    QTest::newRow("2^96 addresses in four")
        << QStringList{"2001:db8::/32", "--count", "4"} << "allocated_addresses"
        << "79228162514264337593543950336" << false << "19807040628566084398385987583" << false;
    // The sum here is 2^128, one more than an unsigned 128-bit integer can hold, so this row
    // guards the largest total against wrapping to 0.
    QTest::newRow("2^128 addresses, one subnet")
        << QStringList{"::/0", "--count", "1"} << "allocated_addresses"
        << "340282366920938463463374607431768211456" << false
        << "340282366920938463463374607431768211455" << false;
    // A /1 has 2^127 addresses but only 2^127 - 1 hosts, one short of the request, so the planner
    // has to give out the whole /0 with 2^128 - 1 hosts. The request itself is echoed as a string.
    QTest::newRow("requested hosts of 2^127")
        << QStringList{"::/0", "--hosts", "170141183460469231731687303715884105728"} << "requested"
        << "170141183460469231731687303715884105728" << false
        << "340282366920938463463374607431768211455" << false;
    QTest::newRow("IPv4, all numbers")
        << QStringList{"0.0.0.0/0", "--prefix", "0"} << "allocated_addresses"
        << "4294967296" << true << "4294967294" << true;
}

void CliBlocksTest::jsonReadBack() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, number);
    QFETCH(QString, hosts);
    QFETCH(bool, hostsNumber);
    arguments << QStringLiteral("--json");
    // The largest splits are read only up to their first rows.
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);
    // Cuts the output just before its first subnet row: it finds "subnets", then the next line
    // that opens with four spaces and a brace, and keeps the newline through the + 1. This relies
    // on the printed layout, with each row on a line of its own. If the marker is not found,
    // indexOf gives -1, the head is empty, and the comparisons below fail.
    QByteArray head = run.out.left(run.out.indexOf("\n    {", run.out.indexOf("\"subnets\"")) + 1);
    // What follows the head starts with the first row, so its first line, without the indent, is
    // one complete JSON object.
    QByteArray firstRow = run.out.mid(head.size()).split('\n').value(0).trimmed();
    // A comma follows the row when another subnet comes after it. With a single subnet, as in the
    // ::/0 rows, there is none to remove.
    if (firstRow.endsWith(','))
        firstRow.chop(1);
    // The head ends inside the opened "subnets" array, so "]}" closes the array and the document,
    // leaving a valid object with the summary members and no rows.
    const QJsonObject summary = jsonOf(head + "]}");
    const QJsonValue member = summary.value(key);
    QCOMPARE(member.isDouble(), number);
    // The number is read as a 64-bit integer and compared as text, so a value rounded through a
    // double would not match. A member of the wrong type has already failed on the line before.
    QCOMPARE(number ? QString::number(member.toInteger()) : member.toString(), value);
    const QJsonValue rowHosts = jsonOf(firstRow).value(QLatin1String("hosts"));
    QCOMPARE(rowHosts.isDouble(), hostsNumber);
    QCOMPARE(hostsNumber ? QString::number(rowHosts.toInteger()) : rowHosts.toString(), hosts);
}

// The CSV text fixes three rules at once. Larger needs come first, so 机房=3 moves from third place
// to first with a /29, while equal needs keep their typed order. A name with a quote is wrapped in
// quotes and its own quotes are doubled; a tab, a space or an emoji brings no quoting. Space left
// over is listed with number, name and needed empty: the needs take 8 + 5 × 4 = 28 of 64
// addresses, leaving a /30 at .28 and a /27 at .32.
void CliBlocksTest::namesInCsvAndJson() {
    // Names are any text without "," and "=": quotes, Chinese, an emoji, a tab.
    const QString needs = QStringLiteral("5\" rack=2,\"引号\"=1,机房=3,😀=1,a\tb=1,LAN 1=1");
    const PlanRun csv = runPlan({"10.0.0.0/26", "--needs", needs, "--csv"});
    QCOMPARE(csv.exitCode, 0);
    QCOMPARE(QString::fromUtf8(csv.out),
             QStringLiteral("number,name,needed,network,prefix,mask,first_host,last_host,"
                            "broadcast,hosts\n"
                            "1,机房,3,10.0.0.0,29,255.255.255.248,10.0.0.1,10.0.0.6,10.0.0.7,6\n"
                            "2,\"5\"\" rack\",2,10.0.0.8,30,255.255.255.252,10.0.0.9,10.0.0.10,"
                            "10.0.0.11,2\n"
                            "3,\"\"\"引号\"\"\",1,10.0.0.12,30,255.255.255.252,10.0.0.13,"
                            "10.0.0.14,10.0.0.15,2\n"
                            "4,😀,1,10.0.0.16,30,255.255.255.252,10.0.0.17,10.0.0.18,"
                            "10.0.0.19,2\n"
                            "5,a\tb,1,10.0.0.20,30,255.255.255.252,10.0.0.21,10.0.0.22,"
                            "10.0.0.23,2\n"
                            "6,LAN 1,1,10.0.0.24,30,255.255.255.252,10.0.0.25,10.0.0.26,"
                            "10.0.0.27,2\n"
                            ",,,10.0.0.28,30,255.255.255.252,10.0.0.29,10.0.0.30,10.0.0.31,2\n"
                            ",,,10.0.0.32,27,255.255.255.224,10.0.0.33,10.0.0.62,10.0.0.63,30\n"));

    const PlanRun json = runPlan({"10.0.0.0/26", "--needs", needs, "--json"});
    QCOMPARE(json.exitCode, 0);
    QStringList names;
    // The loop holds the array that toArray() returns by value, so it does not depend on the
    // temporary object from jsonOf(). A row without a name would add an empty string to the list,
    // so the comparison also shows that the leftover blocks are not among the subnets.
    for (const QJsonValue row : jsonOf(json.out).value(QLatin1String("subnets")).toArray())
        names << row.toObject().value(QLatin1String("name")).toString();
    QCOMPARE(names, (QStringList{QStringLiteral("机房"), QStringLiteral("5\" rack"),
                                 QStringLiteral("\"引号\""), QStringLiteral("😀"),
                                 QStringLiteral("a\tb"), QStringLiteral("LAN 1")}));
}

// Rows hold the bare Chinese and English messages; refusals() passes them to refusedForm() for the
// complete text expected on standard error. Places in a message count characters from 1, or say
// "at the end" when the text stops where something is still required.
void CliBlocksTest::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");

    // The texts come in as const char* and are copied into QStrings before the call returns. That
    // is what lets a row pass qUtf8Printable() of a temporary, which lives until the end of the
    // calling statement.
    const auto row = [](const char* tag, QStringList arguments, const char* chinese,
                        const char* english) {
        QTest::newRow(tag) << arguments << QString::fromUtf8(chinese) << QString::fromUtf8(english);
    };
    // Block texts.
    row("block empty", {"", "--count", "2"},
        "请输入要规划的地址块，例如 192.168.1.0/24 或 2001:db8::/48。",
        "the BLOCK is empty; write it as 192.168.1.0/24 or 2001:db8::/48");
    row("no prefix length", {"10.0.0.0", "--count", "2"},
        "10.0.0.0（在末尾）：地址块要写出前缀长度：在地址后面加「/」和前缀长度，例如 "
        "192.168.1.0/24。",
        "a BLOCK is ADDRESS/PREFIX, such as 192.168.1.0/24: 10.0.0.0 (at the end)");
    row("no digits after /", {"10.0.0.0/", "--count", "2"},
        "10.0.0.0/（在末尾）：「/」后面应是前缀长度，即一个整数，例如 /24。",
        "a prefix length in decimal digits must follow /: 10.0.0.0/ (at the end)");
    row("IPv4 prefix 33", {"10.0.0.0/33", "--count", "2"},
        "10.0.0.0/33（第 10 个字符处）：IPv4 地址只有 32 位，前缀长度最大是 32。",
        "an IPv4 prefix length is at most 32: 10.0.0.0/33 (at character 10)");
    row("IPv6 prefix 129", {"2001:db8::/129", "--count", "2"},
        "2001:db8::/129（第 12 个字符处）：IPv6 地址只有 128 位，前缀长度最大是 128。",
        "an IPv6 prefix length is at most 128: 2001:db8::/129 (at character 12)");
    // The place is the "/" at character 7, where a third "." was still needed.
    row("three octets", {"10.0.0/8", "--count", "2"},
        "10.0.0/8（第 7 个字符处）：IPv4 地址应是用「.」隔开的四个十进制数，例如 192.168.1.0。",
        "an IPv4 address is four dotted decimal octets, such as 192.168.1.0: 10.0.0/8 (at "
        "character 7)");
    row("octet 256", {"10.0.256.0/24", "--count", "2"},
        "10.0.256.0/24（第 6 个字符处）：IPv4 地址的每一段都应在 0 到 255 之间。",
        "an IPv4 octet lies from 0 to 255: 10.0.256.0/24 (at character 6)");
    row("octet with a leading zero", {"10.0.010.0/24", "--count", "2"},
        "10.0.010.0/24（第 6 个字符处）：IPv4 地址的一段不能以 0 开头（例如 010）：有的程序把它当作"
        "八进制数。请去掉前面的 0，例如写成 10。",
        "an IPv4 octet cannot begin with 0 (some programs read 010 as octal, others as decimal): "
        "10.0.010.0/24 (at character 6)");
    row("group of five digits", {"2001:db8::12345/48", "--count", "2"},
        "2001:db8::12345/48（第 11 个字符处）：IPv6 地址的每一组应是 1 到 4 位十六进制数字（0 到 "
        "9、"
        "a 到 f），组与组之间用「:」隔开。",
        "an IPv6 group has one to four hexadecimal digits: 2001:db8::12345/48 (at character 11)");
    row("seven groups", {"2001:db8:1:2:3:4:5/48", "--count", "2"},
        "2001:db8:1:2:3:4:5/48（第 1 个字符处）：IPv6 地址应有 8 组；连续几组全为 0 时可以用「::」"
        "代替它们。",
        "an IPv6 address has eight groups, fewer with '::': 2001:db8:1:2:3:4:5/48 (at character "
        "1)");
    // The place is the second "::", not the first: in 1::2::3 it starts at character 5.
    row("two ::", {"1::2::3/48", "--count", "2"},
        "1::2::3/48（第 5 个字符处）：IPv6 地址中「::」只能出现一次，否则看不出它代替了几组 0。",
        "'::' may appear only once in an IPv6 address: 1::2::3/48 (at character 5)");
    row("IPv4 part not last", {"1:2.3.4.5::/48", "--count", "2"},
        "1:2.3.4.5::/48（第 3 个字符处）：IPv6 地址中用「.」写的 IPv4 部分只能放在最后。",
        "a dotted IPv4 part may only end an IPv6 address: 1:2.3.4.5::/48 (at character 3)");
    row("place counted in characters", {"销售/24", "--count", "2"},
        "销售/24（第 1 个字符处）：IPv4 地址应是用「.」隔开的四个十进制数，例如 192.168.1.0。",
        "an IPv4 address is four dotted decimal octets, such as 192.168.1.0: 销售/24 (at "
        "character 1)");
    // The values of the ways.
    row("count empty", {"10.0.0.0/8", "--count="}, "--count 后缺少值", "--count needs a value");
    // The -2 after --count is taken as its value although it begins with a dash, so the message is
    // about the number and not about an unknown option.
    row("count negative", {"10.0.0.0/8", "--count", "-2"}, "--count -2：数值不能是负数。",
        "--count cannot be negative: -2");
    row("count not decimal", {"10.0.0.0/8", "--count", "0x10"},
        "--count 0x10：数值应是一个十进制整数，例如 4，不能带小数点、字母或空格。",
        "--count takes a decimal integer: 0x10");
    // This is 2^128 + 1, the smallest value above the limit that the message names.
    row("hosts above 2^128", {"::/0", "--hosts", "340282366920938463463374607431768211457"},
        "--hosts "
        "340282366920938463463374607431768211457：这个数太大了：任何地址块都没有这么多地址。",
        "--hosts is too large, at most 2^128: 340282366920938463463374607431768211457");
    row("prefix no number", {"10.0.0.0/8", "--prefix", "x"},
        "--prefix x：前缀长度应是一个整数，例如 26 或 /26。",
        "--prefix takes a prefix length such as 64 or /64: x");
    row("need with two =", {"10.0.0.0/8", "--needs", "a=b=3"},
        "第 1 项需求“a=b=3”应写成 主机数 或 名称=主机数，名称中不能有 =",
        "need 1 ('a=b=3') must be HOSTS or NAME=HOSTS, and a NAME has no =");
    row("need without hosts", {"10.0.0.0/8", "--needs", "a=5,b="},
        "“b=”：第 2 项需求没有填写主机数。", "need 2 ('b=') has no host count");
    // An empty item between commas still counts as a need, so it is number 2 here and gets the
    // same message as a need with a name but no hosts.
    row("empty need between commas", {"10.0.0.0/8", "--needs", "5,,6"},
        "“”：第 2 项需求没有填写主机数。", "need 2 ('') has no host count");
    row("need negative", {"10.0.0.0/8", "--needs", "a=-3"},
        "“a=-3”：第 1 项需求的主机数「-3」不是一个十进制整数。",
        "need 1 ('a=-3'): the host count cannot be negative");
    row("need not decimal", {"10.0.0.0/8", "--needs", "7,a=x"},
        "“a=x”：第 2 项需求的主机数「x」不是一个十进制整数。",
        "need 2 ('a=x'): the host count must be a decimal integer");
    // A need quoted with its control characters escaped, so that none reaches the terminal.
    row("need with control characters", {"10.0.0.0/8", "--needs", "\x1b]0;t\x07=x"},
        "“\\x1b]0;t\\x07=x”：第 1 项需求的主机数「x」不是一个十进制整数。",
        "need 1 ('\\x1b]0;t\\x07=x'): the host count must be a decimal integer");
    // The line break is escaped in the English message as \x0a, followed by the b of the name. The
    // Chinese message gives the need's number alone, so it has nothing to escape.
    row("need of 0 with a line break in its name", {"10.0.0.0/8", "--needs", "a\nb=0"},
        "第 1 项需求的主机数是 0：每项需求至少要有 1 台主机。",
        "need 1 (a\\x0ab) asks for 0 hosts");
    row("need too large", {"10.0.0.0/8", "--needs", "999999999999999999999999999999999999999999"},
        "“999999999999999999999999999999999999999999”：第 1 项需求的主机数太大了：任何地址块都没有"
        "这么多地址。",
        "need 1 ('999999999999999999999999999999999999999999'): the host count is too large, at "
        "most 2^128");
    // What the planner refuses.
    row("prefix too long", {"10.0.0.0/8", "--prefix", "33"}, "子网前缀 /33 太长：地址只有 32 位。",
        "the prefix /33 is longer than the 32-bit address");
    // A prefix length too large to hold is quoted as typed, a long one cut.
    row("prefix of thirty digits", {"192.0.2.0/24", "--prefix", "999999999999999999999999999999"},
        "子网前缀 /999999999999999999999999999999 太长：地址只有 32 位。",
        "the prefix /999999999999999999999999999999 is longer than the 32-bit address");
    // The "/" typed before the digits is dropped and the message writes its own, so it appears
    // once. Of the 150 digits the first 100 are quoted, then an ellipsis.
    row("prefix of 150 digits, after its /", {"::/0", "--prefix", "/" + QString(150, '7')},
        qUtf8Printable("子网前缀 /" + QString(100, '7') + "… 太长：地址只有 128 位。"),
        qUtf8Printable("the prefix /" + QString(100, '7') +
                       "… is longer than the 128-bit address"));
    row("prefix shorter than the block", {"2001:db8::/48", "--prefix", "/47"},
        "子网前缀 /47 比地址块的前缀 /48 还短：子网不能比要划分的地址块还大。请输入 48 到 128 "
        "之间的"
        "前缀长度。",
        "the prefix /47 is shorter than the block 2001:db8::/48's own");
    row("count 0", {"10.0.0.0/8", "--count", "0"}, "子网数量至少是 1。", "--count must be above 0");
    // A /24 has 2^(32 - 24) = 256 addresses, and a split by count may go down to /32, one address
    // per subnet, hence at most 256 subnets.
    row("too many subnets", {"10.0.0.0/24", "--count", "300"},
        "这个地址块最多只能划分出 256 个子网，划分不出 300 个。",
        "the block 10.0.0.0/24 divides into at most 256 subnets, not 300");
    row("hosts 0", {"10.0.0.0/8", "--hosts", "0"}, "每个子网的主机数至少是 1。",
        "--hosts must be above 0");
    // One more than fits: the whole /24 as a single subnet has 256 - 2 = 254 usable hosts.
    row("too many hosts", {"10.0.0.0/24", "--hosts", "255"},
        "这个地址块整个作为一个子网也只能容纳 254 台主机，容纳不下 255 台。",
        "a subnet of the block 10.0.0.0/24 holds at most 254 usable hosts, not 255");
    // Host-based splits of IPv4 stop at /30, where a subnet still holds a host.
    row("hosts on an IPv4 /32", {"10.0.0.1/32", "--hosts", "1"},
        "按主机数划分 IPv4 地址块时，子网最长是 /30，而这个地址块是 /32，划分不出这样的子网；"
        "请改按前缀长度划分。",
        "host-based splits of IPv4 stop at /30, and the block 10.0.0.1/32 is longer: divide it "
        "with --prefix");
    row("hosts on an IPv4 /31", {"192.0.2.0/31", "--hosts", "2"},
        "按主机数划分 IPv4 地址块时，子网最长是 /30，而这个地址块是 /31，划分不出这样的子网；"
        "请改按前缀长度划分。",
        "host-based splits of IPv4 stop at /30, and the block 192.0.2.0/31 is longer: divide it "
        "with --prefix");
    // An empty list is a value that was given, so it has its own message. The row below named "way
    // without value", where nothing follows --needs, is told that a value is missing.
    row("no needs", {"10.0.0.0/8", "--needs", ""}, "--needs 中没有需求", "--needs lists no needs");
    row("need of 0, named", {"10.0.0.0/8", "--needs", "a=5,b=0"},
        "第 2 项需求的主机数是 0：每项需求至少要有 1 台主机。", "need 2 (b) asks for 0 hosts");
    row("need of 0", {"10.0.0.0/8", "--needs", "0"},
        "第 1 项需求的主机数是 0：每项需求至少要有 1 台主机。", "need 1 asks for 0 hosts");
    // With two addresses per subnet that are not hosts, sizes rounded up to powers of two and /30
    // as the smallest subnet, the needs take 128 + 64 + 32 + 16 + 8 + 4 + 4 + 4 = 260 addresses,
    // one /30 more than the block's 256.
    row("needs do not fit by one address", {"10.0.0.0/24", "--needs", "126,62,30,14,6,2,1,1"},
        "这些需求分配到的子网一共要占 260 个地址，而这个地址块只有 256 "
        "个地址，放不下。请换一个更大的"
        "地址块，或减少需求。",
        "the needs take 260 addresses; the block 10.0.0.0/24 has 256");
    // The command line of the block form.
    row("two ways", {"10.0.0.0/8", "--count", "2", "--hosts", "3"},
        "--hosts：--count、--hosts、--prefix、--needs 只能选一个",
        "--hosts: give only one of --count, --hosts, --prefix and --needs");
    // Repeating the same way is refused like mixing two, whether the value follows a space or an
    // "=". The message names the later option, as it names --hosts in the row above.
    row("one way twice", {"10.0.0.0/8", "--count", "2", "--count=3"},
        "--count：--count、--hosts、--prefix、--needs 只能选一个",
        "--count: give only one of --count, --hosts, --prefix and --needs");
    row("way without value", {"10.0.0.0/8", "--needs"}, "--needs 后缺少值",
        "--needs needs a value");
    row("two blocks", {"10.0.0.0/8", "10.1.0.0/16", "--count", "2"},
        "需要一个地址块参数，如 192.168.1.0/24 或 2001:db8::/48",
        "expected one argument, the BLOCK, such as 192.168.1.0/24 or 2001:db8::/48");
    row("no block", {"--count", "2"}, "需要一个地址块参数，如 192.168.1.0/24 或 2001:db8::/48",
        "expected one argument, the BLOCK, such as 192.168.1.0/24 or 2001:db8::/48");
    row("saved belongs to the class form", {"--saved", "10.0.0.0/8", "--count", "2"},
        "--saved 只用于 地址 子网数量 的形式，不用于地址块",
        "--saved belongs to the ADDRESS COUNT form, not to a BLOCK");
    row("subnet belongs to the class form", {"10.0.0.0/8", "--prefix", "9", "--subnet", "1"},
        "--subnet 只用于 地址 子网数量 的形式，不用于地址块",
        "--subnet belongs to the ADDRESS COUNT form, not to a BLOCK");
    // Because --count is present, the argument is read as a block and must have four octets. The
    // missing octet is reported rather than the missing prefix length, so the address is judged
    // first.
    row("a way makes the block form", {"10.0.0", "--count", "4"},
        "10.0.0（在末尾）：IPv4 地址应是用「.」隔开的四个十进制数，例如 192.168.1.0。",
        "an IPv4 address is four dotted decimal octets, such as 192.168.1.0: 10.0.0 (at the end)");
    // A byte-order mark is a character like any other, as in the window's fields.
    // (Its row is written as QStrings: a UTF-8 text's leading byte-order mark is read as none.)
    QTest::newRow("block after a byte-order mark")
        << QStringList{QStringLiteral("\uFEFF10.0.0.0/8"), "--count", "2"}
        << QStringLiteral(
               "\uFEFF10.0.0.0/8（第 1 个字符处）：IPv4 地址应是用「.」隔开的四个十进制数，"
               "例如 192.168.1.0。")
        << QStringLiteral("an IPv4 address is four dotted decimal octets, such as 192.168.1.0: "
                          "\uFEFF10.0.0.0/8 (at character 1)");
    // The mark is inside these texts and not at their start, so fromUtf8() in the row helper keeps
    // it. Blanks around a value are accepted, as acceptedForms_data() shows, but this mark is not
    // treated as a blank.
    row("count after a byte-order mark", {"10.0.0.0/8", "--count", QStringLiteral("\uFEFF2")},
        "--count \uFEFF2：数值应是一个十进制整数，例如 4，不能带小数点、字母或空格。",
        "--count takes a decimal integer: \uFEFF2");
    row("need's hosts after a byte-order mark",
        {"10.0.0.0/8", "--needs", QStringLiteral("LAN=\uFEFF2")},
        "“LAN=\uFEFF2”：第 1 项需求的主机数「\uFEFF2」不是一个十进制整数。",
        "need 1 ('LAN=\uFEFF2'): the host count must be a decimal integer");
}

// A refusal must read the same whichever output is asked for, so a row normally runs three times.
// The first comparison that fails ends the row, and the outputs after it are not tried.
void CliBlocksTest::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // The same with each output, unless the row names one of its own.
    const bool ownOutput = arguments.contains(QStringLiteral("--saved")) ||
                           arguments.contains(QStringLiteral("--subnet"));
    for (const char* output : {"", "--csv", "--json"}) {
        // The empty string stands for the default table, for which no option is added, so a row
        // with --saved or --subnet still runs once.
        if (*output && ownOutput)
            continue;
        const QStringList withOutput =
            *output ? QStringList{QLatin1String(output)} + arguments : arguments;
        const PlanRun run = runPlan(withOutput);
        // Checked before the exit code, so a run that did not finish is reported as such and not
        // as a wrong status.
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err), refusedForm(chinese, english));
    }
}

// Each row pairs a block that has host bits with the network the planner should use in its place.
// A const char* streamed into a row is stored as a QString decoded from UTF-8, so the Chinese
// notes fit the QString column.
void CliBlocksTest::hostPartNote_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("network"); // the same plan of the block's network
    QTest::addColumn<QString>("note");

    QTest::newRow("IPv4, CSV") << QStringList{"192.168.1.77/24", "--count", "2", "--csv"}
                               << QStringList{"192.168.1.0/24", "--count", "2", "--csv"}
                               << "tavrel-plan: 注意：192.168.1.77/24 的主机位不全为 0，已按它所在"
                                  "的网络 192.168.1.0/24 规划\n"
                                  "tavrel-plan: note: 192.168.1.77/24 has host bits set; its "
                                  "network 192.168.1.0/24 is planned\n";
    QTest::newRow("IPv6, table") << QStringList{"2001:db8::1/64", "--prefix", "66"}
                                 << QStringList{"2001:db8::/64", "--prefix", "66"}
                                 << "tavrel-plan: 注意：2001:db8::1/64 的主机位不全为 0，已按它所在"
                                    "的网络 2001:db8::/64 规划\n"
                                    "tavrel-plan: note: 2001:db8::1/64 has host bits set; its "
                                    "network 2001:db8::/64 is planned\n";
    // Here the network is not the .0 address: a /30 keeps all but the last two bits, so 255
    // becomes 252.
    QTest::newRow("needs") << QStringList{"10.0.0.255/30", "--needs", "2"}
                           << QStringList{"10.0.0.252/30", "--needs", "2"}
                           << "tavrel-plan: 注意：10.0.0.255/30 的主机位不全为 0，已按它所在的"
                              "网络 10.0.0.252/30 规划\n"
                              "tavrel-plan: note: 10.0.0.255/30 has host bits set; its network "
                              "10.0.0.252/30 is planned\n";
}

// The note goes to standard error and the status stays 0, while standard output must match the
// plan of the network byte for byte. The second run also shows that a block without host bits gets
// no note.
void CliBlocksTest::hostPartNote() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, network);
    QFETCH(QString, note);
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.err), note);
    const PlanRun plain = runPlan(network);
    QCOMPARE(plain.err, QByteArray());
    QCOMPARE(run.out, plain.out);
}

// Rows must ask for --csv in both columns, since acceptedForms() looks for the CSV header.
void CliBlocksTest::acceptedForms_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("same"); // another way of writing the same request

    QTest::newRow("value after =") << QStringList{"10.0.0.0/24", "--count=4", "--csv"}
                                   << QStringList{"10.0.0.0/24", "--count", "4", "--csv"};
    QTest::newRow("options first") << QStringList{"--csv", "--count", "4", "10.0.0.0/24"}
                                   << QStringList{"10.0.0.0/24", "--count", "4", "--csv"};
    QTest::newRow("blanks around the texts")
        << QStringList{" 10.0.0.0/24 ", "--hosts", " 30 ", "--csv"}
        << QStringList{"10.0.0.0/24", "--hosts", "30", "--csv"};
    QTest::newRow("prefix with its /") << QStringList{"2001:db8::/48", "--prefix", "/50", "--csv"}
                                       << QStringList{"2001:db8::/48", "--prefix", "50", "--csv"};
    // Blanks are dropped around the name and the number, but the one inside "LAN 1" belongs to the
    // name and must stay.
    QTest::newRow("blanks around needs and names")
        << QStringList{"10.0.0.0/24", "--needs", "LAN 1 = 50 , 20", "--csv"}
        << QStringList{"10.0.0.0/24", "--needs", "LAN 1=50,20", "--csv"};
    // The outputs are compared byte for byte, so this also requires addresses to be printed in one
    // form, however the block was typed.
    QTest::newRow("IPv6 in capitals and leading zeros")
        << QStringList{"2001:0DB8:0000::/48", "--count", "2", "--csv"}
        << QStringList{"2001:db8::/48", "--count", "2", "--csv"};
    QTest::newRow("after --") << QStringList{"--csv", "--count", "4", "--", "10.0.0.0/24"}
                              << QStringList{"10.0.0.0/24", "--count", "4", "--csv"};
}

void CliBlocksTest::acceptedForms() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, same);
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // Without this check, two runs that both printed nothing would count as equal. It also covers
    // the second run below, whose status is not looked at: its output has to match one that begins
    // with the CSV header.
    QVERIFY(run.out.startsWith("number,"));
    QCOMPARE(run.out, runPlan(same).out);
}

// QTEST_MAIN supplies main() and an application object of the kind that suits the linked Qt
// modules. The .moc include after it is needed because the class with Q_OBJECT is defined in a
// .cpp file and not in a header.
QTEST_MAIN(CliBlocksTest)
#include "tst_cliblocks.moc"

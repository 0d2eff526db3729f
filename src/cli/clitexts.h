#pragma once

// tavrel-plan's own texts, kept in one place so each is written once. A message for a command
// line the program cannot use comes in both languages.

#include "cli/commandline.h"

#include "buildconfig.h"

#include <QByteArray>
#include <QString>

namespace cli::texts {

// What stands before each message on standard error.
inline QString messageLead() {
    return QStringLiteral("tavrel-plan: ");
}

// A usage error with the way to the help.
inline QString usageMessage(const UsageError& error) {
    return messageLead() + error.chinese + QLatin1Char('\n') + messageLead() + error.english +
           QStringLiteral("\n请运行 tavrel-plan --help 查看用法。Try 'tavrel-plan --help'.\n");
}

inline QString cannotWriteMessage(const QString& reason) {
    return messageLead() +
           QStringLiteral("无法写出结果：%1 (cannot write the output: %1)\n").arg(reason);
}

inline QString noGbkMessage() {
    return messageLead() + QStringLiteral("此 Qt 不能编码 GBK (this Qt cannot encode GBK)\n");
}

inline UsageError outputsCombined(const QString& option) {
    return {QStringLiteral("%1 不能与其他输出选项同用").arg(option),
            QStringLiteral("%1 cannot be combined with another output option").arg(option)};
}

inline UsageError subnetWithoutNumber() {
    return {QStringLiteral("--subnet 需要一个子网序号"),
            QStringLiteral("--subnet needs a subnet number")};
}

inline UsageError subnetNotPositive(const QString& value) {
    return {QStringLiteral("子网序号应为正整数：%1").arg(value),
            QStringLiteral("the subnet number must be a positive integer: %1").arg(value)};
}

inline UsageError subnetOutOfRange(qint64 count, qint64 asked) {
    return {QStringLiteral("子网序号应在 1 到 %1 之间：%2").arg(count).arg(asked),
            QStringLiteral("the subnet number must lie from 1 to %1: %2").arg(count).arg(asked)};
}

inline UsageError unknownOption(const QString& argument) {
    return {QStringLiteral("未知选项 %1（以 - 开头的子网数量请写在 -- 之后）").arg(argument),
            QStringLiteral("unknown option %1 (put a COUNT that begins with - after --)")
                .arg(argument)};
}

inline UsageError twoArgumentsExpected() {
    return {QStringLiteral("需要两个参数：地址 和 子网数量"),
            QStringLiteral("expected two arguments: ADDRESS and COUNT")};
}

inline UsageError badAddress(const QString& argument) {
    return {QStringLiteral("地址应为三段以点分隔的 0 到 999 的数字（第四段只能是 0），如 "
                           "172.16.0：%1")
                .arg(argument),
            QStringLiteral("ADDRESS must be three dotted octets of one to three digits (a "
                           "fourth only as 0), such as 172.16.0: %1")
                .arg(argument)};
}

inline UsageError countTooLong(const QString& count) {
    return {QStringLiteral("子网数量最多 %1 个字符，与窗口的子网数量栏相同：%2")
                .arg(maxCountCharacters)
                .arg(count),
            QStringLiteral("COUNT has at most %1 characters, as the window's count field: %2")
                .arg(maxCountCharacters)
                .arg(count)};
}

// The labels of --subnet's report.
inline QString subnetLabel() {
    return QStringLiteral("子网");
}
inline QString maskLabel() {
    return QStringLiteral("子网掩码");
}
inline QString subnetAddressLabel() {
    return QStringLiteral("子网地址");
}
inline QString broadcastLabel() {
    return QStringLiteral("广播地址");
}

inline QByteArray versionText() {
    return QByteArrayLiteral("tavrel-plan " TAVREL_VERSION "\n");
}

inline QByteArray helpText() {
    static_assert(maxCountCharacters == 7, "the help text names the count field's length");
    return QByteArrayLiteral(R"(用法：tavrel-plan [选项] 地址 子网数量

把一个 A、B 或 C 类网络等分为子网。输出与 Tavrel 窗口在同一请求后结果列表
中的内容逐字相同。

  地址      IP 地址的前三段，以点分隔，如 172.16.0 或 172.016.000。每段 1 到 3
            位数字，按窗口的显示补足三位（16 即 016）。可写第四段，但只能是 0。
  子网数量  按窗口子网数量栏的读法：可有前导空格和正负号，$、x 或 0x 之后为十六
            进制；不是整数的文本按 0 处理（即被拒绝）。最多 7 个字符，与窗口的子网
            数量栏相同；更长的文本作为用法错误拒绝，不做截断。以 - 开头的数量（如
            -3）可以直接写；- 后是字母时（如 -x5）请在前面加 --。

选项：
  --saved         输出在窗口中保存结果到文件所写的字节：GBK 编码，每行以 CR LF 结尾
  --csv           每个子网一行 CSV：序号、网络地址、第一个主机、最后一个主机、广播地址
  --json          JSON：请求、类别、网络、掩码、位数、数量，以及每个子网一条记录
  --subnet K      第 K 个子网的掩码、子网地址和广播地址，点分形式和二进制形式，与窗口
                  "子网信息"中显示的第 K 个子网相同
  -h, --help      显示本帮助
  -V, --version   显示版本
  --              其后的参数都不作为选项

默认输出结果列表的文本：UTF-8 编码，每行以 LF 结尾。CSV 和 JSON 的地址都是普通
的点分十进制。窗口会拒绝的请求，在标准错误输出窗口的提示文字，退出状态为 2；
超过 8192 个子网时不询问，直接输出。

退出状态：0 成功（读取端提前关闭管道也算成功）；1 无法写出结果（如磁盘已满）；
2 用法错误或请求被拒绝。

示例：
  tavrel-plan 192.168.1 4
  tavrel-plan --saved 172.16.0 300 > Result.txt
  tavrel-plan --csv 10.0.0 4194304 | head
  tavrel-plan --subnet 3 192.168.1 6


Usage: tavrel-plan [OPTION]... ADDRESS COUNT

Divides a class A, B or C network into equal subnets. The output is, character for
character, what the result list of the Tavrel window holds after the same request.

  ADDRESS  the first three octets of the IP address, dotted, such as 172.16.0 or
           172.016.000. Each octet has one to three digits and is padded to the
           three digits the window shows (16 is 016). A fourth octet may follow,
           but only as 0.
  COUNT    read as the window reads its count field: leading blanks, a sign, and
           hexadecimal digits after $, x or 0x are allowed; a text that is no
           integer counts as 0 (and is refused). At most 7 characters, the length
           of the window's count field; a longer text is refused as a usage error,
           never cut short. A COUNT that begins with - (such as -3) needs no --,
           unless a letter follows the - (such as -x5).

Options:
  --saved         the bytes that saving the result list from the window writes:
                  GBK, each line ended by CR LF
  --csv           one CSV row per subnet: number, network, first host, last host,
                  broadcast address
  --json          JSON: the request, class, network, mask, bit counts and subnet
                  counts, and one record per subnet
  --subnet K      subnet K's mask, subnet address and broadcast address, dotted and
                  as binary octets, as the window's subnet details show subnet K
  -h, --help      show this help
  -V, --version   show the version
  --              no argument after this is an option

By default the result list's text is written in UTF-8 with LF line ends. CSV and
JSON give every address in plain dotted decimal. A request the window refuses
prints the window's message on standard error and exits with status 2; above
8192 subnets there is no question, the listing is written.

Exit status: 0 done (also when the reader closes the pipe early); 1 the output
could not be written (a full disk, for instance); 2 a usage error or a refused
request.

Examples:
  tavrel-plan 192.168.1 4
  tavrel-plan --saved 172.16.0 300 > Result.txt
  tavrel-plan --csv 10.0.0 4194304 | head
  tavrel-plan --subnet 3 192.168.1 6
)");
}

} // namespace cli::texts

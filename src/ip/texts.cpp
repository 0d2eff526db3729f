#include "ip/texts.h"

#include "ip/addresstext.h"

namespace ip::texts {

Wording blockTextProblem(const BlockTextRefusal& refusal) {
    const bool ipv4 = refusal.family == AddressFamily::V4;
    switch (refusal.problem) {
    case BlockTextProblem::Empty:
        break;
    case BlockTextProblem::NoPrefixLength:
        return {QStringLiteral(
                    "地址块要写出前缀长度：在地址后面加「/」和前缀长度，例如 192.168.1.0/24。"),
                QStringLiteral("地址块应写成 地址/前缀长度，如 192.168.1.0/24"),
                QStringLiteral("a BLOCK is ADDRESS/PREFIX, such as 192.168.1.0/24")};
    case BlockTextProblem::BadPrefixLength:
        return {QStringLiteral("「/」后面应是前缀长度，即一个整数，例如 /24。"),
                QStringLiteral("/ 之后应为十进制的前缀长度"),
                QStringLiteral("a prefix length in decimal digits must follow /")};
    case BlockTextProblem::PrefixTooLong:
        if (ipv4) {
            return {QStringLiteral("IPv4 地址只有 32 位，前缀长度最大是 32。"),
                    QStringLiteral("IPv4 的前缀长度最长为 32"),
                    QStringLiteral("an IPv4 prefix length is at most 32")};
        }
        return {QStringLiteral("IPv6 地址只有 128 位，前缀长度最大是 128。"),
                QStringLiteral("IPv6 的前缀长度最长为 128"),
                QStringLiteral("an IPv6 prefix length is at most 128")};
    case BlockTextProblem::BadIpv4:
        return {QStringLiteral("IPv4 地址应是用「.」隔开的四个十进制数，例如 192.168.1.0。"),
                QStringLiteral("IPv4 地址应为以点分隔的四段十进制数，如 192.168.1.0"),
                QStringLiteral("an IPv4 address is four dotted decimal octets, such as "
                               "192.168.1.0")};
    case BlockTextProblem::OctetTooLarge:
        return {QStringLiteral("IPv4 地址的每一段都应在 0 到 255 之间。"),
                QStringLiteral("IPv4 地址的每段应在 0 到 255 之间"),
                QStringLiteral("an IPv4 octet lies from 0 to 255")};
    case BlockTextProblem::OctetLeadingZero:
        return {
            QStringLiteral("IPv4 地址的一段不能以 0 开头（例如 010）：有的程序把它当作八进制数。"
                           "请去掉前面的 0，例如写成 10。"),
            QStringLiteral("IPv4 地址的段不能以 0 开头（010 有的程序读作八进制，有的读作十进制）"),
            QStringLiteral("an IPv4 octet cannot begin with 0 (some programs read 010 as "
                           "octal, others as decimal)")};
    case BlockTextProblem::BadGroup:
        return {QStringLiteral("IPv6 地址的每一组应是 1 到 4 位十六进制数字（0 到 9、a 到 f），"
                               "组与组之间用「:」隔开。"),
                QStringLiteral("IPv6 地址的每组应为 1 到 4 位十六进制数字"),
                QStringLiteral("an IPv6 group has one to four hexadecimal digits")};
    case BlockTextProblem::WrongGroupCount:
        return {QStringLiteral("IPv6 地址应有 8 组；连续几组全为 0 时可以用「::」代替它们。"),
                QStringLiteral("IPv6 地址应有 8 组，用 :: 时少于 8 组"),
                QStringLiteral("an IPv6 address has eight groups, fewer with '::'")};
    case BlockTextProblem::SecondDoubleColon:
        return {QStringLiteral("IPv6 地址中「::」只能出现一次，否则看不出它代替了几组 0。"),
                QStringLiteral("IPv6 地址中 :: 只能出现一次"),
                QStringLiteral("'::' may appear only once in an IPv6 address")};
    case BlockTextProblem::Ipv4NotLast:
        return {QStringLiteral("IPv6 地址中用「.」写的 IPv4 部分只能放在最后。"),
                QStringLiteral("IPv6 地址中点分的 IPv4 部分只能在最后"),
                QStringLiteral("a dotted IPv4 part may only end an IPv6 address")};
    }
    return {QStringLiteral("请输入要规划的地址块，例如 192.168.1.0/24 或 2001:db8::/48。"),
            QStringLiteral("缺少地址块，如 192.168.1.0/24 或 2001:db8::/48"),
            QStringLiteral("the BLOCK is empty; write it as 192.168.1.0/24 or 2001:db8::/48")};
}

Wording countTextProblem(CountTextProblem problem, const QString& option) {
    switch (problem) {
    case CountTextProblem::Negative:
        return {QStringLiteral("数值不能是负数。"), QStringLiteral("%1 不能是负数").arg(option),
                QStringLiteral("%1 cannot be negative").arg(option)};
    case CountTextProblem::TooLarge:
        return {QStringLiteral("这个数太大了：任何地址块都没有这么多地址。"),
                QStringLiteral("%1 太大，最多为 2 的 128 次方").arg(option),
                QStringLiteral("%1 is too large, at most 2^128").arg(option)};
    case CountTextProblem::Empty:
    case CountTextProblem::NotDecimal:
        break;
    }
    return {QStringLiteral("数值应是一个十进制整数，例如 4，不能带小数点、字母或空格。"),
            QStringLiteral("%1 应为十进制整数").arg(option),
            QStringLiteral("%1 takes a decimal integer").arg(option)};
}

Wording prefixLengthNotNumber(const QString& option) {
    return {QStringLiteral("前缀长度应是一个整数，例如 26 或 /26。"),
            QStringLiteral("%1 应为前缀长度，如 64 或 /64").arg(option),
            QStringLiteral("%1 takes a prefix length such as 64 or /64").arg(option)};
}

Wording hostPartSet(const QString& given, const Block& planned) {
    const QString network = blockText(planned);
    return {QStringLiteral("%1 的主机位不全为 0，已按它所在的网络 %2 规划").arg(given, network),
            QStringLiteral("%1 的主机部分不为 0，划分的是它所在的网络 %2").arg(given, network),
            QStringLiteral("%1 has host bits set; its network %2 is planned").arg(given, network)};
}

} // namespace ip::texts

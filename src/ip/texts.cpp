/*
 * Turns the reasons for refusing input, and the notices about how input was understood, into pairs
 * of a Chinese sentence and an English line. The functions keep no state: each picks its pair from
 * a problem code or from the query, and some fill in an option name, the text given or a network.
 * Refusals of address text that stem from the shared address and prefix syntax are passed on to
 * the wording for block text, so those sentences exist once. In the switches, some cases break out
 * to the return at the end, which also gives a result for a value that matches no case.
 */
#include "ip/texts.h"

#include "ip/addresstext.h"
#include "ip/ipv4class.h"

namespace ip::texts {

// refusal.position is not used for the wording, and the family matters for one case only. The
// switch has no default label, so a compiler that checks switches over enums can report an
// enumerator that was left out.
Wording blockTextProblem(const BlockTextRefusal& refusal) {
    const bool ipv4 = refusal.family == AddressFamily::V4;
    switch (refusal.problem) {
    // Worded by the return after the switch, so that every path through the function yields a
    // text.
    case BlockTextProblem::Empty:
        break;
    case BlockTextProblem::NoPrefixLength:
        return {QStringLiteral(
                    "地址块要写出前缀长度：在地址后面加「/」和前缀长度，例如 192.168.1.0/24。"),
                QStringLiteral("a BLOCK is ADDRESS/PREFIX, such as 192.168.1.0/24")};
    case BlockTextProblem::BadPrefixLength:
        return {QStringLiteral("「/」后面应是前缀长度，即一个整数，例如 /24。"),
                QStringLiteral("a prefix length in decimal digits must follow /")};
    // The limit depends on the family: /33 is too long for IPv4 but a valid IPv6 prefix length.
    case BlockTextProblem::PrefixTooLong:
        if (ipv4) {
            return {QStringLiteral("IPv4 地址只有 32 位，前缀长度最大是 32。"),
                    QStringLiteral("an IPv4 prefix length is at most 32")};
        }
        return {QStringLiteral("IPv6 地址只有 128 位，前缀长度最大是 128。"),
                QStringLiteral("an IPv6 prefix length is at most 128")};
    case BlockTextProblem::BadIpv4:
        return {QStringLiteral("IPv4 地址应是用「.」隔开的四个十进制数，例如 192.168.1.0。"),
                QStringLiteral("an IPv4 address is four dotted decimal octets, such as "
                               "192.168.1.0")};
    case BlockTextProblem::OctetTooLarge:
        return {QStringLiteral("IPv4 地址的每一段都应在 0 到 255 之间。"),
                QStringLiteral("an IPv4 octet lies from 0 to 255")};
    // Read as octal, 010 is 8; read as decimal it is 10. The text therefore asks for the zero to
    // be dropped instead of choosing a reading.
    case BlockTextProblem::OctetLeadingZero:
        return {
            QStringLiteral("IPv4 地址的一段不能以 0 开头（例如 010）：有的程序把它当作八进制数。"
                           "请去掉前面的 0，例如写成 10。"),
            QStringLiteral("an IPv4 octet cannot begin with 0 (some programs read 010 as "
                           "octal, others as decimal)")};
    case BlockTextProblem::BadGroup:
        return {QStringLiteral("IPv6 地址的每一组应是 1 到 4 位十六进制数字（0 到 9、a 到 f），"
                               "组与组之间用「:」隔开。"),
                QStringLiteral("an IPv6 group has one to four hexadecimal digits")};
    // In 2001:db8::1 three groups are written and "::" stands for the other five.
    case BlockTextProblem::WrongGroupCount:
        return {QStringLiteral("IPv6 地址应有 8 组；连续几组全为 0 时可以用「::」代替它们。"),
                QStringLiteral("an IPv6 address has eight groups, fewer with '::'")};
    // In 1::2::3 five zero groups would have to be shared between two gaps, as 1 and 4 or as 2 and
    // 3, say, with nothing to tell which.
    case BlockTextProblem::SecondDoubleColon:
        return {QStringLiteral("IPv6 地址中「::」只能出现一次，否则看不出它代替了几组 0。"),
                QStringLiteral("'::' may appear only once in an IPv6 address")};
    case BlockTextProblem::Ipv4NotLast:
        return {QStringLiteral("IPv6 地址中用「.」写的 IPv4 部分只能放在最后。"),
                QStringLiteral("a dotted IPv4 part may only end an IPv6 address")};
    }
    return {QStringLiteral("请输入要规划的地址块，例如 192.168.1.0/24 或 2001:db8::/48。"),
            QStringLiteral("the BLOCK is empty; write it as 192.168.1.0/24 or 2001:db8::/48")};
}

// Only the English line names the option; the Chinese sentence has no place for it and must make
// sense without it.
Wording countTextProblem(CountTextProblem problem, const QString& option) {
    switch (problem) {
    case CountTextProblem::Negative:
        return {QStringLiteral("数值不能是负数。"),
                QStringLiteral("%1 cannot be negative").arg(option)};
    // 2^128 is the number of addresses in ::/0, the largest block there is.
    case CountTextProblem::TooLarge:
        return {QStringLiteral("这个数太大了：任何地址块都没有这么多地址。"),
                QStringLiteral("%1 is too large, at most 2^128").arg(option)};
    // An empty text and one that is not a decimal number get the same advice, given after the
    // switch.
    case CountTextProblem::Empty:
    case CountTextProblem::NotDecimal:
        break;
    }
    return {QStringLiteral("数值应是一个十进制整数，例如 4，不能带小数点、字母或空格。"),
            QStringLiteral("%1 takes a decimal integer").arg(option)};
}

Wording prefixLengthNotNumber(const QString& option) {
    return {QStringLiteral("前缀长度应是一个整数，例如 26 或 /26。"),
            QStringLiteral("%1 takes a prefix length such as 64 or /64").arg(option)};
}

// given is the user's own text and may contain a '%'. arg(given, network) fills both places in one
// pass, so a "%2" inside given is not taken for a place to fill, as it would be with two chained
// arg calls.
Wording hostPartSet(const QString& given, const Block& planned) {
    const QString network = blockText(planned);
    return {QStringLiteral("%1 的主机位不全为 0，已按它所在的网络 %2 规划").arg(given, network),
            QStringLiteral("%1 has host bits set; its network %2 is planned").arg(given, network)};
}

namespace {

// A reason in its Chinese sentence and the English line of tavrel-plan's usage errors.
Wording sentence(const QString& chinese, const QString& english) {
    // Both parameters are QStrings, so swapped arguments would still compile: the Chinese text
    // comes first, as in the pairs returned without this helper.
    return {chinese, english};
}

} // namespace

// Covers both the syntax of a single address and what is added around it: masks, ranges and
// surplus text.
Wording addressTextProblem(const AddressTextRefusal& refusal) {
    switch (refusal.problem) {
    case AddressTextProblem::Text:
        // Position and family go along, so that a prefix length that is too long is still
        // explained with the limit of its own family. Empty is kept back because the block wording
        // would ask for a block to plan, while here an address is missing.
        if (refusal.textProblem != BlockTextProblem::Empty)
            return blockTextProblem({refusal.textProblem, refusal.position, refusal.family});
        return sentence(
            QStringLiteral("缺少地址：请写出一个地址，例如 192.168.1.77、192.168.1.77/26 或 "
                           "2001:db8::1/64。"),
            QStringLiteral("the address is missing; write one such as 192.168.1.77/26 or "
                           "2001:db8::1/64"));
    case AddressTextProblem::MaskNotContiguous:
        return sentence(QStringLiteral("子网掩码中的 1 必须连续排在前面、0 连续排在后面，例如 "
                                       "255.255.255.192；像 255.0.255.0 这样 1 和 0 交错的掩码"
                                       "不能用。"),
                        QStringLiteral("a mask's 1 bits must all come before its 0 bits, as in "
                                       "255.255.255.192"));
    case AddressTextProblem::MaskNotDotted:
        return sentence(
            QStringLiteral("子网掩码应写成用「.」隔开的四个十进制数，例如 255.255.255.192。"),
            QStringLiteral("a mask is four dotted decimal octets, such as 255.255.255.192"));
    case AddressTextProblem::MaskWithIpv6:
        return sentence(QStringLiteral("IPv6 地址不用子网掩码：请在地址后面写「/」和前缀长度，"
                                       "例如 2001:db8::1/64。"),
                        QStringLiteral("an IPv6 address takes a prefix length such as /64, not "
                                       "a mask"));
    case AddressTextProblem::ExtraText:
        return sentence(QStringLiteral("地址和它的前缀长度或子网掩码后面还有别的内容：一次只能"
                                       "查询一个地址，请删去多余的部分。"),
                        QStringLiteral("more follows the address and its prefix length or mask; "
                                       "ask about one address at a time"));
    case AddressTextProblem::RangeWithoutFirst:
        return sentence(QStringLiteral("「-」前面缺少范围的起始地址：范围应写成 起始地址-结束"
                                       "地址，例如 10.0.0.1-10.0.0.9。"),
                        QStringLiteral("a range needs its first address before '-', as in "
                                       "10.0.0.1-10.0.0.9"));
    case AddressTextProblem::RangeWithoutLast:
        return sentence(QStringLiteral("「-」后面缺少范围的结束地址：范围应写成 起始地址-结束"
                                       "地址，例如 10.0.0.1-10.0.0.9。"),
                        QStringLiteral("a range needs its last address after '-', as in "
                                       "10.0.0.1-10.0.0.9"));
    case AddressTextProblem::RangeEndNotAddress:
        return sentence(QStringLiteral("范围的两端应是单个地址，不能带「/」和前缀长度，例如 "
                                       "10.0.0.0-10.0.1.255。"),
                        QStringLiteral("the ends of a range are addresses without a prefix "
                                       "length, as in 10.0.0.0-10.0.1.255"));
    case AddressTextProblem::RangeBackwards:
        return sentence(QStringLiteral("范围的起始地址比结束地址大：请把较小的地址写在「-」前面。"),
                        QStringLiteral("a range's first address lies after its last; put the "
                                       "lower one before '-'"));
    // Worded by the return after the switch, which thereby also serves a value without a case.
    case AddressTextProblem::RangeMixesFamilies:
        break;
    }
    return sentence(QStringLiteral("范围的两端应同为 IPv4 地址，或同为 IPv6 地址。"),
                    QStringLiteral("both ends of a range must be IPv4 addresses, or both IPv6"));
}

// Any problem other than MixedFamilies is worded as a lack of addresses, so a new enumerator needs
// a branch of its own here.
Wording supernetProblem(SupernetProblem problem) {
    if (problem == SupernetProblem::MixedFamilies) {
        return sentence(QStringLiteral("IPv4 地址和 IPv6 地址不能合成一个超网：请把两类地址分开"
                                       "计算。"),
                        QStringLiteral("no block holds both IPv4 and IPv6 addresses; ask for "
                                       "each family apart"));
    }
    return sentence(QStringLiteral("没有任何地址：求超网至少需要一个地址、地址块或范围。"),
                    QStringLiteral("there are no addresses; a supernet needs at least one "
                                   "address, block or range"));
}

Wording itemHostPartSet(const QString& given, const Block& taken) {
    const QString network = blockText(taken);
    return sentence(
        QStringLiteral("%1 的主机位不全为 0，按它所在的网络 %2 计算。").arg(given, network),
        QStringLiteral("%1 has host bits set; its network %2 is taken").arg(given, network));
}

// Chooses among three notices: an IPv6 address taken alone, an IPv4 address widened to the network
// of its class, and an IPv4 address taken alone. It does not check that the prefix length was
// really left out; that is for the caller to know.
Wording networkNotGiven(const AddressQuery& query) {
    const QString network = blockText(query.network);
    // Has to come before the class is looked up, since address classes exist for IPv4 only.
    if (query.address.family() == AddressFamily::V6) {
        return sentence(
            QStringLiteral("没有给出前缀长度，按单个地址 %1 计算。").arg(network),
            QStringLiteral("no prefix length given: the address alone, %1, is taken").arg(network));
    }
    const QChar letter = QLatin1Char(classLetter(ipv4ClassOf(query.address)));
    if (query.origin == PrefixOrigin::ClassNetwork) {
        return sentence(QStringLiteral("没有给出前缀长度或子网掩码，按 %1 类地址的网络 %2 计算。")
                            .arg(letter)
                            .arg(network),
                        QStringLiteral("no prefix length or mask given: the class %1 network %2 "
                                       "is taken")
                            .arg(letter)
                            .arg(network));
    }
    // Reached for every other origin. The sentence says that the class has no network, which is so
    // for classes D and E, so an origin with another meaning would need its own text.
    return sentence(QStringLiteral("没有给出前缀长度或子网掩码；%1 类地址没有网络，按单个地址 %2 "
                                   "计算。")
                        .arg(letter)
                        .arg(network),
                    QStringLiteral("no prefix length or mask given; a class %1 address has no "
                                   "network, so the address alone, %2, is taken")
                        .arg(letter)
                        .arg(network));
}

} // namespace ip::texts

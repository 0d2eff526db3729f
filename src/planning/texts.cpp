/*
 * Turns plan columns, unreadable host counts and refused plans into words by filling numbered
 * templates. Each problem is picked by a switch over its enum and comes back as a pair, the
 * Chinese sentence first and the English one second. The switches have no default: at least one
 * enumerator breaks out to a return after the switch, so every path yields a text. planRefusal
 * hands an over-long prefix to prefixTooLong, which can also be called alone.
 */
#include "planning/texts.h"

#include "ip/addresstext.h"

namespace planning::texts {

// Without a default, a compiler can warn when a column is added to the enum and gets no title
// here; at run time such a column would take the title of Hosts.
QString columnTitle(RowColumn column) {
    switch (column) {
    case RowColumn::Number:
        return QStringLiteral("序号");
    case RowColumn::Name:
        return QStringLiteral("名称");
    case RowColumn::Needed:
        return QStringLiteral("需求");
    case RowColumn::Network:
        return QStringLiteral("网络地址");
    case RowColumn::Prefix:
        return QStringLiteral("前缀");
    case RowColumn::Mask:
        return QStringLiteral("子网掩码");
    case RowColumn::FirstHost:
        return QStringLiteral("第一个主机");
    case RowColumn::LastHost:
        return QStringLiteral("最后一个主机");
    case RowColumn::Broadcast:
        return QStringLiteral("广播地址");
    case RowColumn::Hosts:
        break;
    }
    return QStringLiteral("可用主机数");
}

// Both texts go in with one arg() call, which fills all places in a single pass: "5" and "3" give
// 要求 5 个，多出 3 个.
QString moreThanAsked(const QString& asked, const QString& more) {
    return QStringLiteral("要求 %1 个，多出 %2 个").arg(asked, more);
}

// The English titles are all in lower case, so whether "Name" matches depends on how the caller
// compares.
QStringList needColumnTitles() {
    return {QStringLiteral("名称"),     QStringLiteral("名字"),       QStringLiteral("主机数"),
            QStringLiteral("主机"),     QStringLiteral("主机数量"),   QStringLiteral("需求"),
            QStringLiteral("需要主机"), QStringLiteral("需要主机数"), QStringLiteral("可用主机数"),
            QStringLiteral("人数"),     QStringLiteral("数量"),       QStringLiteral("部门"),
            QStringLiteral("备注"),     QStringLiteral("name"),       QStringLiteral("names"),
            QStringLiteral("host"),     QStringLiteral("hosts"),      QStringLiteral("host count"),
            QStringLiteral("needed"),   QStringLiteral("need"),       QStringLiteral("needs"),
            QStringLiteral("count"),    QStringLiteral("size")};
}

// The typed texts are put in by one arg() call with several arguments, never by a chain: a need
// typed as "%1" then stays as it is instead of being taken for a place to fill.
ip::Wording needHostsProblem(ip::CountTextProblem problem, qsizetype number, const QString& hosts,
                             const QString& need) {
    const QString n = QString::number(number);
    switch (problem) {
    case ip::CountTextProblem::Empty:
        return {QStringLiteral("第 %1 项需求没有填写主机数。").arg(n),
                QStringLiteral("need %1 ('%2') has no host count").arg(n, need)};
    case ip::CountTextProblem::TooLarge:
        return {QStringLiteral("第 %1 项需求的主机数太大了：任何地址块都没有这么多地址。").arg(n),
                QStringLiteral("need %1 ('%2'): the host count is too large, at most 2^128")
                    .arg(n, need)};
    case ip::CountTextProblem::Negative:
    case ip::CountTextProblem::NotDecimal:
        break;
    }
    // Negative and NotDecimal share this Chinese sentence, which quotes the count as typed; only
    // their English sentences differ.
    const QString sentence =
        QStringLiteral("第 %1 项需求的主机数「%2」不是一个十进制整数。").arg(n, hosts);
    if (problem == ip::CountTextProblem::Negative) {
        return {sentence,
                QStringLiteral("need %1 ('%2'): the host count cannot be negative").arg(n, need)};
    }
    return {
        sentence,
        QStringLiteral("need %1 ('%2'): the host count must be a decimal integer").arg(n, need)};
}

// Each chained arg() fills the lowest-numbered place left, so the prefix must come before the
// bits: "33" and 32 read as /33 and 32 位.
ip::Wording prefixTooLong(const QString& prefix, int addressBits) {
    return {QStringLiteral("子网前缀 /%1 太长：地址只有 %2 位。").arg(prefix).arg(addressBits),
            QStringLiteral("the prefix /%1 is longer than the %2-bit address")
                .arg(prefix)
                .arg(addressBits)};
}

// What `asked` and `limit` count depends on the problem: subnets, hosts or addresses. The prefix
// fields are read only by the two prefix problems, and `needNumber` and `needName` only by
// NeedWithoutHosts.
ip::Wording planRefusal(const PlanRefusal& refusal, const ip::Block& block, qsizetype needNumber,
                        const QString& needName) {
    const QString blockText = ip::blockText(block);
    const QString asked = ip::countText(refusal.asked);
    const QString limit = ip::countText(refusal.limit);
    const int prefixAsked = refusal.prefixAsked.bits();
    const int prefixLimit = refusal.prefixLimit.bits();
    switch (refusal.problem) {
    // Here prefixLimit is the address's length in bits; in the next case it is the block's own
    // prefix.
    case PlanProblem::PrefixTooLong:
        return prefixTooLong(QString::number(prefixAsked), prefixLimit);
    case PlanProblem::PrefixShorterThanBlock:
        // %2 stands twice in the Chinese sentence and one arg() fills both: for a /20 asked of a
        // /24 block, 24 is the block's prefix and also the lower end of the range offered.
        return {
            QStringLiteral("子网前缀 /%1 比地址块的前缀 /%2 还短：子网不能比要划分的地址块还大。"
                           "请输入 %2 到 %3 之间的前缀长度。")
                .arg(prefixAsked)
                .arg(prefixLimit)
                .arg(block.width()),
            QStringLiteral("the prefix /%1 is shorter than the block %2's own")
                .arg(prefixAsked)
                .arg(blockText)};
    case PlanProblem::NoSubnets:
        break;
    case PlanProblem::TooManySubnets:
        // The places are numbered by argument and not by where they stand: with 300 asked and a
        // limit of 256, the Chinese sentence names 256 first. The English one numbers its places
        // anew, the block being %1.
        return {QStringLiteral("这个地址块最多只能划分出 %2 个子网，划分不出 %1 个。")
                    .arg(asked, limit),
                QStringLiteral("the block %1 divides into at most %2 subnets, not %3")
                    .arg(blockText, limit, asked)};
    case PlanProblem::NoHosts:
        return {QStringLiteral("每个子网的主机数至少是 1。"),
                QStringLiteral("--hosts must be above 0")};
    case PlanProblem::TooManyHosts: {
        // Only an IPv4 block longer than /30 holds no subnet split by hosts; it has subnets by
        // prefix all the same.
        if (refusal.limit.isZero()) {
            // Tested ahead of the general sentence, which would only say that the block holds at
            // most 0 hosts and not that a split by prefix still works.
            const QString sentence =
                QStringLiteral("按主机数划分 IPv4 地址块时，子网最长是 /30，而这个地址块是 /%1，"
                               "划分不出这样的子网；请改按前缀长度划分。")
                    .arg(block.prefix().bits());
            return {sentence,
                    QStringLiteral("host-based splits of IPv4 stop at /30, and the block %1 is "
                                   "longer: divide it with --prefix")
                        .arg(blockText)};
        }
        const QString sentence =
            QStringLiteral("这个地址块整个作为一个子网也只能容纳 %2 台主机，容纳不下 %1 台。")
                .arg(asked, limit);
        return {sentence,
                QStringLiteral("a subnet of the block %1 holds at most %2 usable hosts, not %3")
                    .arg(blockText, limit, asked)};
    }
    case PlanProblem::NoNeeds:
        return {QStringLiteral("请在需求表中至少填写一项需求的主机数。"),
                QStringLiteral("--needs lists no needs")};
    case PlanProblem::NeedWithoutHosts: {
        const QString n = QString::number(needNumber);
        const QString sentence =
            QStringLiteral("第 %1 项需求的主机数是 0：每项需求至少要有 1 台主机。").arg(n);
        // An unnamed need gets a sentence of its own, as the other would show empty brackets.
        if (needName.isEmpty()) {
            return {sentence, QStringLiteral("need %1 asks for 0 hosts").arg(n)};
        }
        return {sentence, QStringLiteral("need %1 (%2) asks for 0 hosts").arg(n, needName)};
    }
    // `asked` is the sum of the addresses the allocated subnets take, not of the hosts the needs
    // asked for.
    case PlanProblem::NeedsDoNotFit:
        return {
            QStringLiteral("这些需求分配到的子网一共要占 %1 个地址，而这个地址块只有 %2 个地址，"
                           "放不下。请换一个更大的地址块，或减少需求。")
                .arg(asked, limit),
            QStringLiteral("the needs take %1 addresses; the block %2 has %3")
                .arg(asked, blockText, limit)};
    }
    // Reached by NoSubnets, which breaks out of the switch.
    return {QStringLiteral("子网数量至少是 1。"), QStringLiteral("--count must be above 0")};
}

} // namespace planning::texts

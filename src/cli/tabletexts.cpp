/*
 * Builds the Chinese wording of the block table's summary, its free-block title and the labels
 * used by the subnet report. The summary is a list of lines without line ends: the block, how it
 * was divided, the subnet size if there is a single one, the subnet count, the address totals and
 * the utilisation. Optional values decide which of these appear, so the number of lines varies and
 * callers can't rely on a fixed index beyond the first.
 */
#include "cli/tabletexts.h"

#include "ip/addresstext.h"
#include "planning/texts.h"

namespace cli::texts {

QStringList summaryLines(const planning::PlanSummary& summary) {
    using ip::countText;
    QStringList lines{QStringLiteral("地址块：%1").arg(ip::blockText(summary.block.block))};
    // Stays empty when nothing was requested; the Count and Hosts lines and the note on extra
    // subnets are what use it.
    const QString requested = summary.requested ? countText(*summary.requested) : QString();
    switch (summary.mode) {
    case planning::PlanMode::Count:
        lines << QStringLiteral("划分方式：按子网数量，至少 %1 个子网").arg(requested);
        break;
    case planning::PlanMode::Hosts:
        lines << QStringLiteral("划分方式：按主机数量，每个子网至少 %1 台可用主机").arg(requested);
        break;
    case planning::PlanMode::Prefix:
        lines << QStringLiteral("划分方式：按前缀长度");
        break;
    case planning::PlanMode::Needs:
        lines << QStringLiteral("划分方式：按需求分配（VLSM）");
        break;
    }
    if (summary.subnetPrefix) {
        // The bits left below the subnet prefix give the size: /26 in an IPv4 block leaves 32 - 26
        // = 6 bits, so 64 addresses. The width comes from the block, which makes the same line
        // right for IPv6.
        const int hostBits = summary.block.block.width() - summary.subnetPrefix->bits();
        lines << QStringLiteral("子网前缀：/%1，每个子网 %2 个地址")
                     .arg(summary.subnetPrefix->bits())
                     .arg(countText(ip::Count::powerOfTwo(hostBits)));
    }
    QString subnets = QStringLiteral("子网数量：%1").arg(countText(summary.subnetCount));
    // The strict comparison also guards the subtraction below, so the difference is at least 1: 5
    // asked for and 8 listed gives 3 extra. An exact match adds no note.
    if (summary.mode == planning::PlanMode::Count && summary.requested &&
        summary.subnetCount > *summary.requested) {
        // Every subnet of the prefix is listed, more than were asked for.
        subnets += QStringLiteral("（%1）").arg(planning::texts::moreThanAsked(
            requested, countText(summary.subnetCount - *summary.requested)));
    }
    lines << subnets;
    QString addresses =
        QStringLiteral("已分配地址：%1，空闲地址：%2")
            .arg(countText(summary.allocatedAddresses), countText(summary.freeAddresses));
    if (summary.mode == planning::PlanMode::Needs)
        addresses += QStringLiteral("，%1 个空闲地址块").arg(countText(summary.freeBlockCount));
    lines << addresses;
    // Both values must be present. The utilisation is a fraction shown with one decimal, 0.756 as
    // 75.6, and the last % in the text is a literal sign because no digit follows it.
    if (summary.neededHosts && summary.utilisation) {
        lines << QStringLiteral("需要的主机：%1，利用率：%2%")
                     .arg(countText(*summary.neededHosts))
                     .arg(summary.utilisation->value() * 100, 0, 'f', 1);
    }
    return lines;
}

QString freeBlocksTitle(ip::Count count) {
    return QStringLiteral("空闲地址块（%1 个）：").arg(ip::countText(count));
}

QString subnetLabel() {
    return QStringLiteral("子网");
}

QString maskLabel() {
    return QStringLiteral("子网掩码");
}

QString subnetAddressLabel() {
    return QStringLiteral("子网地址");
}

QString broadcastLabel() {
    return QStringLiteral("广播地址");
}

} // namespace cli::texts

#pragma once

#include <QString>
#include <QStringList>

// The planner window's own texts, all in one place: captions, column titles, the summary's
// phrases and the reasons a request cannot be planned, in words a student understands.
namespace planner::texts {

inline QString windowTitle() {
    return QStringLiteral("子网规划");
}

// Captions and the controls' hints.
inline QString blockLabel() {
    return QStringLiteral("地址块(&B)");
}
inline QString blockPlaceholder() {
    return QStringLiteral("192.168.1.0/24 或 2001:db8::/48");
}
inline QString modeLabel() {
    return QStringLiteral("方式(&M)");
}
inline QString valueLabel() {
    return QStringLiteral("数值(&N)");
}
inline QString needsLabel() {
    return QStringLiteral("需求(&D)");
}
inline QString addNeed() {
    return QStringLiteral("添加(&A)");
}
inline QString removeNeeds() {
    return QStringLiteral("删除(&E)");
}
inline QString needsHint() {
    return QStringLiteral(
        "每行一项需求，像电子表格一样编辑：Delete 清除选中的格子，Ctrl+Z 撤销，"
        "Ctrl+Y 重做，Ctrl+C 复制，在最后一行按 Enter 添加一行；Insert 插入一行，"
        "Ctrl+- 删除选中的行。可以粘贴从电子表格复制的「名称<Tab>主机数」、"
        "「名称,主机数」、「名称=主机数」或只有主机数的多行文字：选中一格时从这一格"
        "起向下、向右写入，没有选中的格子时添在已填写的需求之后。");
}
// The titles a spreadsheet's needs columns may have; a first pasted line of these is left out.
inline QStringList needColumnTitles() {
    return {QStringLiteral("名称"),     QStringLiteral("名字"),       QStringLiteral("主机数"),
            QStringLiteral("主机"),     QStringLiteral("主机数量"),   QStringLiteral("需求"),
            QStringLiteral("需要主机"), QStringLiteral("需要主机数"), QStringLiteral("可用主机数"),
            QStringLiteral("人数"),     QStringLiteral("数量"),       QStringLiteral("部门"),
            QStringLiteral("备注"),     QStringLiteral("name"),       QStringLiteral("names"),
            QStringLiteral("host"),     QStringLiteral("hosts"),      QStringLiteral("host count"),
            QStringLiteral("needed"),   QStringLiteral("need"),       QStringLiteral("needs"),
            QStringLiteral("count"),    QStringLiteral("size")};
}
// The end of a text cut short, in a cell or a message.
inline QString cutShort() {
    return QStringLiteral("…");
}
// The screen reader's name of the button that empties the block field.
inline QString clearBlock() {
    return QStringLiteral("清除地址块");
}
// The screen reader's name of the sign beside a problem.
inline QString warningSign() {
    return QStringLiteral("警告");
}
inline QString plan() {
    return QStringLiteral("规划(&P)");
}
inline QString resultLabel() {
    return QStringLiteral("结果(&R)");
}
inline QString save() {
    return QStringLiteral("保存(&S)...");
}
inline QString copy() {
    return QStringLiteral("复制(&C)");
}
inline QString selectAll() {
    return QStringLiteral("全选(&A)");
}

// The ways of planning, in the order the combo box lists them.
inline QString byCount() {
    return QStringLiteral("子网数量");
}
inline QString byHosts() {
    return QStringLiteral("每子网主机数");
}
inline QString byPrefix() {
    return QStringLiteral("前缀长度");
}
inline QString byNeeds() {
    return QStringLiteral("按需求分配");
}
// What the value field asks for in each of the first three ways.
inline QString countPlaceholder() {
    return QStringLiteral("至少要几个子网，例如 4");
}
inline QString hostsPlaceholder() {
    return QStringLiteral("每个子网至少几台主机，例如 50");
}
inline QString prefixPlaceholder() {
    return QStringLiteral("子网的前缀长度，例如 26 或 /26");
}

// The needs table.
inline QString needName() {
    return QStringLiteral("名称");
}
inline QString needHosts() {
    return QStringLiteral("主机数");
}

// The result table's column titles, in the order of tavrel-plan --csv's columns.
inline QStringList columnTitles() {
    return {QStringLiteral("序号"),       QStringLiteral("名称"),
            QStringLiteral("需求"),       QStringLiteral("网络地址"),
            QStringLiteral("前缀"),       QStringLiteral("子网掩码"),
            QStringLiteral("第一个主机"), QStringLiteral("最后一个主机"),
            QStringLiteral("广播地址"),   QStringLiteral("可用主机数")};
}
// The name the table gives the free space.
inline QString unallocated() {
    return QStringLiteral("未分配");
}

// The save dialog.
inline QString defaultCsvName() {
    return QStringLiteral("子网规划.csv");
}
inline QString csvFilter() {
    return QStringLiteral("CSV 文件 (*.csv)");
}

// The summary below the table. %1 is a block.
inline QString plannedBlock() {
    return QStringLiteral("地址块 %1");
}
// %1 the text typed, %2 the network planned.
inline QString hostPartNote() {
    return QStringLiteral("（%1 的主机位不全为 0，已按它所在的网络 %2 规划）");
}
// %1 subnets, %2 their prefix length.
inline QString splitSummary() {
    return QStringLiteral("共 %1 个子网，每个子网 /%2");
}
// %1 subnets made, %2 asked for, %3 how many more than asked, %4 their prefix length.
inline QString splitSummaryMore() {
    return QStringLiteral("共 %1 个子网（要求 %2 个，多出 %3 个），每个子网 /%4");
}
// %1 needs placed, %2 addresses allocated, %3 addresses free, %4 utilisation in percent.
inline QString allocationSummary() {
    return QStringLiteral("%1 项需求；已分配 %2 个地址，空闲 %3 个地址，利用率 %4%");
}
// %1 the rows the window lists, %2 the subnets of the plan, %3 the command that lists them.
inline QString firstRowsOnly() {
    return QStringLiteral("子网太多，窗口只列出前 %1 个；保存为 CSV 文件可以得到全部 %2 个子网，"
                          "在终端中运行 %3 也可以列出全部子网。");
}
inline QString summarySeparator() {
    return QStringLiteral("，");
}
inline QString summaryEnd() {
    return QStringLiteral("。");
}

// Why a request cannot be planned. Blocks first.
inline QString noBlock() {
    return QStringLiteral("请输入要规划的地址块，例如 192.168.1.0/24 或 2001:db8::/48。");
}
inline QString noPrefixLength() {
    return QStringLiteral(
        "地址块要写出前缀长度：在地址后面加「/」和前缀长度，例如 192.168.1.0/24。");
}
inline QString badPrefixLength() {
    return QStringLiteral("「/」后面应是前缀长度，即一个整数，例如 /24。");
}
inline QString ipv4PrefixTooLong() {
    return QStringLiteral("IPv4 地址只有 32 位，前缀长度最大是 32。");
}
inline QString ipv6PrefixTooLong() {
    return QStringLiteral("IPv6 地址只有 128 位，前缀长度最大是 128。");
}
inline QString badIpv4() {
    return QStringLiteral("IPv4 地址应是用「.」隔开的四个十进制数，例如 192.168.1.0。");
}
inline QString octetTooLarge() {
    return QStringLiteral("IPv4 地址的每一段都应在 0 到 255 之间。");
}
inline QString octetLeadingZero() {
    return QStringLiteral("IPv4 地址的一段不能以 0 开头（例如 010）：有的程序把它当作八进制数。"
                          "请去掉前面的 0，例如写成 10。");
}
inline QString badGroup() {
    return QStringLiteral("IPv6 地址的每一组应是 1 到 4 位十六进制数字（0 到 9、a 到 f），"
                          "组与组之间用「:」隔开。");
}
inline QString wrongGroupCount() {
    return QStringLiteral("IPv6 地址应有 8 组；连续几组全为 0 时可以用「::」代替它们。");
}
inline QString secondDoubleColon() {
    return QStringLiteral("IPv6 地址中「::」只能出现一次，否则看不出它代替了几组 0。");
}
inline QString ipv4NotLast() {
    return QStringLiteral("IPv6 地址中用「.」写的 IPv4 部分只能放在最后。");
}
// %1 the character, counted from 1, where the fault begins.
inline QString faultPosition() {
    return QStringLiteral("（问题在第 %1 个字符）");
}

// The value field, by way of planning.
inline QString noCount() {
    return QStringLiteral("请输入要划分的子网数量，例如 4。");
}
inline QString noHosts() {
    return QStringLiteral("请输入每个子网至少要有的主机数，例如 50。");
}
inline QString noPrefix() {
    return QStringLiteral("请输入子网的前缀长度，例如 26。");
}
inline QString negativeValue() {
    return QStringLiteral("数值不能是负数。");
}
inline QString valueNotDecimal() {
    return QStringLiteral("数值应是一个十进制整数，例如 4，不能带小数点、字母或空格。");
}
inline QString valueTooLarge() {
    return QStringLiteral("这个数太大了：任何地址块都没有这么多地址。");
}
inline QString badPrefix() {
    return QStringLiteral("前缀长度应是一个整数，例如 26 或 /26。");
}

// The plan's own refusals. %1 the prefix asked for, %2 the limit.
inline QString subnetPrefixTooLong() {
    return QStringLiteral("子网前缀 /%1 太长：地址只有 %2 位。");
}
inline QString subnetPrefixShorterThanBlock() {
    return QStringLiteral("子网前缀 /%1 比地址块的前缀 /%2 还短：子网不能比要划分的地址块还大。"
                          "请输入 %2 到 %3 之间的前缀长度。");
}
inline QString noSubnets() {
    return QStringLiteral("子网数量至少是 1。");
}
// %1 asked, %2 the most.
inline QString tooManySubnets() {
    return QStringLiteral("这个地址块最多只能划分出 %2 个子网，划分不出 %1 个。");
}
inline QString noHostsPerSubnet() {
    return QStringLiteral("每个子网的主机数至少是 1。");
}
// %1 asked, %2 the most a subnet of the block holds.
inline QString tooManyHosts() {
    return QStringLiteral("这个地址块整个作为一个子网也只能容纳 %2 台主机，容纳不下 %1 台。");
}
inline QString blockHoldsNoHosts() {
    return QStringLiteral("这个地址块太小：它没有网络地址和广播地址之外的主机地址，"
                          "划分不出能容纳主机的子网。");
}
inline QString noNeeds() {
    return QStringLiteral("请在需求表中至少填写一项需求的主机数。");
}
// %1 the need's row, counted from 1.
inline QString needWithoutHosts() {
    return QStringLiteral("第 %1 项需求的主机数是 0：每项需求至少要有 1 台主机。");
}
// %1 the addresses the needs take, %2 the addresses of the block.
inline QString needsDoNotFit() {
    return QStringLiteral("这些需求分配到的子网一共要占 %1 个地址，而这个地址块只有 %2 个地址，"
                          "放不下。请换一个更大的地址块，或减少需求。");
}
// %1 the need's row, counted from 1.
inline QString needHostsMissing() {
    return QStringLiteral("第 %1 项需求没有填写主机数。");
}
// %1 the need's row, %2 what was typed.
inline QString needHostsNotDecimal() {
    return QStringLiteral("第 %1 项需求的主机数「%2」不是一个十进制整数。");
}
inline QString needHostsTooLarge() {
    return QStringLiteral("第 %1 项需求的主机数太大了：任何地址块都没有这么多地址。");
}
inline QString cannotPlan() {
    return QStringLiteral("无法规划：");
}

// Saving. %1 the file, %2 the system's reason.
inline QString cannotCreateFile() {
    return QStringLiteral("无法保存：不能创建文件 %1（%2）。");
}
inline QString writeFailed() {
    return QStringLiteral("无法保存：写入文件 %1 时出错，文件没有写完整。");
}
inline QString writeFailedOldKept() {
    return QStringLiteral("无法保存：写入文件 %1 时出错，文件保持原来的内容。");
}
// A write that failed and left the chosen name as it was; the sentence after says how.
inline QString writeFailedUnchanged() {
    return QStringLiteral("无法保存：写入文件 %1 时出错。");
}
inline QString diskFull() {
    return QStringLiteral("无法保存：磁盘已满，写不下文件 %1。");
}
// %1 the CSV file's size, %2 the room on the disk (see bytes).
inline QString noRoom() {
    return QStringLiteral("无法保存：CSV 文件有 %1，而磁盘上只剩 %2，没有写入任何内容。");
}
// What a failed save left. %1 the file.
inline QString oldFileKept() {
    return QStringLiteral("文件 %1 保持原来的内容。");
}
inline QString noFileMade() {
    return QStringLiteral("没有创建文件 %1。");
}
inline QString fileIncomplete() {
    return QStringLiteral("文件 %1 没有写完整。");
}
inline QString pipeUnread() {
    return QStringLiteral("无法保存：没有程序在读取管道 %1，写入的内容没有去处。");
}
inline QString saved() {
    return QStringLiteral("已保存到 %1。");
}

// A size in bytes: %1 the bytes grouped by thousands.
inline QString bytes() {
    return QStringLiteral("%1 字节");
}
// %1 the bytes, %2 the same in larger units (1.5 GiB).
inline QString bytesAbout() {
    return QStringLiteral("%1（约 %2）");
}

// Copying. %1 the size of the text (see bytes).
inline QString copyTooLarge() {
    return QStringLiteral("无法复制：选中的行写成文字有 %1，超过了剪贴板能容纳的 1 GiB。"
                          "请用「保存」把整个规划存为 CSV 文件。");
}

// A plan that no longer matches the fields.
inline QString planOutOfDate() {
    return QStringLiteral("地址块、方式、数值或需求已经改动，结果还是改动以前的规划。"
                          "请按「规划」按改动后的内容重新规划。");
}
inline QString outOfDateNotCopied() {
    return QStringLiteral("结果已过期，没有复制：请先按「规划」重新规划。");
}
inline QString outOfDateNotSaved() {
    return QStringLiteral("结果已过期，没有保存：请先按「规划」重新规划。");
}
// The result table's description for screen readers while it is out of date.
inline QString resultOutOfDate() {
    return QStringLiteral("已过期");
}

} // namespace planner::texts

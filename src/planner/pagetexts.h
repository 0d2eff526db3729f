#pragma once

#include <QString>
#include <QStringList>

// The texts of the 子网规划 window's pages and of its 地址 and 汇总 pages, in one place. The
// reasons an address or an item cannot be read come from their one home (ip/texts.h); these
// pages add only where the fault is.
namespace planner::texts {

// The pages, by their tabs.
inline QString splitPage() {
    return QStringLiteral("划分(&L)");
}
inline QString addressPage() {
    return QStringLiteral("地址(&I)");
}
inline QString setsPage() {
    return QStringLiteral("汇总(&U)");
}

// The 地址 page.
inline QString addressLabel() {
    return QStringLiteral("地址(&A)");
}
inline QString addressPlaceholder() {
    return QStringLiteral("例如 192.168.1.77/26、192.168.1.77 255.255.255.192 或 2001:db8::1/64");
}
inline QString detailsLabel() {
    return QStringLiteral("详细信息(&D)");
}
inline QString detailItem() {
    return QStringLiteral("项目");
}
inline QString detailValue() {
    return QStringLiteral("值");
}
// A refused address: the reason, then where in the field (%1 a character, from 1).
inline QString cannotReadAddress() {
    return QStringLiteral("无法识别这个地址：");
}
inline QString addressFaultAt() {
    return QStringLiteral("（第 %1 个字符处）");
}
inline QString addressFaultAtEnd() {
    return QStringLiteral("（在末尾）");
}

// The 汇总 page.
inline QString addressListLabel() {
    return QStringLiteral("地址列表(&T)");
}
inline QString addressListHint() {
    return QStringLiteral("每行或用空格、逗号隔开一项：地址（10.1.2.3）、地址块（10.0.0.0/8）或范围"
                          "（10.0.0.1-10.0.0.9）；# 之后到行尾是注释。IPv4 与 IPv6 可以混在一起。");
}
inline QString operationLabel() {
    return QStringLiteral("操作(&O)");
}
// The operations, in the order of the box.
inline QStringList operations() {
    return {QStringLiteral("汇总"), QStringLiteral("合并为范围"), QStringLiteral("超网"),
            QStringLiteral("排除"), QStringLiteral("重叠检查")};
}
inline QString excludedBlockLabel() {
    return QStringLiteral("地址块(&B)");
}
inline QString excludedBlockPlaceholder() {
    return QStringLiteral("从中排除列表各项的地址块，例如 10.0.0.0/8");
}
inline QString compute() {
    return QStringLiteral("计算(&C)");
}
inline QString setResultLabel() {
    return QStringLiteral("结果(&R)");
}
inline QString computing() {
    return QStringLiteral("正在计算…");
}
inline QString defaultListName() {
    return QStringLiteral("地址汇总.txt");
}
inline QString textFilter() {
    return QStringLiteral("文本文件 (*.txt)");
}
// What a result holds (%1 the count of lines).
inline QString resultLines() {
    return QStringLiteral("结果共 %1 行。");
}
inline QString noOverlaps() {
    return QStringLiteral("没有重叠的项。");
}
inline QString emptyResult() {
    return QStringLiteral("结果为空：没有剩下任何地址。");
}
// %1 the addresses of the supernet its items do not cover.
inline QString supernetUncovered() {
    return QStringLiteral("超网中有 %1 个地址不在列表里。");
}
// %1 the rows the list shows, %2 all of them.
inline QString firstLinesOnly() {
    return QStringLiteral("结果太多，列表只显示前 %1 行；保存可以得到全部 %2 行。");
}
// An item refused: %1 its line, %2 the character in it (both from 1), %3 the item, then the
// reason.
inline QString badItem() {
    return QStringLiteral("第 %1 行第 %2 个字符处的 %3 无法识别：");
}
inline QString badItemAtEnd() {
    return QStringLiteral("第 %1 行的 %2 不完整：");
}
inline QString badExcludedBlock() {
    return QStringLiteral("无法识别要排除的地址块：");
}
// %1 the line of the first item with host bits set; its note follows.
inline QString hostPartOnLine() {
    return QStringLiteral("第 %1 行：");
}
// %1 how many more items had host bits set.
inline QString moreHostParts() {
    return QStringLiteral("另有 %1 项也是这样。");
}
inline QString outOfDateList() {
    return QStringLiteral("列表或操作已经改变，结果不再是它们的结果；请按「计算」重新计算。");
}
inline QString copyTooLargeList() {
    return QStringLiteral("选中的行太多，无法放进剪贴板；请用「保存」把结果存为文本文件。");
}

} // namespace planner::texts

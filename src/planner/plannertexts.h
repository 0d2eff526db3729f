#pragma once

#include "planning/rowcells.h"
#include "planning/texts.h"

#include <QString>
#include <QStringList>

// The planner window's own texts, all in one place: captions, column titles, the summary's
// phrases and what the window says around the reasons a request cannot be planned, in words a
// student understands.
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

// The result table's column titles, in the order of tavrel-plan --csv's columns: the plans' own,
// which tavrel-plan's table shows too.
inline QStringList columnTitles() {
    QStringList titles;
    for (int column = 0; column < planning::RowColumnCount; ++column)
        titles << planning::texts::columnTitle(planning::RowColumn(column));
    return titles;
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
// A remark on the block planned, such as that its host bits were set. %1 the remark.
inline QString blockRemark() {
    return QStringLiteral("（%1）");
}
// %1 subnets, %2 their prefix length.
inline QString splitSummary() {
    return QStringLiteral("共 %1 个子网，每个子网 /%2");
}
// %1 subnets made, %2 how many were asked for and how many more were made (in the words of
// planning::texts::moreThanAsked), %3 their prefix length.
inline QString splitSummaryMore() {
    return QStringLiteral("共 %1 个子网（%2），每个子网 /%3");
}
// %1 needs placed, %2 addresses allocated, %3 addresses free, %4 utilisation in percent.
inline QString allocationSummary() {
    return QStringLiteral("%1 项需求；已分配 %2 个地址，空闲 %3 个地址，利用率 %4%");
}
// An equal split edited by hand: %1 subnets, %2 addresses allocated, %3 free.
inline QString editedSplitSummary() {
    return QStringLiteral("共 %1 个子网；已分配 %2 个地址，空闲 %3 个地址");
}
// After either: %1 existing subnets holding %2 addresses.
inline QString existingSummary() {
    return QStringLiteral("；现有子网 %1 个，共 %2 个地址");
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

// Why a request cannot be planned: the reasons are worded in ip/texts.h and planning/texts.h,
// for tavrel-plan too; here is what the window says around them.
inline QString cannotPlan() {
    return QStringLiteral("无法规划：");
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

// The existing subnets, room to grow and the nibble option (allocation by needs).
inline QString existingLabel() {
    return QStringLiteral("现有子网(&X)");
}
inline QString existingHint() {
    return QStringLiteral("网络中已有、规划时保持原位的子网：每行一个地址块，可带名称。"
                          "可以从表格粘贴「名称<Tab>地址块」或每行一个地址块。");
}
inline QString existingBlockTitle() {
    return QStringLiteral("地址块");
}
inline QString addExisting() {
    return QStringLiteral("添加(&T)");
}
inline QString removeExisting() {
    return QStringLiteral("删除(&K)");
}
inline QString growthLabel() {
    return QStringLiteral("增长余量(&G)");
}
inline QString growthPlaceholder() {
    return QStringLiteral("0");
}
inline QString growthSuffix() {
    return QStringLiteral("%");
}
inline QString nibble() {
    return QStringLiteral("按半字节边界分配(&H)");
}
inline QString nibbleHint() {
    return QStringLiteral("IPv6：每个子网的前缀长度取 4 的倍数，子网边界落在十六进制数字上。");
}
inline QString existingBlockMissing() {
    return QStringLiteral("现有子网第 %1 行只有名称：请填写它的地址块，例如 10.0.0.0/24。");
}
inline QString existingBlockProblem() {
    return QStringLiteral("现有子网第 %1 行的地址块 %2 无法识别：");
}
inline QString growthProblem() {
    return QStringLiteral("增长余量应为 0 到 %1 之间的整数（百分比），而不是 %2。");
}

// An existing subnet's row says so in its number cell, as free rows say "未分配" in their name.
inline QString existingMarker() {
    return QStringLiteral("现有");
}

// Edits of the result table.
inline QString splitRow() {
    return QStringLiteral("拆分(&T)...");
}
inline QString joinRows() {
    return QStringLiteral("合并(&J)");
}
inline QString renameRow() {
    return QStringLiteral("重命名(&N)");
}
inline QString annotateRow() {
    return QStringLiteral("备注(&O)...");
}
inline QString releaseRow() {
    return QStringLiteral("释放(&F)");
}
inline QString undo() {
    return QStringLiteral("撤销(&Z)");
}
inline QString redo() {
    return QStringLiteral("重做(&Y)");
}
// "撤销拆分(&Z)": the step undo takes back, and redo makes again.
inline QString undoStep() {
    return QStringLiteral("撤销%1(&Z)");
}
inline QString redoStep() {
    return QStringLiteral("重做%1(&Y)");
}
inline QString splitStep() {
    return QStringLiteral("拆分");
}
inline QString joinStep() {
    return QStringLiteral("合并");
}
inline QString renameStep() {
    return QStringLiteral("命名");
}
inline QString annotateStep() {
    return QStringLiteral("备注");
}
inline QString releaseStep() {
    return QStringLiteral("释放");
}
inline QString replanStep() {
    return QStringLiteral("规划");
}
// The split dialog.
inline QString splitTitle() {
    return QStringLiteral("拆分子网");
}
inline QString splitPrompt() {
    return QStringLiteral("把 %1 拆分为(&P)：");
}
inline QString splitParts() {
    return QStringLiteral("%1 份（每份 /%2）");
}
// The note dialog.
inline QString noteTitle() {
    return QStringLiteral("备注");
}
inline QString notePrompt() {
    return QStringLiteral("%1 的备注(&O)：");
}
// A refused edit: "无法合并：第 3 行：…".
inline QString cannotEdit() {
    return QStringLiteral("无法%1：");
}
inline QString rowPlace() {
    return QStringLiteral("第 %1 行：");
}
inline QString nothingSelected() {
    return QStringLiteral("请先在结果中选中一行。");
}
inline QString splitTooSmall() {
    return QStringLiteral("这一行的地址块只有一个地址，不能再拆分。");
}

// Plan files: the menu of the 划分 page and its items.
inline QString planFileMenu() {
    return QStringLiteral("计划文件(&F)");
}
inline QString newPlan() {
    return QStringLiteral("新建(&N)");
}
inline QString openPlan() {
    return QStringLiteral("打开(&O)...");
}
inline QString savePlan() {
    return QStringLiteral("保存(&S)");
}
inline QString savePlanAs() {
    return QStringLiteral("另存为(&A)...");
}
// The CSV of the whole plan, as a button of the 划分 page and in the table's menu.
inline QString exportCsv() {
    return QStringLiteral("导出 CSV(&S)...");
}
// The window's title: %1 the file's name, %2 windowTitle; "[*]" is where Qt shows
// the mark of changes not saved.
inline QString planFileTitle() {
    return QStringLiteral("%1[*] — %2");
}
// The name of a plan never saved.
inline QString untitledPlan() {
    return QStringLiteral("未命名");
}
inline QString defaultPlanFileName() {
    return QStringLiteral("子网规划.tavrelplan");
}
inline QString planFileExtension() {
    return QStringLiteral("tavrelplan");
}
inline QString planFileFilter() {
    return QStringLiteral("子网规划文件 (*.tavrelplan)");
}
inline QString openPlanFileCaption() {
    return QStringLiteral("打开子网规划");
}
inline QString savePlanFileCaption() {
    return QStringLiteral("保存子网规划");
}
// %1 the file, %2 the system's reason.
inline QString cannotOpenPlanFile() {
    return QStringLiteral("无法打开计划文件 %1：%2");
}
// %1 the file, %2 the place (第 3 行的 "block"), %3 the reason.
inline QString planFileRefused() {
    return QStringLiteral("无法打开计划文件 %1（%2）：%3");
}
// %1 the file.
inline QString planFileOpened() {
    return QStringLiteral("已打开 %1。");
}
inline QString nothingToSave() {
    return QStringLiteral("还没有规划，没有可保存的内容。");
}
// The question before a plan with changes goes: %1 the plan's name.
inline QString unsavedQuestion() {
    return QStringLiteral("子网规划“%1”有尚未保存的改动。要保存吗？");
}
inline QString saveAnswer() {
    return QStringLiteral("保存(&S)");
}
inline QString discardAnswer() {
    return QStringLiteral("不保存(&N)");
}
inline QString cancelAnswer() {
    return QStringLiteral("取消");
}
// %1 the file.
inline QString replaceQuestion() {
    return QStringLiteral("文件 %1 已经存在。要替换它吗？");
}
inline QString replaceAnswer() {
    return QStringLiteral("替换(&R)");
}
// The plan map beside the result table.
inline QString mapName() {
    return QStringLiteral("地址图");
}
inline QString mapHint() {
    return QStringLiteral("整个地址块按地址顺序沿一条曲线铺成的图，每个子网是一个方块。"
                          "方向键按地址顺序从一个子网移到下一个，Enter 在结果中选中这一行；"
                          "双击、滚轮或 + 放大，Backspace 或 - 返回上一级。");
}
// The toggle that shows or hides the map.
inline QString showMap() {
    return QStringLiteral("地址图(&V)");
}
// The kinds of entries, as the map's hints name them.
inline QString allocatedKind() {
    return QStringLiteral("已分配");
}
inline QString existingKind() {
    return QStringLiteral("现有子网");
}
inline QString freeKind() {
    return QStringLiteral("未分配");
}
// A block's hint on the map, one line each. %1 a name, hosts or kind.
inline QString mapNameLine() {
    return QStringLiteral("名称：%1");
}
inline QString mapHostsLine() {
    return QStringLiteral("可用主机数：%1");
}
inline QString mapKindLine() {
    return QStringLiteral("类型：%1");
}
// A block too small to see on the map as it is shown.
inline QString mapTooSmall() {
    return QStringLiteral("太小，放大后才能看清");
}
// What a screen reader hears of the block under the focus: its lines joined.
inline QString mapLineJoin() {
    return QStringLiteral("，");
}
// The map's context menu.
inline QString savePng() {
    return QStringLiteral("保存为 PNG 图片(&P)...");
}
inline QString saveSvg() {
    return QStringLiteral("保存为 SVG 图片(&S)...");
}
inline QString zoomOut() {
    return QStringLiteral("返回上一级(&B)");
}
inline QString zoomWhole() {
    return QStringLiteral("显示整个地址块(&W)");
}
// Between the steps of the zoom path above the map.
inline QString mapPathStep() {
    return QStringLiteral(" › ");
}
inline QString mapPathName() {
    return QStringLiteral("地址图的位置");
}
// Saving the map as a picture.
inline QString defaultPngName() {
    return QStringLiteral("地址图.png");
}
inline QString defaultSvgName() {
    return QStringLiteral("地址图.svg");
}
inline QString pngFilter() {
    return QStringLiteral("PNG 图片 (*.png)");
}
inline QString svgFilter() {
    return QStringLiteral("SVG 图片 (*.svg)");
}
// %1 the file.
inline QString mapSaved() {
    return QStringLiteral("地址图已保存到 %1。");
}
// %1 the file, %2 the system's reason.
inline QString mapNotSaved() {
    return QStringLiteral("无法保存地址图 %1：%2");
}

} // namespace planner::texts

/*
 * Supplies the fixed wording of the window, its menus, its save errors and its find box as inline
 * functions that hold no state, so they can be called in any order and from any source file. Each
 * call returns a QString over data that QStringLiteral builds at compile time, which is why a
 * function's text must be a literal. Most texts are complete, but some are pieces: a caller adds
 * to the caption and credit starts, puts a number between two halves, or fills numbered
 * placeholders.
 */
#pragma once

#include "buildconfig.h"

#include <QString>

// The window's own texts, kept in one place so that every caption reads exactly the same
// wherever it is used.
namespace app::texts {

// TAVREL_VERSION must expand to a quoted string literal, because the compiler joins it to the text
// before it: "1.0" would give "Tavrel V1.0". A bare number would not compile.
inline QString windowCaptionStart() {
    return QStringLiteral("Tavrel V" TAVREL_VERSION);
}
inline QString makerCreditStart() {
    return QStringLiteral("制作：");
}
inline QString inputGroup() {
    return QStringLiteral("输入IP及子网个数...   ");
}
inline QString maskGroup() {
    return QStringLiteral("输出子网掩码...   ");
}
inline QString resultGroup() {
    return QStringLiteral("各子网IP地址划分如下： ");
}
inline QString networkGroup() {
    return QStringLiteral("网络信息");
}
inline QString subnetGroup() {
    return QStringLiteral("子网信息");
}
inline QString detailsPrompt() {
    return QStringLiteral("详情请点击");
}
inline QString arrowWiden() {
    return QStringLiteral("------>>");
}
inline QString arrowNarrow() {
    return QStringLiteral("<<------");
}
inline QString arrowHint() {
    return QStringLiteral("点击出现详细信息");
}
inline QString helpButton() {
    return QStringLiteral("？");
}
inline QString addressPrompt() {
    return QStringLiteral("请输入要划分的IP地址：");
}
inline QString octetDot() {
    return QStringLiteral("·");
}
inline QString kaiFamily() {
    return QStringLiteral("楷体_GB2312");
}
inline QString countPrompt() {
    return QStringLiteral("请输入要换分得子网数量：");
}
inline QString compute() {
    return QStringLiteral("计算");
}
inline QString maskLabel() {
    return QStringLiteral("计算出的子网掩码：");
}
inline QString calculatorHint() {
    return QStringLiteral("打开计算器");
}
inline QString hostsLabel() {
    return QStringLiteral("每网段最多主机数目：");
}
inline QString editorHint() {
    return QStringLiteral("打开记事本");
}
// Concerns results already in the list, which stay there when the box is ticked; saveResult is the
// caption for writing to a file.
inline QString keepResults() {
    return QStringLiteral("保存结果");
}
inline QString keepResultsHint() {
    return QStringLiteral("默认清空上面的文本框中上次计算结果，选中此框可保留。");
}
inline QString canModify() {
    return QStringLiteral("结果可修改");
}
inline QString canModifyHint() {
    return QStringLiteral("文本框结果可以改动，默认不可改动。");
}
inline QString copyResult() {
    return QStringLiteral("复制结果");
}
inline QString copyResultHint() {
    return QStringLiteral("复制结果到剪切板");
}
inline QString saveResult() {
    return QStringLiteral("保存结果到文件");
}
inline QString saveResultHint() {
    return QStringLiteral("保存文本框中结果到文件");
}
inline QString subnetBitsLabel() {
    return QStringLiteral("子网位：");
}
inline QString subnetMaxLabel() {
    return QStringLiteral("子网最多：");
}
inline QString hostBitsLabel() {
    return QStringLiteral("主机位：");
}
inline QString hostMaxLabel() {
    return QStringLiteral("主机最多：");
}
inline QString hostRowTitle() {
    return QStringLiteral("主机");
}
inline QString maskRowTitle() {
    return QStringLiteral("掩码");
}
// First half of a sentence that showingSuffix ends. The subnet number goes between them, so with 3
// it reads 以下显示的是第3个子网的信息.
inline QString showingPrefix() {
    return QStringLiteral("以下显示的是第");
}
inline QString showingSuffix() {
    return QStringLiteral("个子网的信息");
}
inline QString subnetAddressLabel() {
    return QStringLiteral("子网地址");
}
inline QString broadcastLabel() {
    return QStringLiteral("广播地址");
}
// The ampersand makes H the keyboard mnemonic and isn't displayed; a visible ampersand has to be
// written as two.
inline QString helpMenuItem() {
    return QStringLiteral("&H帮助");
}
inline QString aboutMenuItem() {
    return QStringLiteral("&A关于...");
}
inline QString plannerMenuItem() {
    return QStringLiteral("子网规划(&P)...");
}
inline QString defaultSaveName() {
    return QStringLiteral("Result.txt");
}
// The save dialog's one name filter.
inline QString saveFilter() {
    return QStringLiteral("*.txt");
}
inline QString emptyList() {
    return QStringLiteral("        文本框为空        ");
}
// The two messages of a failed save: the file's full path and the system's reason go in
// place of %1 and %2.
inline QString cannotCreateFile() {
    return QStringLiteral("Cannot create file \"%1\". %2");
}
inline QString streamWriteError() {
    return QStringLiteral("Stream write error");
}
// Added below the write error when the file was written in place and holds its old text.
inline QString oldTextKept() {
    return QStringLiteral("保存未完成，文件原有的内容已保留。");
}
inline QString helpFile() {
    return QStringLiteral("使用说明.txt");
}
inline QString zeroSubnetNote1() {
    return QStringLiteral("现在基本都启用了零网地址,即子网号都为0或1的网段.");
}
// Ends the sentence begun in zeroSubnetNote1 and tells the user that 2 was taken off the number,
// for example 8 becoming 6. It has to change together with that calculation.
inline QString zeroSubnetNote2() {
    return QStringLiteral("而有些书籍讲解时没有启用零网,故从本数字中减去了2.");
}

// The find box and what a search tells the user.
inline QString findTitle() {
    return QStringLiteral("查找");
}
// N, F, U, D and C are each used once among the find box captions; a repeated letter would make
// its Alt shortcut ambiguous.
inline QString findWhat() {
    return QStringLiteral("查找内容(&N)：");
}
inline QString findNext() {
    return QStringLiteral("查找下一个(&F)");
}
inline QString findClose() {
    return QStringLiteral("关闭");
}
inline QString findDirection() {
    return QStringLiteral("方向");
}
inline QString findUp() {
    return QStringLiteral("向上(&U)");
}
inline QString findDown() {
    return QStringLiteral("向下(&D)");
}
inline QString findMatchCase() {
    return QStringLiteral("区分大小写(&C)");
}
// The query is inserted as typed, even if it contains "%1", so don't call arg on the returned text
// again.
inline QString findNotFound(const QString& query) {
    return QStringLiteral("找不到“%1”").arg(query);
}
inline QString findWrapAtEnd() {
    return QStringLiteral("已查找到列表末尾，是否从开头继续查找？");
}
inline QString findWrapAtStart() {
    return QStringLiteral("已查找到列表开头，是否从末尾继续查找？");
}
inline QString answerYes() {
    return QStringLiteral("是(&Y)");
}
inline QString answerNo() {
    return QStringLiteral("否(&N)");
}

} // namespace app::texts

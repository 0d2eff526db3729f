/*
 * Each function returns one fixed text in Chinese as a QString made from a UTF-16 literal, so no
 * text is decoded at run time. The functions are inline, which lets several sources include the
 * header without clashing definitions. Some texts are whole messages, others are lead-ins that end
 * where a value is to follow. Blanks at the ends belong to the texts and appear wherever these are
 * joined.
 */
#pragma once

// The program's own texts for requests and plans, kept in one place so each is written once.

#include <QString>

namespace classplan::texts {

inline QString classCSuffix() {
    return QStringLiteral("  是 C 类IP地址");
}
inline QString classBSuffix() {
    return QStringLiteral("  是 B 类IP地址 ");
}
inline QString classASuffix() {
    return QStringLiteral("  是 A 类IP地址 ");
}
inline QString countMessage() {
    return QStringLiteral("要划分的子网数量应为大于0的整数!");
}
inline QString firstOctetMessage() {
    return QStringLiteral("IP地址第一部分应在1到223之间!(本程序只划分A,B,C三类地址).");
}
inline QString loopbackMessage() {
    return QStringLiteral("127.0.0.0类网址为本机地址,划分没有意义!请重新输入!.");
}
inline QString secondOctetMessage() {
    return QStringLiteral("IP地址第二部分部分应在0到255之间!.");
}
inline QString thirdOctetMessage() {
    return QStringLiteral("IP地址第三部分部分应在0到255之间!.");
}
inline QString headerAddressLead() {
    return QStringLiteral("您要划分的IP地址是：");
}
// Ends in a blank, as headerMaskLead begins with one, so a count set between the two stands apart
// from both.
inline QString headerCountLead() {
    return QStringLiteral("您要划分的子网数量是 ");
}
inline QString headerMaskLead() {
    return QStringLiteral(" 个，子网掩码是：");
}
inline QString headerNetworkLine() {
    return QStringLiteral("每段子网的网络号是TO前IP的最后一位减1");
}
inline QString headerBroadcastLine() {
    return QStringLiteral("每段子网的广播地址是TO后IP最后一位加1");
}
inline QString classCRefusal() {
    return QStringLiteral(
        "C类IP地址最多有256个子网，但实际应用中最多有128个子网，您的输入有误，请检查!");
}
// Adjacent literals join with nothing between them, so the text reads on as "(16384)".
inline QString classBRefusal() {
    return QStringLiteral("B类IP地址最多有2的16次方(65536)个子网，但实际应用中最多有2的14次方("
                          "16384)个子网，您的输入有误，请检查!");
}
inline QString continuationMessage() {
    return QStringLiteral("子网掩码已经算出，具体划分计算量较大，是否继续？");
}
inline QString classARefusalLine1() {
    return QStringLiteral("A类IP地址最多有2的24次方(16777216)个子网");
}
inline QString classARefusalLine2() {
    return QStringLiteral("但实际应用中最多有2的22次方(4194304)个子网");
}
inline QString classARefusalLine3() {
    return QStringLiteral("您的输入有误，请检查!");
}

} // namespace classplan::texts

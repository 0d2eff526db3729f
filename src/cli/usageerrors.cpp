/*
 * Formats the messages for unusable command lines, each as a pair whose order, Chinese then
 * English, is the member order of UsageError. The functions don't check anything: the caller has
 * already decided what is wrong and passes in the words or numbers to quote. Both texts of a pair
 * use the same placeholder numbers for the same values, so a change to one must be made in the
 * other.
 */
#include "cli/usageerrors.h"

#include "cli/commandline.h"
#include "cli/itemplace.h"

namespace cli::texts {

UsageError outputsCombined(const QString& option) {
    return {QStringLiteral("%1 不能与其他输出选项同用").arg(option),
            QStringLiteral("%1 cannot be combined with another output option").arg(option)};
}

UsageError subnetWithoutNumber() {
    return {QStringLiteral("--subnet 需要一个子网序号"),
            QStringLiteral("--subnet needs a subnet number")};
}

// Takes the text as typed, not a number, so that a value which doesn't parse as an integer can
// still be quoted.
UsageError subnetNotPositive(const QString& value) {
    return {QStringLiteral("子网序号应为正整数：%1").arg(value),
            QStringLiteral("the subnet number must be a positive integer: %1").arg(value)};
}

// The plan's count fills %1 and the number asked for fills %2: 64 and 70 read "from 1 to 64: 70".
// Both parameters are qint64, so swapping them at a call would compile and give a wrong message.
UsageError subnetOutOfRange(qint64 count, qint64 asked) {
    return {QStringLiteral("子网序号应在 1 到 %1 之间：%2").arg(count).arg(asked),
            QStringLiteral("the subnet number must lie from 1 to %1: %2").arg(count).arg(asked)};
}

// The hint is there because a count such as -4 looks like an option; after -- it is taken as an
// operand.
UsageError unknownOption(const QString& argument) {
    return {QStringLiteral("未知选项 %1（以 - 开头的子网数量请写在 -- 之后）").arg(argument),
            QStringLiteral("unknown option %1 (put a COUNT that begins with - after --)")
                .arg(argument)};
}

// Names both command-line forms, so the message fits whichever of them the user was trying to
// write.
UsageError twoArgumentsExpected() {
    return {QStringLiteral("需要两个参数：地址 和 子网数量（或一个地址块和 --count、--hosts、"
                           "--prefix、--needs 之一）"),
            QStringLiteral("expected two arguments: ADDRESS and COUNT (or a BLOCK with one of "
                           "--count, --hosts, --prefix and --needs)")};
}

UsageError badAddress(const QString& argument) {
    return {QStringLiteral("地址应为三段以点分隔的 0 到 999 的数字（第四段只能是 0），如 "
                           "172.16.0：%1")
                .arg(argument),
            QStringLiteral("ADDRESS must be three dotted octets of one to three digits (a "
                           "fourth only as 0), such as 172.16.0: %1")
                .arg(argument)};
}

// The limit comes from maxCountCharacters, which keeps the message in step with the constant. It
// is filled in before the typed text because arg() replaces the lowest placeholder left: typed
// text that held a "%2" and went in first would have it replaced as well.
UsageError countTooLong(const QString& count) {
    return {QStringLiteral("子网数量最多 %1 个字符，与窗口的子网数量栏相同：%2")
                .arg(maxCountCharacters)
                .arg(count),
            QStringLiteral("COUNT has at most %1 characters, as the window's count field: %2")
                .arg(maxCountCharacters)
                .arg(count)};
}

UsageError modesCombined(const QString& option) {
    return {
        QStringLiteral("%1：--count、--hosts、--prefix、--needs 只能选一个").arg(option),
        QStringLiteral("%1: give only one of --count, --hosts, --prefix and --needs").arg(option)};
}

UsageError optionWithoutValue(const QString& option) {
    return {QStringLiteral("%1 后缺少值").arg(option),
            QStringLiteral("%1 needs a value").arg(option)};
}

UsageError classOptionInBlockForm(const QString& option) {
    return {QStringLiteral("%1 只用于 地址 子网数量 的形式，不用于地址块").arg(option),
            QStringLiteral("%1 belongs to the ADDRESS COUNT form, not to a BLOCK").arg(option)};
}

UsageError oneBlockExpected() {
    return {QStringLiteral("需要一个地址块参数，如 192.168.1.0/24 或 2001:db8::/48"),
            QStringLiteral("expected one argument, the BLOCK, such as 192.168.1.0/24 or "
                           "2001:db8::/48")};
}

UsageError modeMissing(const QString& block) {
    return {QStringLiteral("地址块 %1 需要 --count、--hosts、--prefix 或 --needs 之一").arg(block),
            QStringLiteral("the BLOCK %1 needs one of --count, --hosts, --prefix and --needs")
                .arg(block)};
}

UsageError needWithTwoNames(qsizetype index, const QString& typed) {
    // Converted once, so both languages quote the item in the same form. The item goes in after
    // the index, which keeps any "%1" or "%2" within it as plain text.
    const QString item = shownText(typed);
    return {QStringLiteral("第 %1 项需求“%2”应写成 主机数 或 名称=主机数，名称中不能有 =")
                .arg(index)
                .arg(item),
            QStringLiteral("need %1 ('%2') must be HOSTS or NAME=HOSTS, and a NAME has no =")
                .arg(index)
                .arg(item)};
}

UsageError noNeeds() {
    return {QStringLiteral("--needs 中没有需求"), QStringLiteral("--needs lists no needs")};
}

// The two-argument arg() fills both places in one pass, so a placeholder inside `option` isn't
// replaced by `other`.
UsageError optionsCombined(const QString& option, const QString& other) {
    return {QStringLiteral("%1 不能与 %2 同用").arg(option, other),
            QStringLiteral("%1 cannot be combined with %2").arg(option, other)};
}

UsageError excludeWithoutBlock() {
    return {QStringLiteral("--exclude 需要一个地址块，后面是要从中去掉的各项，如 tavrel-plan "
                           "10.0.0.0/8 --exclude 10.1.0.0/16"),
            QStringLiteral("--exclude needs a BLOCK and the items to take out of it, such as "
                           "tavrel-plan 10.0.0.0/8 --exclude 10.1.0.0/16")};
}

} // namespace cli::texts

/*
 * Turns refusals, plan summaries and table columns into finished text; the functions keep no
 * state. A refusal or note function returns a UsageError with a Chinese and an English half, and
 * usageMessage or noteMessage joins the halves and adds the lead and the line ends. Where a
 * refusal carries a problem code, a switch picks a template in each language and the values are
 * filled in afterwards. Both halves must therefore keep matching place markers. Typed text goes in
 * last or together with the other values, so that a %1 inside it is not taken for a marker.
 */
#pragma once

// tavrel-plan's own texts, kept in one place so each is written once. A message for a command
// line the program cannot use comes in both languages.

#include "cli/commandline.h"

#include "buildconfig.h"

#include "classplan/checks.h"
#include "classplan/plan.h"
#include "classplan/texts.h"
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/allocation.h"
#include "planning/planrefusal.h"
#include "planning/plansummary.h"
#include "planning/rowcells.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace cli::texts {

// What stands before each message on standard error.
inline QString messageLead() {
    return QStringLiteral("tavrel-plan: ");
}

// Each line of the text after messageLead().
inline QString led(const QString& text) {
    // A copy is needed because replace changes the string in place. "a\nb" becomes "tavrel-plan:
    // a\ntavrel-plan: b". A text that ended in a line feed would gain a lead with nothing after
    // it, so the texts passed in carry no final line feed.
    QString lines = text;
    return messageLead() + lines.replace(QLatin1Char('\n'), QLatin1Char('\n') + messageLead());
}

// A usage error or a refused request, with the way to the help.
inline QString usageMessage(const UsageError& error) {
    // The literal's first line feed ends the English line, and its last one ends the whole
    // message. The hint itself gets no lead.
    return led(error.chinese) + QLatin1Char('\n') + led(error.english) +
           QStringLiteral("\n请运行 tavrel-plan --help 查看用法。Try 'tavrel-plan --help'.\n");
}

// A note on a plan that is written all the same.
inline QString noteMessage(const UsageError& note) {
    // The word for a note is joined on before led runs, so it stands once, after the lead of the
    // first line; further lines of the note get the lead alone.
    return led(QStringLiteral("注意：") + note.chinese) + QLatin1Char('\n') +
           led(QStringLiteral("note: ") + note.english) + QLatin1Char('\n');
}

inline QString cannotWriteMessage(const QString& reason) {
    // One arg call fills both %1 markers, since arg replaces every occurrence of the lowest
    // number. The reason thus appears in the Chinese and in the English part of the same line.
    return messageLead() +
           QStringLiteral("无法写出结果：%1 (cannot write the output: %1)\n").arg(reason);
}

inline QString noGbkMessage() {
    return messageLead() + QStringLiteral("此 Qt 不能编码 GBK (this Qt cannot encode GBK)\n");
}

inline UsageError outputsCombined(const QString& option) {
    return {QStringLiteral("%1 不能与其他输出选项同用").arg(option),
            QStringLiteral("%1 cannot be combined with another output option").arg(option)};
}

inline UsageError subnetWithoutNumber() {
    return {QStringLiteral("--subnet 需要一个子网序号"),
            QStringLiteral("--subnet needs a subnet number")};
}

// The value is shown as typed, because it may be no number at all.
inline UsageError subnetNotPositive(const QString& value) {
    return {QStringLiteral("子网序号应为正整数：%1").arg(value),
            QStringLiteral("the subnet number must be a positive integer: %1").arg(value)};
}

// The first number is the plan's subnet count, the second the one asked for: 8 and 9 read "must
// lie from 1 to 8: 9".
inline UsageError subnetOutOfRange(qint64 count, qint64 asked) {
    return {QStringLiteral("子网序号应在 1 到 %1 之间：%2").arg(count).arg(asked),
            QStringLiteral("the subnet number must lie from 1 to %1: %2").arg(count).arg(asked)};
}

// The hint about -- is there because a COUNT such as -x5, with a letter after its sign, is read as
// an option, while -3 is accepted as it stands.
inline UsageError unknownOption(const QString& argument) {
    return {QStringLiteral("未知选项 %1（以 - 开头的子网数量请写在 -- 之后）").arg(argument),
            QStringLiteral("unknown option %1 (put a COUNT that begins with - after --)")
                .arg(argument)};
}

inline UsageError twoArgumentsExpected() {
    return {QStringLiteral("需要两个参数：地址 和 子网数量（或一个地址块和 --count、--hosts、"
                           "--prefix、--needs 之一）"),
            QStringLiteral("expected two arguments: ADDRESS and COUNT (or a BLOCK with one of "
                           "--count, --hosts, --prefix and --needs)")};
}

inline UsageError badAddress(const QString& argument) {
    return {QStringLiteral("地址应为三段以点分隔的 0 到 999 的数字（第四段只能是 0），如 "
                           "172.16.0：%1")
                .arg(argument),
            QStringLiteral("ADDRESS must be three dotted octets of one to three digits (a "
                           "fourth only as 0), such as 172.16.0: %1")
                .arg(argument)};
}

// The limit is taken from maxCountCharacters, so this message follows the constant by itself; the
// help text spells the number out. The limit is filled in before the typed count, which may
// contain a % of its own.
inline UsageError countTooLong(const QString& count) {
    return {QStringLiteral("子网数量最多 %1 个字符，与窗口的子网数量栏相同：%2")
                .arg(maxCountCharacters)
                .arg(count),
            QStringLiteral("COUNT has at most %1 characters, as the window's count field: %2")
                .arg(maxCountCharacters)
                .arg(count)};
}

// The window's refusal of a class plan, with the same in English.
inline UsageError classRefusal(const classplan::RequestRefusal& refusal) {
    using Problem = classplan::RequestRefusal::Problem;
    // The Chinese half is the message that comes with the refusal; only the English is chosen
    // here. It starts as the text for CountNotPositive, whose case therefore just breaks, and each
    // other problem replaces it.
    const char* english = "COUNT must be an integer above 0";
    switch (refusal.problem) {
    case Problem::CountNotPositive:
        break;
    case Problem::FirstOctetOutOfRange:
        english = "the first octet must lie from 1 to 223 (only class A, B and C networks are "
                  "divided)";
        break;
    case Problem::Loopback:
        english = "127 is the loopback network: dividing it means nothing";
        break;
    case Problem::SecondOctetOutOfRange:
        english = "the second octet must lie from 0 to 255";
        break;
    case Problem::ThirdOctetOutOfRange:
        english = "the third octet must lie from 0 to 255";
        break;
    }
    // fromLatin1 is enough while the English texts stay plain ASCII. A character outside Latin-1,
    // such as a curly quote, would come out garbled.
    return {refusal.message, QString::fromLatin1(english)};
}

// The window's refusal of more subnets than a class is divided into.
inline UsageError classLimitRefusal(const QString& message, classplan::NetClass netClass) {
    // Class C is the starting text and the branches replace it for B and A. The limits leave 256 /
    // 128 = 2 addresses in the smallest class C subnet and 4 in the smallest of class A or B, as
    // 2^16 / 2^14 and 2^24 / 2^22 show.
    const char* english = "a class C network is divided into at most 128 subnets (of 256)";
    if (netClass == classplan::NetClass::B)
        english = "a class B network is divided into at most 16384 subnets (2^14 of 2^16)";
    else if (netClass == classplan::NetClass::A)
        english = "a class A network is divided into at most 4194304 subnets (2^22 of 2^24)";
    return {message, QString::fromLatin1(english)};
}

inline UsageError classPlanNote(const QString& classNetwork, const QString& block,
                                const QString& command) {
    // The three values are passed in one call and matched by number, so the English sentence can
    // name the command, %3, before the block, %2.
    return {QStringLiteral("按类别划分的是整个类别网络 %1，地址中其后各段不起作用；要划分 %2，"
                           "请用 %3")
                .arg(classNetwork, block, command),
            QStringLiteral("a class plan divides the whole class network %1 and takes nothing "
                           "from the octets after it; %3 splits %2")
                .arg(classNetwork, block, command)};
}

// The block form's command line.

inline UsageError modesCombined(const QString& option) {
    // `option` is the one that clashed; the message puts it in front of the full list of modes. A
    // new mode has to be added to this list, to modeMissing and to twoArgumentsExpected.
    return {
        QStringLiteral("%1：--count、--hosts、--prefix、--needs 只能选一个").arg(option),
        QStringLiteral("%1: give only one of --count, --hosts, --prefix and --needs").arg(option)};
}

// Also serves badCount, where the value was given but turned out to be empty.
inline UsageError optionWithoutValue(const QString& option) {
    return {QStringLiteral("%1 后缺少值").arg(option),
            QStringLiteral("%1 needs a value").arg(option)};
}

inline UsageError classOptionInBlockForm(const QString& option) {
    return {QStringLiteral("%1 只用于 地址 子网数量 的形式，不用于地址块").arg(option),
            QStringLiteral("%1 belongs to the ADDRESS COUNT form, not to a BLOCK").arg(option)};
}

inline UsageError oneBlockExpected() {
    return {QStringLiteral("需要一个地址块参数，如 192.168.1.0/24 或 2001:db8::/48"),
            QStringLiteral("expected one argument, the BLOCK, such as 192.168.1.0/24 or "
                           "2001:db8::/48")};
}

// The block is quoted back because an argument with a / in it is enough to choose the block form,
// even when the user meant the other one.
inline UsageError modeMissing(const QString& block) {
    return {QStringLiteral("地址块 %1 需要 --count、--hosts、--prefix 或 --needs 之一").arg(block),
            QStringLiteral("the BLOCK %1 needs one of --count, --hosts, --prefix and --needs")
                .arg(block)};
}

// Where in a refused text the fault lies: its place counted in characters from 1.
inline UsageError faultPlace(const QString& text, qsizetype position) {
    if (position >= text.size())
        return {QStringLiteral("（在末尾）"), QStringLiteral(" (at the end)")};
    // The position counts UTF-16 units, in which a character beyond the basic plane takes two.
    // Converting the part before the fault to UCS-4 counts it once, as a reader does. With 12
    // plain characters before the fault the place is 13.
    const qsizetype place = text.left(position).toUcs4().size() + 1;
    return {QStringLiteral("（第 %1 个字符处）").arg(place),
            QStringLiteral(" (at character %1)").arg(place)};
}

// Picks a template for each language by the problem, fills in the refused text and appends the
// place of the fault. The position in the refusal must refer to this same `text`, or the place
// shown would be wrong.
inline UsageError badBlock(const QString& text, const ip::BlockTextRefusal& refusal) {
    using ip::BlockTextProblem;
    const char* chinese = "";
    const char* english = "";
    switch (refusal.problem) {
    case BlockTextProblem::Empty:
        // Returns at once, since an empty text can be neither quoted nor pointed into.
        return {QStringLiteral("缺少地址块，如 192.168.1.0/24 或 2001:db8::/48"),
                QStringLiteral("the BLOCK is empty; write it as 192.168.1.0/24 or 2001:db8::/48")};
    case BlockTextProblem::NoPrefixLength:
        chinese = "地址块应写成 地址/前缀长度，如 192.168.1.0/24：%1";
        english = "a BLOCK is ADDRESS/PREFIX, such as 192.168.1.0/24: %1";
        break;
    case BlockTextProblem::BadPrefixLength:
        chinese = "/ 之后应为十进制的前缀长度：%1";
        english = "a prefix length in decimal digits must follow /: %1";
        break;
    case BlockTextProblem::PrefixTooLong:
        // The family in the refusal decides which limit is named, 32 or 128.
        chinese = refusal.family == ip::AddressFamily::V4 ? "IPv4 的前缀长度最长为 32：%1"
                                                          : "IPv6 的前缀长度最长为 128：%1";
        english = refusal.family == ip::AddressFamily::V4
                      ? "an IPv4 prefix length is at most 32: %1"
                      : "an IPv6 prefix length is at most 128: %1";
        break;
    case BlockTextProblem::BadIpv4:
        chinese = "IPv4 地址应为以点分隔的四段十进制数，如 192.168.1.0：%1";
        english = "an IPv4 address is four dotted decimal octets, such as 192.168.1.0: %1";
        break;
    case BlockTextProblem::OctetTooLarge:
        chinese = "IPv4 地址的每段应在 0 到 255 之间：%1";
        english = "an IPv4 octet lies from 0 to 255: %1";
        break;
    case BlockTextProblem::OctetLeadingZero:
        chinese = "IPv4 地址的段不能以 0 开头（010 有的程序读作八进制，有的读作十进制）：%1";
        english = "an IPv4 octet cannot begin with 0 (some programs read 010 as octal, others "
                  "as decimal): %1";
        break;
    case BlockTextProblem::BadGroup:
        chinese = "IPv6 地址的每组应为 1 到 4 位十六进制数字：%1";
        english = "an IPv6 group has one to four hexadecimal digits: %1";
        break;
    case BlockTextProblem::WrongGroupCount:
        chinese = "IPv6 地址应有 8 组，用 :: 时少于 8 组：%1";
        english = "an IPv6 address has eight groups, fewer with '::': %1";
        break;
    case BlockTextProblem::SecondDoubleColon:
        chinese = "IPv6 地址中 :: 只能出现一次：%1";
        english = "'::' may appear only once in an IPv6 address: %1";
        break;
    case BlockTextProblem::Ipv4NotLast:
        chinese = "IPv6 地址中点分的 IPv4 部分只能在最后：%1";
        english = "a dotted IPv4 part may only end an IPv6 address: %1";
        break;
    }
    const UsageError place = faultPlace(text, refusal.position);
    // The place is appended after arg has run, so it cannot be mixed up with the typed text. The
    // Chinese template holds UTF-8 bytes and needs fromUtf8; the English one is ASCII.
    return {QString::fromUtf8(chinese).arg(text) + place.chinese,
            QString::fromLatin1(english).arg(text) + place.english};
}

// A count given to --count or --hosts that is no count.
inline UsageError badCount(const QString& option, const QString& text,
                           ip::CountTextProblem problem) {
    // Negative and TooLarge have messages of their own and return. NotDecimal leaves the switch
    // for the general message at the end, which also gives the function a return on every path.
    switch (problem) {
    case ip::CountTextProblem::Empty:
        return optionWithoutValue(option);
    case ip::CountTextProblem::Negative:
        // Option and text are filled in by one call, so a % typed in the text stays as it is:
        // --count with -4 gives "--count cannot be negative: -4".
        return {QStringLiteral("%1 不能是负数：%2").arg(option, text),
                QStringLiteral("%1 cannot be negative: %2").arg(option, text)};
    case ip::CountTextProblem::NotDecimal:
        break;
    case ip::CountTextProblem::TooLarge:
        return {QStringLiteral("%1 太大，最多为 2 的 128 次方：%2").arg(option, text),
                QStringLiteral("%1 is too large, at most 2^128: %2").arg(option, text)};
    }
    return {QStringLiteral("%1 应为十进制整数：%2").arg(option, text),
            QStringLiteral("%1 takes a decimal integer: %2").arg(option, text)};
}

inline UsageError badPrefixLength(const QString& text) {
    return {QStringLiteral("--prefix 应为前缀长度，如 64 或 /64：%1").arg(text),
            QStringLiteral("--prefix takes a prefix length such as 64 or /64: %1").arg(text)};
}

// For an item with a second =, where the name's end would be unclear: "a=b=3" as the third need
// gives "need 3 ('a=b=3') must be HOSTS or NAME=HOSTS". The index is printed as passed, so the
// caller counts from 1.
inline UsageError needWithTwoNames(qsizetype index, const QString& item) {
    return {QStringLiteral("第 %1 项需求“%2”应写成 主机数 或 名称=主机数，名称中不能有 =")
                .arg(index)
                .arg(item),
            QStringLiteral("need %1 ('%2') must be HOSTS or NAME=HOSTS, and a NAME has no =")
                .arg(index)
                .arg(item)};
}

inline UsageError badNeed(qsizetype index, const QString& item, ip::CountTextProblem problem) {
    // The starting texts are those for NotDecimal; the other problems replace both. Each template
    // needs %1 for the index and %2 for the item, because the two arg calls below serve them all.
    const char* chinese = "第 %1 项需求“%2”的主机数应为十进制整数";
    const char* english = "need %1 ('%2'): the host count must be a decimal integer";
    switch (problem) {
    case ip::CountTextProblem::Empty:
        chinese = "第 %1 项需求“%2”缺少主机数";
        english = "need %1 ('%2') has no host count";
        break;
    case ip::CountTextProblem::Negative:
        chinese = "第 %1 项需求“%2”的主机数不能是负数";
        english = "need %1 ('%2'): the host count cannot be negative";
        break;
    case ip::CountTextProblem::NotDecimal:
        break;
    case ip::CountTextProblem::TooLarge:
        chinese = "第 %1 项需求“%2”的主机数太大，最多为 2 的 128 次方";
        english = "need %1 ('%2'): the host count is too large, at most 2^128";
        break;
    }
    // The index goes in first and the item last, so that a marker typed into a name is not filled
    // by a later arg. The index is shown unchanged and must already count from 1.
    return {QString::fromUtf8(chinese).arg(index).arg(item),
            QString::fromLatin1(english).arg(index).arg(item)};
}

// A plan the block cannot have.
inline UsageError planRefused(const planning::PlanRefusal& refusal, const ip::Block& block,
                              const std::vector<planning::Need>& needs) {
    using planning::PlanProblem;
    // What `asked` and `limit` count depends on the problem: subnets for TooManySubnets, usable
    // hosts for TooManyHosts, addresses for NeedsDoNotFit. They pass through countText because a
    // count can be as large as 2^128.
    const QString blockText = ip::blockText(block);
    const QString asked = ip::countText(refusal.asked);
    const QString limit = ip::countText(refusal.limit);
    switch (refusal.problem) {
    // The two prefix problems use the refusal's prefix fields, not its counts. A /40 asked of an
    // IPv4 block reads "the prefix /40 is longer than the 32-bit address".
    case PlanProblem::PrefixTooLong:
        return {QStringLiteral("前缀 /%1 超过地址的 %2 位")
                    .arg(refusal.prefixAsked.bits())
                    .arg(refusal.prefixLimit.bits()),
                QStringLiteral("the prefix /%1 is longer than the %2-bit address")
                    .arg(refusal.prefixAsked.bits())
                    .arg(refusal.prefixLimit.bits())};
    case PlanProblem::PrefixShorterThanBlock:
        return {QStringLiteral("前缀 /%1 比地址块 %2 自己的前缀短")
                    .arg(refusal.prefixAsked.bits())
                    .arg(blockText),
                QStringLiteral("the prefix /%1 is shorter than the block %2's own")
                    .arg(refusal.prefixAsked.bits())
                    .arg(blockText)};
    case PlanProblem::NoSubnets:
        return {QStringLiteral("--count 应大于 0"), QStringLiteral("--count must be above 0")};
    case PlanProblem::TooManySubnets:
        // With 300 asked and a limit of 256 the text ends "divides into at most 256 subnets, not
        // 300": the limit comes second and the request third, in both languages.
        return {QStringLiteral("地址块 %1 最多分为 %2 个子网，不能分为 %3 个")
                    .arg(blockText, limit, asked),
                QStringLiteral("the block %1 divides into at most %2 subnets, not %3")
                    .arg(blockText, limit, asked)};
    case PlanProblem::NoHosts:
        return {QStringLiteral("--hosts 应大于 0"), QStringLiteral("--hosts must be above 0")};
    case PlanProblem::TooManyHosts:
        return {QStringLiteral("地址块 %1 的子网最多有 %2 台可用主机，不能有 %3 台")
                    .arg(blockText, limit, asked),
                QStringLiteral("a subnet of the block %1 holds at most %2 usable hosts, not %3")
                    .arg(blockText, limit, asked)};
    case PlanProblem::NoNeeds:
        return {QStringLiteral("--needs 中没有需求"), QStringLiteral("--needs lists no needs")};
    case PlanProblem::NeedWithoutHosts: {
        // The need's index is checked before the lookup; one outside the list is treated like a
        // need without a name, and the message then gives the number alone.
        const QString name = refusal.need < needs.size() ? needs[refusal.need].name : QString();
        // The refusal counts needs from 0 and the message from 1. For 'LAN1=50,WAN1=0' the index 1
        // becomes "need 2 (WAN1) asks for 0 hosts".
        const qsizetype index = qsizetype(refusal.need) + 1;
        if (name.isEmpty()) {
            return {QStringLiteral("第 %1 项需求的主机数为 0").arg(index),
                    QStringLiteral("need %1 asks for 0 hosts").arg(index)};
        }
        return {QStringLiteral("第 %1 项需求（%2）的主机数为 0").arg(index).arg(name),
                QStringLiteral("need %1 (%2) asks for 0 hosts").arg(index).arg(name)};
    }
    // Leaves the switch for the return below, which gives the total the needs take and the
    // addresses the block has.
    case PlanProblem::NeedsDoNotFit:
        break;
    }
    return {
        QStringLiteral("这些需求共需 %1 个地址，地址块 %2 只有 %3 个").arg(asked, blockText, limit),
        QStringLiteral("the needs take %1 addresses; the block %2 has %3")
            .arg(asked, blockText, limit)};
}

inline UsageError hostPartNote(const QString& given, const ip::Block& planned) {
    return {QStringLiteral("%1 的主机部分不为 0，划分的是它所在的网络 %2")
                .arg(given, ip::blockText(planned)),
            QStringLiteral("%1 has host bits set; its network %2 is planned")
                .arg(given, ip::blockText(planned))};
}

// The block form's table.

inline QString columnTitle(planning::RowColumn column) {
    using planning::RowColumn;
    // The switch has no default, so a compiler that checks enum switches can point out a column
    // added without a title. Hosts breaks to the final return, which the function needs in any
    // case.
    switch (column) {
    case RowColumn::Number:
        return QStringLiteral("序号");
    case RowColumn::Name:
        return QStringLiteral("名称");
    case RowColumn::Needed:
        return QStringLiteral("需要主机");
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
    return QStringLiteral("可用主机");
}

// Gives the lines in reading order and without line ends. The block, the way of dividing, the
// subnet count and the addresses come for every plan; the subnet prefix and the utilisation only
// when the summary has them.
inline QStringList summaryLines(const planning::PlanSummary& summary) {
    using ip::countText;
    QStringList lines{QStringLiteral("地址块：%1").arg(ip::blockText(summary.block.block))};
    // Only the modes Count and Hosts use this text. It stays empty when the summary has no
    // requested number, so that the optional is not read without a value.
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
        // The address width less the prefix gives the host bits: a /26 in IPv4 leaves 32 - 26 = 6,
        // so 64 addresses, and a /64 in IPv6 leaves 64, so 2^64. The power is an ip::Count because
        // 2^64 is already too large for a 64-bit integer.
        const int hostBits = summary.block.block.width() - summary.subnetPrefix->bits();
        lines << QStringLiteral("子网前缀：/%1，每个子网 %2 个地址")
                     .arg(summary.subnetPrefix->bits())
                     .arg(countText(ip::Count::powerOfTwo(hostBits)));
    }
    lines << QStringLiteral("子网数量：%1").arg(countText(summary.subnetCount));
    QString addresses =
        QStringLiteral("已分配地址：%1，空闲地址：%2")
            .arg(countText(summary.allocatedAddresses), countText(summary.freeAddresses));
    // Added before the line goes into the list, and for an allocation only; the other modes show
    // the free addresses without a number of blocks.
    if (summary.mode == planning::PlanMode::Needs)
        addresses += QStringLiteral("，%1 个空闲地址块").arg(countText(summary.freeBlockCount));
    lines << addresses;
    // Both values are needed for the one line, so it is left out if either is missing.
    if (summary.neededHosts && summary.utilisation) {
        // The utilisation is a fraction and is shown as a percentage with one decimal: 0.625
        // becomes 62.5%. The last % of the template has no digit after it, so arg leaves it as a
        // plain percent sign.
        lines << QStringLiteral("需要的主机：%1，利用率：%2%")
                     .arg(countText(*summary.neededHosts))
                     .arg(summary.utilisation->value() * 100, 0, 'f', 1);
    }
    return lines;
}

// Takes an ip::Count, like the summary's counts, and ends in a colon because the blocks are to
// follow it.
inline QString freeBlocksTitle(ip::Count count) {
    return QStringLiteral("空闲地址块（%1 个）：").arg(ip::countText(count));
}

// The labels of --subnet's report.
inline QString subnetLabel() {
    return QStringLiteral("子网");
}
inline QString maskLabel() {
    return QStringLiteral("子网掩码");
}
inline QString subnetAddressLabel() {
    return QStringLiteral("子网地址");
}
inline QString broadcastLabel() {
    return QStringLiteral("广播地址");
}

inline QByteArray versionText() {
    // Neighbouring literals are joined at compile time, so TAVREL_VERSION must be defined as a
    // quoted string; a bare number or a variable would not compile here.
    return QByteArrayLiteral("tavrel-plan " TAVREL_VERSION "\n");
}

inline QByteArray helpText() {
    // The length is written as a digit in both halves of the help. When the constant changes, the
    // build stops here until the Chinese and the English sentence and this check are brought into
    // line.
    static_assert(maxCountCharacters == 7, "the help text names the count field's length");
    // A raw literal keeps line breaks, quotes and blanks exactly as they stand, so the column
    // alignment is part of the output, and a closing parenthesis followed directly by a double
    // quote would end the text. The Chinese half comes first and the English half repeats it, so a
    // changed option, limit or exit status has to be edited in both. The text starts right after
    // the opening parenthesis to avoid an empty first line and ends with a line feed.
    return QByteArrayLiteral(R"(用法：tavrel-plan [选项] 地址 子网数量
      tavrel-plan 地址块 (--count N | --hosts H | --prefix Q | --needs 列表) [--csv | --json]

第一种形式把一个 A、B 或 C 类网络等分为子网，输出与 Tavrel 窗口在同一请求后结果
列表中的内容逐字相同。第二种形式划分任意 IPv4 或 IPv6 地址块：等分为 N 个子网、
等分为每个至少有 H 台可用主机的子网、列出每个 /Q 子网，或按需求列表分配大小不同的
子网（VLSM）。第一个参数含 / 或给出 --count、--hosts、--prefix、--needs 之一时为
第二种形式。

  地址      IP 地址的前三段，以点分隔，如 172.16.0 或 172.016.000。每段 1 到 3
            位数字，按窗口的显示补足三位（16 即 016）。可写第四段，但只能是 0。
            按类别划分只用属于该类网络的各段（10.20.0 划分整个 10.0.0.0/8），
            其后各段不为 0 时在标准错误输出一条说明。
  子网数量  按窗口子网数量栏的读法：可有前导空格和正负号，$、x 或 0x 之后为十六
            进制；不是整数的文本按 0 处理（即被拒绝）。最多 7 个字符，与窗口的子网
            数量栏相同；更长的文本作为用法错误拒绝，不做截断。以 - 开头的数量（如
            -3）可以直接写；- 后是字母时（如 -x5）请在前面加 --。
  地址块    地址/前缀长度：IPv4 如 192.168.1.0/24（每段 0 到 255，不以 0 开头），
            IPv6 为 RFC 4291 的任一写法，如 2001:db8::/48。主机部分不为 0 时（如
            192.168.1.77/24）划分它所在的网络，并在标准错误输出一条说明。

划分方式（地址块形式，选一个）：
  --count N       等分为至少 N 个子网：前缀加 N 以 2 为底的对数（向上取整），列出
                  全部 2 的幂个子网
  --hosts H       等分为每个至少有 H 台可用主机的最小子网（IPv4 最长 /30）
  --prefix Q      列出每个 /Q 子网（Q 或 /Q）
  --needs 列表    按需求分配：以逗号分隔的需求，每项为 主机数 或 名称=主机数（名称为
                  不含 , 和 = 的任意文字）。每项得到能容纳它的最小子网（IPv4 可用主机
                  为 2 的幂减 2，点对点链路的 2 台主机得到 /30），从大到小、同样大小
                  按给出的顺序，从地址块开头依次排列；剩余空间以最少的对齐地址块列出
  地址块、数值和每项需求前后的空格不计。

选项：
  --saved         （地址 子网数量 形式）输出在窗口中保存结果到文件所写的字节：GBK
                  编码，每行以 CR LF 结尾
  --csv           每个子网一行 CSV。地址 子网数量 形式：序号、网络地址、第一个主机、
                  最后一个主机、广播地址。地址块形式的表头为
                  number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts，
                  名称按 RFC 4180 加引号；按需求分配时空闲地址块跟在后面，其 number、
                  name、needed 为空；IPv6 的 mask 和 broadcast 为空
  --json          JSON：地址 子网数量 形式为请求、类别、网络、掩码、位数、数量和每个子网
                  一条记录；地址块形式为概要、subnets 和 free。计数不超过 2 的 53 次方减 1
                  时为数字，更大时为十进制数字的字符串，从不舍入
  --subnet K      （地址 子网数量 形式）第 K 个子网的掩码、子网地址和广播地址，点分形式
                  和二进制形式，与窗口"子网信息"中显示的第 K 个子网相同
  -h, --help      显示本帮助
  -V, --version   显示版本
  --              其后的参数都不作为选项

地址 子网数量 形式默认输出结果列表的文本，地址块形式默认输出中文表格：概要、每个子网
一行（各列对齐），按需求分配时其后是空闲地址块；都是 UTF-8 编码，每行以 LF 结尾。
CSV 和 JSON 的地址为普通的点分十进制（IPv4）或 RFC 5952 形式（IPv6）。子网按顺序
边算边输出，多少个都不多占内存。窗口会拒绝的请求和不能满足的划分，在标准错误输出
中文和英文的说明，退出状态为 2；超过 8192 个子网时不询问，直接输出。

退出状态：0 成功（读取端提前关闭管道也算成功）；1 无法写出结果（如磁盘已满）；
2 用法错误或请求被拒绝。

示例：
  tavrel-plan 192.168.1 4
  tavrel-plan --saved 172.16.0 300 > Result.txt
  tavrel-plan --csv 10.0.0 4194304 | head
  tavrel-plan --subnet 3 192.168.1 6
  tavrel-plan 10.20.0.0/16 --count 64
  tavrel-plan 172.16.0.0/22 --hosts 30
  tavrel-plan 2001:db8::/48 --prefix 64 --csv | head
  tavrel-plan 192.77.33.0/24 --needs 'LAN1=50,LAN2=25,LAN3=10,LAN4=10,LAN5=6,WAN1=2,WAN2=2,WAN3=2'
  tavrel-plan 10.0.0.0/8 --needs '销售=500,研发=250,WAN1=2' --json


Usage: tavrel-plan [OPTION]... ADDRESS COUNT
       tavrel-plan BLOCK (--count N | --hosts H | --prefix Q | --needs LIST) [--csv | --json]

The first form divides a class A, B or C network into equal subnets. The output
is, character for character, what the result list of the Tavrel window holds
after the same request. The second form divides any IPv4 or IPv6 block: into N
equal subnets, into equal subnets of at least H usable hosts, into every /Q, or
by a list of needs into subnets of different sizes (VLSM). A first operand with
a / in it, or any of --count, --hosts, --prefix and --needs, makes the second
form.

  ADDRESS  the first three octets of the IP address, dotted, such as 172.16.0 or
           172.016.000. Each octet has one to three digits and is padded to the
           three digits the window shows (16 is 016). A fourth octet may follow,
           but only as 0. A class plan takes only its class's own octets
           (10.20.0 divides all of 10.0.0.0/8); when the octets after them are
           not 0, a note on standard error says so.
  COUNT    read as the window reads its count field: leading blanks, a sign, and
           hexadecimal digits after $, x or 0x are allowed; a text that is no
           integer counts as 0 (and is refused). At most 7 characters, the length
           of the window's count field; a longer text is refused as a usage error,
           never cut short. A COUNT that begins with - (such as -3) needs no --,
           unless a letter follows the - (such as -x5).
  BLOCK    ADDRESS/PREFIX: IPv4 such as 192.168.1.0/24 (octets 0 to 255, no
           leading zeros), IPv6 in any form RFC 4291 allows, such as
           2001:db8::/48. A block with host bits set (192.168.1.77/24) is planned
           from its network, and a note on standard error says so.

Ways to divide a BLOCK (one of them):
  --count N       into at least N equal subnets: the prefix grows by log2 N
                  rounded up, and all the subnets that many bits give are listed
  --hosts H       into the smallest equal subnets of at least H usable hosts
                  (IPv4 no longer than /30)
  --prefix Q      every /Q of the block (Q or /Q)
  --needs LIST    by needs: comma-separated, each HOSTS or NAME=HOSTS (a NAME is
                  any text without , or =). Each need gets the smallest subnet
                  that holds it (IPv4 subnets hold a power of two less 2 hosts,
                  so a point-to-point need of 2 gets a /30), placed largest first,
                  needs of one size in the order given, from the start of the
                  block; the space left follows as the fewest aligned blocks
  Blanks around the BLOCK, the values and each need are ignored.

Options:
  --saved         (ADDRESS COUNT) the bytes that saving the result list from the
                  window writes: GBK, each line ended by CR LF
  --csv           one CSV row per subnet. ADDRESS COUNT: number, network, first
                  host, last host, broadcast address. BLOCK: the header
                  number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts,
                  names quoted as RFC 4180 says; the free blocks of a plan by
                  needs follow with number, name and needed empty; mask and
                  broadcast are empty for IPv6
  --json          JSON. ADDRESS COUNT: the request, class, network, mask, bit
                  counts and subnet counts, and one record per subnet. BLOCK: the
                  summary, "subnets" and "free". A count up to 2^53 - 1 is a
                  number, a larger one a string of decimal digits: never rounded
  --subnet K      (ADDRESS COUNT) subnet K's mask, subnet address and broadcast
                  address, dotted and as binary octets, as the window's subnet
                  details show subnet K
  -h, --help      show this help
  -V, --version   show the version
  --              no argument after this is an option

By default the ADDRESS COUNT form writes the result list's text, the BLOCK form
a table in Chinese: the summary, one aligned row per subnet and, for needs, the
free blocks after them; both in UTF-8 with LF line ends. CSV and JSON give every
address in plain dotted decimal (IPv4) or in RFC 5952 form (IPv6). Subnets are
written as they are worked out: any number of them takes no more memory. A
request the window refuses, or a plan the block cannot have, prints a message in
Chinese and English on standard error and exits with status 2; above 8192 subnets
there is no question, the listing is written.

Exit status: 0 done (also when the reader closes the pipe early); 1 the output
could not be written (a full disk, for instance); 2 a usage error or a refused
request.

Examples:
  tavrel-plan 192.168.1 4
  tavrel-plan --saved 172.16.0 300 > Result.txt
  tavrel-plan --csv 10.0.0 4194304 | head
  tavrel-plan --subnet 3 192.168.1 6
  tavrel-plan 10.20.0.0/16 --count 64
  tavrel-plan 172.16.0.0/22 --hosts 30
  tavrel-plan 2001:db8::/48 --prefix 64 --csv | head
  tavrel-plan 192.77.33.0/24 --needs 'LAN1=50,LAN2=25,LAN3=10,LAN4=10,LAN5=6,WAN1=2,WAN2=2,WAN3=2'
  tavrel-plan 10.0.0.0/8 --needs '销售=500,研发=250,WAN1=2' --json
)");
}

} // namespace cli::texts

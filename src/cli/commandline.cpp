#include "commandline.h"

#include "addressargument.h"

namespace {

CommandLine usage(const QString& chinese, const QString& english) {
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.error = {chinese, english};
    return line;
}

// An argument is an option when a letter or a second "-" follows its "-"; anything else, such
// as "-3" or "-$10", is a positional argument, so negative counts need no "--".
bool looksLikeOption(const QString& argument) {
    return argument.size() >= 2 && argument[0] == QLatin1Char('-') &&
           (argument[1] == QLatin1Char('-') || argument[1].isLetter());
}

bool readSubnetPosition(const QString& text, planning::SubnetPosition* number) {
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    *number = planning::SubnetPosition(value);
    return true;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            CommandLine line;
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-V")) {
            CommandLine line;
            line.action = CommandLine::Action::Version;
            return line;
        }
    }

    CommandLine line;
    line.action = CommandLine::Action::Plan;
    QStringList positional;
    bool outputChosen = false;
    const auto choose = [&](OutputKind kind, const QString& option) -> bool {
        if (outputChosen && line.output != kind) {
            line = usage(
                QStringLiteral("%1 不能与其他输出选项同用").arg(option),
                QStringLiteral("%1 cannot be combined with another output option").arg(option));
            return false;
        }
        outputChosen = true;
        line.output = kind;
        return true;
    };

    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !looksLikeOption(argument)) {
            positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--saved")) {
            if (!choose(OutputKind::Saved, argument))
                return line;
        } else if (argument == QLatin1String("--csv")) {
            if (!choose(OutputKind::Csv, argument))
                return line;
        } else if (argument == QLatin1String("--json")) {
            if (!choose(OutputKind::Json, argument))
                return line;
        } else if (argument == QLatin1String("--subnet") ||
                   argument.startsWith(QLatin1String("--subnet="))) {
            QString value;
            if (argument.contains(QLatin1Char('='))) {
                value = argument.section(QLatin1Char('='), 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return usage(QStringLiteral("--subnet 需要一个子网序号"),
                             QStringLiteral("--subnet needs a subnet number"));
            }
            if (!choose(OutputKind::Subnet, QStringLiteral("--subnet")))
                return line;
            if (!readSubnetPosition(value, &line.subnet))
                return usage(
                    QStringLiteral("子网序号应为正整数：%1").arg(value),
                    QStringLiteral("the subnet number must be a positive integer: %1").arg(value));
        } else {
            return usage(
                QStringLiteral("未知选项 %1（以 - 开头的子网数量请写在 -- 之后）").arg(argument),
                QStringLiteral("unknown option %1 (put a COUNT that begins with - "
                               "after --)")
                    .arg(argument));
        }
    }

    if (positional.size() != 2)
        return usage(QStringLiteral("需要两个参数：地址 和 子网数量"),
                     QStringLiteral("expected two arguments: ADDRESS and COUNT"));
    const std::optional<AddressOctets> address = readAddressArgument(positional[0]);
    if (!address)
        return usage(QStringLiteral("地址应为三段以点分隔的 0 到 999 的数字（第四段只能是 "
                                    "0），如 172.16.0：%1")
                         .arg(positional[0]),
                     QStringLiteral("ADDRESS must be three dotted octets of one to three "
                                    "digits (a fourth only as 0), such as 172.16.0: %1")
                         .arg(positional[0]));
    const QString& count = positional[1];
    if (count.size() > maxCountCharacters)
        return usage(QStringLiteral("子网数量最多 %1 个字符，与窗口的子网数量栏相同：%2")
                         .arg(maxCountCharacters)
                         .arg(count),
                     QStringLiteral("COUNT has at most %1 characters, as the window's count "
                                    "field: %2")
                         .arg(maxCountCharacters)
                         .arg(count));
    line.request = {address->ip1, address->ip2, address->ip3, count};
    return line;
}

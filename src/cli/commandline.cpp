#include "cli/commandline.h"

#include "cli/addressargument.h"
#include "cli/clitexts.h"

namespace {

CommandLine usage(const UsageError& error) {
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.error = error;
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
            line = usage(cli::texts::outputsCombined(option));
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
                return usage(cli::texts::subnetWithoutNumber());
            }
            if (!choose(OutputKind::Subnet, QStringLiteral("--subnet")))
                return line;
            if (!readSubnetPosition(value, &line.subnet))
                return usage(cli::texts::subnetNotPositive(value));
        } else {
            return usage(cli::texts::unknownOption(argument));
        }
    }

    if (positional.size() != 2)
        return usage(cli::texts::twoArgumentsExpected());
    const std::optional<AddressOctets> address = readAddressArgument(positional[0]);
    if (!address)
        return usage(cli::texts::badAddress(positional[0]));
    const QString& count = positional[1];
    if (count.size() > maxCountCharacters)
        return usage(cli::texts::countTooLong(count));
    line.request = {address->ip1, address->ip2, address->ip3, count};
    return line;
}

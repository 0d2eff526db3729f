/*
 * Turns the program's arguments into one CommandLine value, whose action tells the caller which
 * form was asked for. A first scan looks only for help and version; a second sorts the arguments
 * into options and operands, with each operand's number kept beside it. Once the options have been
 * read, the choices recorded on the way and the look of the operands decide between the plan file,
 * set, details, block and class forms. A refusal returns at once as a Usage action with its error,
 * so the order of the tests decides which fault is reported.
 */
#include "cli/commandline.h"

#include "cli/addressargument.h"
#include "cli/planfileerrors.h"
#include "cli/usageerrors.h"

#include <optional>

namespace cli {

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
    // The size test comes first so that argument[1] exists; a lone "-" is therefore an operand,
    // which setForm can take as standard input.
    return argument.size() >= 2 && argument[0] == QLatin1Char('-') &&
           (argument[1] == QLatin1Char('-') || argument[1].isLetter());
}

// Reads plain decimal digits, leading zeros included ("007" gives 7); blanks and signs are
// refused, and *number is written only on success.
bool readSubnetPosition(const QString& text, classplan::SubnetPosition* number) {
    // Ten digits at most keep the value below 10^10, so the sum in the loop cannot overflow a
    // qint64.
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 value = 0;
    for (QChar c : text) {
        // ASCII digits only: QChar::isDigit would also let other scripts' digits through, and
        // subtracting '0' from those does not give the digit's value.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    *number = classplan::SubnetPosition(value);
    return true;
}

// "--name" or "--name=value".
bool isOption(const QString& argument, QLatin1String name) {
    // The character after the name must be "=", so "--counts" is not taken for "--count"; the size
    // test keeps that index in range.
    return argument == name || (argument.startsWith(name) && argument.size() > name.size() &&
                                argument[name.size()] == QLatin1Char('='));
}

// The block form's ways of dividing, by option.
std::optional<planning::PlanMode> modeOption(const QString& argument) {
    if (isOption(argument, QLatin1String("--count")))
        return planning::PlanMode::Count;
    if (isOption(argument, QLatin1String("--hosts")))
        return planning::PlanMode::Hosts;
    if (isOption(argument, QLatin1String("--prefix")))
        return planning::PlanMode::Prefix;
    if (isOption(argument, QLatin1String("--needs")))
        return planning::PlanMode::Needs;
    return std::nullopt;
}

// The set operations, by option.
std::optional<SetOperation> setOption(const QString& argument) {
    if (argument == QLatin1String("--summarize"))
        return SetOperation::Summarize;
    if (argument == QLatin1String("--ranges"))
        return SetOperation::Ranges;
    if (argument == QLatin1String("--supernet"))
        return SetOperation::Supernet;
    if (argument == QLatin1String("--overlaps"))
        return SetOperation::Overlaps;
    if (argument == QLatin1String("--exclude"))
        return SetOperation::Exclude;
    return std::nullopt;
}

// An operand that can only be an address with its prefix or a mask: the class form's ADDRESS
// has three parts (a fourth only as 0, with a COUNT after it), and no ":".
bool looksLikeAddress(const QString& operand) {
    return operand.contains(QLatin1Char(':')) || operand.count(QLatin1Char('.')) >= 3;
}

// Whether the operands, with no option that names another form, ask for an address's details.
bool detailsForm(const QStringList& positional) {
    // A first operand of blanks alone would let the second pass for the address.
    if (positional.isEmpty() || positional[0].trimmed().isEmpty())
        return false;
    const QString& first = positional[0];
    if (first.contains(QLatin1Char('/')) || first.contains(QLatin1Char(':')))
        return true;
    if (positional.size() == 1)
        return looksLikeAddress(first);
    // More operands after the mask are the details' refusal, not the class form's.
    return looksLikeAddress(positional[1]);
}

// numbers runs parallel to positional, so the same index serves both, also when --exclude's block
// is skipped.
CommandLine setForm(CommandLine line, const QStringList& positional,
                    const std::vector<qint64>& numbers) {
    line.action = CommandLine::Action::SetOperation;
    qsizetype first = 0;
    if (line.set.operation == SetOperation::Exclude) {
        if (positional.isEmpty())
            return usage(texts::excludeWithoutBlock());
        line.set.block = positional[0];
        first = 1;
    }
    for (qsizetype i = first; i < positional.size(); ++i)
        line.set.items.push_back({numbers[std::size_t(i)], positional[i]});
    // A lone "-" means standard input, but among several items it stays an item. With --exclude
    // the block is not counted, so a block by itself also has its items read from input.
    if (line.set.items.empty() ||
        (line.set.items.size() == 1 && line.set.items.front().text == QLatin1String("-"))) {
        line.set.items.clear();
        line.set.fromInput = true;
    }
    return line;
}

// The value of an option that takes one: after "=", or the next argument whatever it is.
// nullopt when there is none.
std::optional<QString> optionValue(const QStringList& arguments, int* i) {
    const QString& argument = arguments[*i];
    // The first "=" splits, so "--needs=a=3" gives "a=3", and "--count=" gives an empty value
    // rather than nullopt.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals >= 0)
        return argument.mid(equals + 1);
    // Moving *i makes the caller's loop pass over the value. The value is not examined, so in
    // "--count --json" the text "--json" is the count.
    if (*i + 1 < arguments.size())
        return arguments[++*i];
    return std::nullopt;
}

// --open FILE or --check FILE: `other` is an option given with it that belongs to another form
// (empty if none), `output` the output option given (empty if none).
CommandLine planFileForm(CommandLine line, const QStringList& positional, const QString& other,
                         const QString& output) {
    const PlanFileArguments& file = line.planFile;
    const QString form = file.opens() ? QStringLiteral("--open") : QStringLiteral("--check");
    if (file.opens() && file.checks())
        return usage(texts::optionsCombined(QStringLiteral("--open"), QStringLiteral("--check")));
    if (!other.isEmpty())
        return usage(texts::optionsCombined(form, other));
    if (!file.needsOption.isEmpty())
        return usage(texts::optionsCombined(form, file.needsOption));
    if (file.save)
        return usage(texts::optionsCombined(form, QStringLiteral("--save")));
    // The refusal of `other` already covers --saved and --subnet, so of the output options only
    // --csv and --json can go with --open; --check takes none.
    if (file.checks() && !output.isEmpty())
        return usage(texts::optionsCombined(form, output));
    if (!positional.isEmpty())
        return usage(texts::operandWithPlanFile(form, positional[0]));
    line.action = file.opens() ? CommandLine::Action::OpenPlan : CommandLine::Action::CheckPlan;
    return line;
}

CommandLine classForm(CommandLine line, const QStringList& positional) {
    if (positional.size() != 2)
        return usage(texts::twoArgumentsExpected());
    const std::optional<AddressOctets> address = readAddressArgument(positional[0]);
    if (!address)
        return usage(texts::badAddress(positional[0]));
    const QString& count = positional[1];
    // Only the length is tested here; the count goes into the request as typed, digits or not.
    if (count.size() > maxCountCharacters)
        return usage(texts::countTooLong(count));
    line.request = {address->firstOctet, address->secondOctet, address->thirdOctet, count};
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    // Scanning ahead lets help and version win over an earlier argument that would be refused.
    // Option values are scanned too, so "--needs --help" asks for help; after "--" the words are
    // operands.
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
    QString outputOption;
    // Records the output kind. Repeating one kind is allowed, a second kind is not; on false, line
    // already holds the refusal and the caller must return it.
    const auto choose = [&](OutputKind kind, const QString& option) -> bool {
        if (outputChosen && line.output != kind) {
            line = usage(texts::outputsCombined(option));
            return false;
        }
        outputChosen = true;
        outputOption = option;
        line.output = kind;
        return true;
    };
    QString classOption; // --saved or --subnet, which the block form has not
    bool modeChosen = false;
    bool setChosen = false;
    // Each operand's number among the arguments, from 1, which names an item in refusals.
    std::vector<qint64> numbers;
    UsageError planFileError;

    bool optionsEnded = false;
    // The option readers take the address of i and may advance it past a value, so a range loop
    // would not do here.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !looksLikeOption(argument)) {
            positional << argument;
            numbers.push_back(i + 1);
            continue;
        }
        // Its second "-" makes this look like an option, so the first separator arrives here and
        // is not kept as an operand; a later "--" is one.
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--saved")) {
            if (!choose(OutputKind::Saved, argument))
                return line;
            classOption = argument;
        } else if (argument == QLatin1String("--csv")) {
            if (!choose(OutputKind::Csv, argument))
                return line;
        } else if (argument == QLatin1String("--json")) {
            if (!choose(OutputKind::Json, argument))
                return line;
        } else if (isOption(argument, QLatin1String("--subnet"))) {
            const std::optional<QString> value = optionValue(arguments, &i);
            if (!value)
                return usage(texts::subnetWithoutNumber());
            if (!choose(OutputKind::Subnet, QStringLiteral("--subnet")))
                return line;
            if (!readSubnetPosition(*value, &line.subnet))
                return usage(texts::subnetNotPositive(*value));
            classOption = QStringLiteral("--subnet");
        } else if (const std::optional<planning::PlanMode> mode = modeOption(argument)) {
            const QString option = argument.section(QLatin1Char('='), 0, 0);
            // Even the same way given twice is refused, unlike a repeated output or set operation.
            if (modeChosen)
                return usage(texts::modesCombined(option));
            const std::optional<QString> value = optionValue(arguments, &i);
            if (!value)
                return usage(texts::optionWithoutValue(option));
            modeChosen = true;
            line.block.mode = *mode;
            line.block.option = option;
            line.block.value = *value;
        } else if (const std::optional<SetOperation> operation = setOption(argument)) {
            if (setChosen && line.set.operation != *operation)
                return usage(texts::optionsCombined(argument, line.set.option));
            setChosen = true;
            line.set.operation = *operation;
            line.set.option = argument;
        } else if (const PlanFileOptionRead read =
                       readPlanFileOption(arguments, &i, &line.planFile, &planFileError);
                   read != PlanFileOptionRead::NotOurs) {
            if (read == PlanFileOptionRead::Refused)
                return usage(planFileError);
        } else {
            return usage(texts::unknownOption(argument));
        }
    }

    const PlanFileArguments& planFile = line.planFile;
    if (planFile.opens() || planFile.checks()) {
        // One clashing option is enough for the refusal: a way to divide comes first, then a set
        // operation, then --saved or --subnet.
        const QString other =
            modeChosen ? line.block.option : (setChosen ? line.set.option : classOption);
        return planFileForm(line, positional, other, outputOption);
    }
    const bool planFileOptions = planFile.shapesPlan() || planFile.save;
    if (planFileOptions && (setChosen || !classOption.isEmpty())) {
        return usage(texts::optionsCombined(
            planFile.needsOption.isEmpty() ? QStringLiteral("--save") : planFile.needsOption,
            setChosen ? line.set.option : classOption));
    }

    if (setChosen) {
        // A set operation writes its results one a line, as CSV or as JSON.
        if (modeChosen)
            return usage(texts::optionsCombined(line.block.option, line.set.option));
        if (!classOption.isEmpty())
            return usage(texts::optionsCombined(classOption, line.set.option));
        return setForm(line, positional, numbers);
    }
    const bool detailsOutput = line.output == OutputKind::Text || line.output == OutputKind::Json;
    if (!modeChosen && !planFileOptions && classOption.isEmpty() && detailsOutput &&
        detailsForm(positional)) {
        line.action = CommandLine::Action::Details;
        line.address = positional.join(QLatin1Char(' '));
        for (qsizetype i = 0; i < positional.size(); ++i)
            line.addressArguments.push_back({numbers[std::size_t(i)], positional[i]});
        return line;
    }

    // This must come after the details test, since a "/" in the first operand fits both forms.
    const bool blockForm = modeChosen || planFileOptions ||
                           (!positional.isEmpty() && positional[0].contains(QLatin1Char('/')));
    if (!blockForm)
        return classForm(line, positional);

    line.action = CommandLine::Action::PlanBlock;
    if (!classOption.isEmpty())
        return usage(texts::classOptionInBlockForm(classOption));
    // Besides refusing extra operands, this guarantees that positional[0] exists below.
    if (positional.size() != 1)
        return usage(texts::oneBlockExpected());
    if (!modeChosen)
        return usage(texts::modeMissing(positional[0]));
    if (planFile.shapesPlan() && line.block.mode != planning::PlanMode::Needs)
        return usage(texts::needsOnly(planFile.needsOption, line.block.option));
    // Standard input is read once.
    if (planFile.existing && *planFile.existing == QLatin1String("-") &&
        line.block.value == QLatin1String("-"))
        return usage(texts::bothFromInput());
    line.block.block = positional[0];
    return line;
}

} // namespace cli

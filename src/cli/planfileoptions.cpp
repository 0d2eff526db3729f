/*
 * Recognises the options that belong to plan files and stores what was given, one option per call.
 * The caller's index moves only when the value stands in the next argument, and is then left on
 * that value. Along the way the first option that shapes a plan is remembered, and later ones do
 * not replace it.
 */
#include "cli/planfileoptions.h"

#include "cli/usageerrors.h"

namespace cli {

namespace {

// "--name" or "--name=value".
bool isPlanFileOption(const QString& argument, QLatin1String name) {
    // The character after the name must be "=", so "--openx" does not pass for "--open"; the size
    // test comes first to keep the index inside the string.
    return argument == name || (argument.startsWith(name) && argument.size() > name.size() &&
                                argument[name.size()] == QLatin1Char('='));
}

} // namespace

PlanFileOptionRead readPlanFileOption(const QStringList& arguments, int* i, PlanFileArguments* into,
                                      UsageError* error) {
    const QString& argument = arguments[*i];
    // Takes no value and may be repeated; "--nibble=x" matches nothing here and comes back as
    // NotOurs.
    if (argument == QLatin1String("--nibble")) {
        into->nibble = true;
        if (into->needsOption.isEmpty())
            into->needsOption = argument;
        return PlanFileOptionRead::Taken;
    }
    static const QLatin1String withValue[] = {QLatin1String("--open"), QLatin1String("--check"),
                                              QLatin1String("--existing"),
                                              QLatin1String("--growth"), QLatin1String("--save")};
    for (const QLatin1String name : withValue) {
        if (!isPlanFileOption(argument, name))
            continue;
        const QString option(name);
        QString value;
        // The first "=" ends the name, so "--save=a=b" gives the value "a=b".
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (*i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, even when it starts with "--".
            value = arguments[++*i];
        } else {
            *error = texts::optionWithoutValue(option);
            return PlanFileOptionRead::Refused;
        }
        // opens() and checks() tell given from absent by isNull(), so an empty value must not stay
        // null, or a second --open would go unnoticed.
        if (value.isNull())
            value = QLatin1String("");
        const auto once = [&](auto& slot, bool given) {
            if (given) {
                *error = texts::optionsCombined(option, option);
                return false;
            }
            slot = value;
            return true;
        };
        bool read = true;
        if (option == QLatin1String("--open")) {
            read = once(into->open, into->opens());
        } else if (option == QLatin1String("--check")) {
            read = once(into->check, into->checks());
        } else if (option == QLatin1String("--existing")) {
            read = once(into->existing, into->existing.has_value());
        } else if (option == QLatin1String("--growth")) {
            read = once(into->growth, into->growth.has_value());
        } else {
            read = once(into->save, into->save.has_value());
        }
        if (!read)
            return PlanFileOptionRead::Refused;
        if ((option == QLatin1String("--existing") || option == QLatin1String("--growth")) &&
            into->needsOption.isEmpty())
            into->needsOption = option;
        return PlanFileOptionRead::Taken;
    }
    return PlanFileOptionRead::NotOurs;
}

} // namespace cli

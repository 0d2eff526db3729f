#pragma once

#include "planning/checks.h"
#include "planning/subnetposition.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

enum class OutputKind {
    Text,   // the result list's lines, UTF-8, LF
    Saved,  // the bytes a save of the result list writes: GBK, CR LF
    Csv,    // one record per subnet
    Json,   // the plan and one record per subnet
    Subnet, // one subnet's addresses, as the detail browser shows them
};

// A message for a command line the program cannot use, in both languages.
struct UsageError {
    QString chinese;
    QString english;
};

// What the command line asks for.
struct CommandLine {
    enum class Action { Plan, Help, Version, Usage };
    Action action = Action::Usage;
    OutputKind output = OutputKind::Text;
    // The entry fields as the window would hold them: three-digit octet texts and the count as
    // typed.
    planning::RequestTexts request;
    planning::SubnetPosition subnet; // with --subnet
    UsageError error;                // when action is Usage
};

// The count field of the window holds at most this many characters.
constexpr int maxCountCharacters = 7;

// Reads the arguments after the program name. --help and --version win over everything else.
CommandLine parseCommandLine(const QStringList& arguments);

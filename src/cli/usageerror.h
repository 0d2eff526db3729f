#pragma once

#include <QString>

namespace cli {

// A message in both languages: for a command line the program cannot use, or a note.
struct UsageError {
    QString chinese;
    QString english;
};

} // namespace cli

#include "cli/argumenttext.h"
#include "cli/cliprogram.h"

#include <csignal>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // A reader that stops early (| head) shows up as EPIPE, which ends the program quietly.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << cli::argumentText(argv[i]);
    return cli::runTavrelPlan(arguments, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}

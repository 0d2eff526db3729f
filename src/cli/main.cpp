#include "cli/argumenttext.h"
#include "cli/cliprogram.h"

#include <csignal>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char* argv[]) {
    // A reader that stops early (| head) shows up as EPIPE, which ends the program quietly.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
    // The program runs once and ends: what it frees (a plan file's parsed text, once the plan is
    // read from it) is kept for what it takes next (the plan's pieces) rather than handed back
    // and faulted in afresh, a page at a time, which costs more than reading the file.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << cli::argumentText(argv[i]);
    return cli::runTavrelPlan(arguments, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}

#pragma once

// Measured child processes for the benchmarks that compare whole programs (Linux): started with
// an argument list, never through a shell, and waited for with wait4 for their times and peak
// memory.

#include <QByteArray>
#include <QStandardPaths>
#include <QString>

#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// Milliseconds on the monotonic clock.
inline double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A path for a child's stream that throws away what it writes and gives it nothing to read.
inline const QByteArray nullDevice = QByteArrayLiteral("/dev/null");

// How one child ended, and what it cost.
struct ChildRun {
    bool started = false;
    int status = -1; // the exit status, or -1 when it did not exit normally
    double ms = 0;
    double cpuMs = 0; // user and system time
    long peakKb = 0;  // the highest resident size, as wait4 reports it

    bool succeeded() const { return started && status == 0; }
};

// Starts `program` (looked up along PATH) with `arguments`, its standard input read from `in`,
// its standard output and error written to `out` and `err` (each inherited from this process
// when empty), and waits for it.
inline ChildRun runChild(const QByteArray& program, const std::vector<QByteArray>& arguments,
                         const QByteArray& in = QByteArray(), const QByteArray& out = QByteArray(),
                         const QByteArray& err = QByteArray()) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!in.isEmpty())
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.constData(), O_RDONLY, 0);
    if (!out.isEmpty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (!err.isEmpty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    ChildRun finished;
    const double start = nowMs();
    pid_t pid = 0;
    const int failed =
        posix_spawnp(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return finished;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return finished;
    finished.ms = nowMs() - start;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    finished.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    finished.peakKb = usage.ru_maxrss;
    finished.started = true;
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

// Whether a program of that name is found along PATH.
inline bool installed(const char* program) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

} // namespace bench

// Prints how fast tavrel-plan writes the largest listing (010.000.000 divided into 4,194,304
// subnets) to a file, against one plain write loop writing the same bytes, its peak resident
// memory, and how it compares with the command-line subnet calculators sipcalc and ipcalc-ng
// splitting 10.0.0.0/8 into /30 networks, when they are installed. Every program is started
// with an argument list and its standard output sent to a file in a temporary folder.
//
//   bench_cli [path of tavrel-plan] [runs]
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Run {
    bool ok = false;
    double ms = 0;
};

// The program's arguments as the exec calls want them.
class ArgumentVector {
public:
    ArgumentVector(const QString& program, const QStringList& arguments) {
        m_storage.push_back(QFile::encodeName(program));
        for (const QString& a : arguments)
            m_storage.push_back(a.toLocal8Bit());
        for (QByteArray& s : m_storage)
            m_pointers.push_back(s.data());
        m_pointers.push_back(nullptr);
    }
    char* const* data() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_storage;
    std::vector<char*> m_pointers;
};

// Starts program with its arguments, standard output to outPath, and waits for it.
Run timeProgram(const QString& program, const QStringList& arguments, const QString& outPath) {
    QFile::remove(outPath); // a fresh file each time, as for the baseline
    ArgumentVector argv(program, arguments);
    const QByteArray out = QFile::encodeName(outPath);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    const double start = nowMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.data()[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::printf("cannot start %s: %s\n", argv.data()[0], std::strerror(spawned));
        return run;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.ms = nowMs() - start;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok)
        std::printf("%s did not finish with status 0\n", argv.data()[0]);
    return run;
}

// A field of a process's /proc status in kilobytes, -1 when missing.
long statusKb(pid_t pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The program's own peak resident memory: read from its status when it is about to exit,
// stopped there by ptrace. (A child's getrusage maximum would also count the memory of the
// process that started it, which it shares until exec.) -1 when it cannot be measured.
long peakResidentKb(const QString& program, const QStringList& arguments, const QString& outPath) {
    ArgumentVector argv(program, arguments);
    const QByteArray out = QFile::encodeName(outPath);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 ||
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) < 0)
            _exit(127);
        execv(argv.data()[0], argv.data());
        _exit(127);
    }
    long peak = -1;
    int status = 0;
    // The first stop is the exec.
    if (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
            int pass = 0;
            if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
                peak = statusKb(pid, "VmHWM");
            else
                pass = WSTOPSIG(status);
            ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return peak;
}

// The best of several runs: the one least disturbed by whatever else the machine does.
Run bestOf(int runs, const QString& program, const QStringList& arguments, const QString& out) {
    Run best;
    for (int i = 0; i < runs; ++i) {
        const Run run = timeProgram(program, arguments, out);
        if (!run.ok)
            return run;
        if (!best.ok || run.ms < best.ms)
            best = run;
    }
    return best;
}

// The baseline: the bytes already in memory, written to a new file by one loop of 1 MiB writes.
double writeLoopMs(const QByteArray& bytes, const QString& outPath) {
    QFile::remove(outPath);
    const QByteArray path = QFile::encodeName(outPath);
    const double start = nowMs();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return -1;
    constexpr qint64 chunk = qint64(1) << 20;
    for (qint64 at = 0; at < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + at, size_t(std::min(chunk, bytes.size() - at)));
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        at += n;
    }
    ::close(fd);
    return nowMs() - start;
}

} // namespace

int main(int argc, char* argv[]) {
    const QString tavrelPlan =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TAVREL_PLAN_PATH);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::printf("cannot create a temporary folder\n");
        return 1;
    }
    const QString listing = folder.filePath(QStringLiteral("tavrel-plan.txt"));
    const QString copy = folder.filePath(QStringLiteral("write-loop.txt"));

    // tavrel-plan and the write loop take turns, so a busy spell of the machine falls on both.
    const QStringList request{QStringLiteral("010.000.000"), QStringLiteral("4194304")};
    Run plan = timeProgram(tavrelPlan, request, listing);
    if (!plan.ok)
        return 1;
    QFile produced(listing);
    if (!produced.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = produced.readAll();
    produced.close();
    double loop = -1;
    for (int i = 0; i < runs; ++i) {
        const double ms = writeLoopMs(bytes, copy);
        if (ms < 0) {
            std::printf("the write loop failed\n");
            return 1;
        }
        loop = loop < 0 ? ms : std::min(loop, ms);
        if (i + 1 < runs) {
            const Run run = timeProgram(tavrelPlan, request, listing);
            if (!run.ok)
                return 1;
            plan.ms = std::min(plan.ms, run.ms);
        }
    }
    QFile::remove(copy);

    std::printf("runs per figure: %d, best run taken\n", runs);
    std::printf("tavrel-plan 010.000.000 4194304 to a file: %.1f ms (%lld bytes)\n", plan.ms,
                static_cast<long long>(bytes.size()));
    std::printf("plain write loop, same bytes: %.1f ms\n", loop);
    std::printf("tavrel-plan / plain write loop: %.2f x (goal at most 1.5 x)\n", plan.ms / loop);
    const long peakKb = peakResidentKb(tavrelPlan, request, listing);
    if (peakKb < 0)
        std::printf("tavrel-plan peak resident memory: cannot be measured here (no ptrace)\n");
    else
        std::printf("tavrel-plan peak resident memory: %.1f MB (goal under 10 MB)\n",
                    peakKb / 1024.0);

    struct Peer {
        const char* name;
        QStringList arguments;
    };
    const Peer peers[] = {
        {"sipcalc", {QStringLiteral("-s"), QStringLiteral("30"), QStringLiteral("10.0.0.0/8")}},
        {"ipcalc-ng", {QStringLiteral("-S"), QStringLiteral("30"), QStringLiteral("10.0.0.0/8")}},
    };
    for (const Peer& peer : peers) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(peer.name));
        const QByteArray shown =
            (QLatin1String(peer.name) + QLatin1Char(' ') + peer.arguments.join(QLatin1Char(' ')))
                .toLocal8Bit();
        if (path.isEmpty()) {
            std::printf("%s: not installed, not timed\n", shown.constData());
            continue;
        }
        const Run run = bestOf(std::min(runs, 3), path, peer.arguments,
                               folder.filePath(QLatin1String(peer.name) + QStringLiteral(".txt")));
        if (!run.ok)
            continue;
        std::printf("%s to a file: %.1f ms\n", shown.constData(), run.ms);
        std::printf("%s / tavrel-plan: %.1f x (goal at least 20 x)\n", peer.name, run.ms / plan.ms);
    }
    return 0;
}

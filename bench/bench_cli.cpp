// Prints how fast tavrel-plan writes three large outputs to a file, each against one plain write
// loop writing the same bytes and against a command-line subnet calculator splitting the same
// block, with its peak resident memory:
//  - the class form's largest listing, 010.000.000 divided into 4,194,304 subnets (sipcalc and
//    ipcalc-ng splitting 10.0.0.0/8 into /30 networks);
//  - 10.0.0.0/8 --prefix 30 --csv, 4,194,304 rows (ipcalc-ng -S 30 10.0.0.0/8);
//  - 2001:db8::/40 --prefix 64 --csv, 16,777,216 rows (ipcalc-ng -S 64 2001:db8::/40).
// Then a plan of 100,000 needs read from a file (--needs @FILE: more than one argument may hold),
// against the same plan of 5,000 needs given as a LIST, per need.
// And plan files opened with --open FILE --csv, against the write loop of the same bytes and
// the goal of the plan files (each open under 200 ms at 100,000 entries, a 4,194,304-row split
// saved in under 1 KB and opened in flat memory):
//  - a plan of 100,000 named needs in 10.0.0.0/8 (placed again as it is opened);
//  - 10.0.0.0/13 split into /30 with 100,000 of its 131,072 rows named by hand, one entry a line;
//  - 10.0.0.0/8 --count 4194304 as --save writes it, and the same with one row named, which
//    streams the runs left on either side as the split does.
// The calculators are timed when installed (Debian: apt-get install ipcalc-ng sipcalc); this
// program installs nothing. Every program is started with an argument list and its standard
// output sent to a file in a temporary folder (under TMPDIR: the figures depend on whether it
// lies on a disk or in memory, which is printed). Times are whole processes, best of several
// runs, wall clock and, as the machine may be busy, processor time.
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
#include <sys/resource.h>
#include <sys/vfs.h>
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
    double cpuMs = 0; // user and system time
};

double cpuMsOf(const rusage& usage) {
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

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
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.ms = nowMs() - start;
    run.cpuMs = cpuMsOf(usage);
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
            best.ms = run.ms;
        best.cpuMs = best.ok ? std::min(best.cpuMs, run.cpuMs) : run.cpuMs;
        best.ok = true;
    }
    return best;
}

// The baseline: the bytes already in memory, written to a new file by one loop of 1 MiB writes.
Run writeLoop(const QByteArray& bytes, const QString& outPath) {
    QFile::remove(outPath);
    const QByteArray path = QFile::encodeName(outPath);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const double start = nowMs();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    if (fd < 0)
        return run;
    constexpr qint64 chunk = qint64(1) << 20;
    for (qint64 at = 0; at < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + at, size_t(std::min(chunk, bytes.size() - at)));
        if (n <= 0) {
            ::close(fd);
            return run;
        }
        at += n;
    }
    ::close(fd);
    run.ms = nowMs() - start;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    run.cpuMs = cpuMsOf(after) - cpuMsOf(before);
    run.ok = true;
    QFile::remove(outPath);
    return run;
}

struct Peer {
    const char* name;
    QStringList arguments;
};

struct Case {
    QStringList arguments;
    double writeLoopGoal; // at most this many times the write loop
    int maxRuns;          // the largest outputs are timed fewer times
    std::vector<Peer> peers;
    double timeGoalMs = 0;    // a goal of its own for the whole run, when above 0
    double memoryGoalMb = 10; // peak resident memory
};

const char* folderKind(const QString& folder) {
    struct statfs info {};
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return "of an unknown kind";
    return info.f_type == 0x01021994 ? "on tmpfs, in memory" : "on a disk file system";
}

QByteArray shown(const char* program, const QStringList& arguments) {
    return (QLatin1String(program) + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')))
        .toLocal8Bit();
}

// One output: tavrel-plan and the write loop take turns, so a busy spell of the machine falls
// on both; then peak memory; then the calculators. False when tavrel-plan failed.
bool measure(const Case& c, const QString& tavrelPlan, int runs, const QTemporaryDir& folder) {
    const QString output = folder.filePath(QStringLiteral("tavrel-plan.out"));
    const QString copy = folder.filePath(QStringLiteral("write-loop.out"));
    runs = std::min(runs, c.maxRuns);
    Run plan = timeProgram(tavrelPlan, c.arguments, output);
    if (!plan.ok)
        return false;
    QByteArray bytes;
    {
        QFile produced(output);
        if (!produced.open(QIODevice::ReadOnly))
            return false;
        bytes = produced.readAll();
    }
    QFile::remove(output);
    Run loop;
    for (int i = 0; i < runs; ++i) {
        const Run l = writeLoop(bytes, copy);
        if (!l.ok) {
            std::printf("the write loop failed\n");
            return false;
        }
        loop.ms = loop.ok ? std::min(loop.ms, l.ms) : l.ms;
        loop.cpuMs = loop.ok ? std::min(loop.cpuMs, l.cpuMs) : l.cpuMs;
        loop.ok = true;
        if (i + 1 < runs) {
            const Run run = timeProgram(tavrelPlan, c.arguments, output);
            QFile::remove(output);
            if (!run.ok)
                return false;
            plan.ms = std::min(plan.ms, run.ms);
            plan.cpuMs = std::min(plan.cpuMs, run.cpuMs);
        }
    }
    const long long size = static_cast<long long>(bytes.size());
    bytes = QByteArray();

    const QByteArray name = shown("tavrel-plan", c.arguments);
    std::printf("\n%s to a file: %.1f ms, processor %.1f ms (%lld bytes, best of %d)\n",
                name.constData(), plan.ms, plan.cpuMs, size, runs);
    std::printf("  plain write loop, same bytes: %.1f ms, processor %.1f ms\n", loop.ms,
                loop.cpuMs);
    std::printf("  tavrel-plan / write loop: %.2f x, processor %.2f x (goal at most %.1f x)\n",
                plan.ms / loop.ms, plan.cpuMs / std::max(loop.cpuMs, 0.001), c.writeLoopGoal);
    if (c.timeGoalMs > 0) {
        std::printf("  tavrel-plan / goal of %.0f ms: %.2f x (goal at most 1 x)\n", c.timeGoalMs,
                    plan.ms / c.timeGoalMs);
    }
    const long peakKb = peakResidentKb(tavrelPlan, c.arguments, output);
    QFile::remove(output);
    if (peakKb < 0)
        std::printf("  peak resident memory: cannot be measured here (no ptrace)\n");
    else
        std::printf("  peak resident memory: %.1f MB (goal under %.0f MB)\n", peakKb / 1024.0,
                    c.memoryGoalMb);

    for (const Peer& peer : c.peers) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(peer.name));
        const QByteArray peerName = shown(peer.name, peer.arguments);
        if (path.isEmpty()) {
            std::printf("  %s: not installed, not timed\n", peerName.constData());
            continue;
        }
        const QString peerOutput =
            folder.filePath(QLatin1String(peer.name) + QStringLiteral(".out"));
        const Run run = bestOf(std::min(runs, 2), path, peer.arguments, peerOutput);
        QFile::remove(peerOutput);
        if (!run.ok)
            continue;
        std::printf("  %s to a file: %.1f ms, processor %.1f ms\n", peerName.constData(), run.ms,
                    run.cpuMs);
        std::printf("  %s / tavrel-plan: %.1f x, processor %.1f x (goal at least 20 x)\n",
                    peer.name, run.ms / plan.ms, run.cpuMs / std::max(plan.cpuMs, 0.001));
        // Writing the bytes alone takes the write loop's time: no program that writes them can
        // be faster than this against the calculator.
        std::printf("  %s / write loop of the same bytes: %.1f x, processor %.1f x (the most "
                    "any writer of these bytes reaches here)\n",
                    peer.name, run.ms / loop.ms, run.cpuMs / std::max(loop.cpuMs, 0.001));
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray fileHead(const char* block, const char* way) {
    return QByteArray("{\n  \"format\": \"tavrel-plan\",\n  \"version\": 1,\n  \"block\": \"") +
           block + "\",\n  \"way\": \"" + way + "\",\n";
}

// A plan of `needs` needs of 2 hosts each, named, in 10.0.0.0/8.
QByteArray needsFile(int needs) {
    QByteArray file = fileHead("10.0.0.0/8", "needs") + "  \"needs\": [\n";
    for (int i = 0; i < needs; ++i) {
        file += "    {\"name\": \"n" + QByteArray::number(i + 1) + "\", \"hosts\": 2}";
        file += i + 1 < needs ? ",\n" : "\n";
    }
    return file + "  ]\n}\n";
}

// 10.0.0.0/13 split into /30 with its first `named` rows named.
QByteArray namedSplitFile(int named) {
    QByteArray file = fileHead("10.0.0.0/13", "prefix") + "  \"prefix\": 30,\n  \"entries\": [\n";
    for (int i = 0; i < named; ++i) {
        const quint32 address = (quint32(10) << 24) + quint32(i) * 4;
        file += "    {\"block\": \"10." + QByteArray::number((address >> 16) & 255) + '.' +
                QByteArray::number((address >> 8) & 255) + '.' + QByteArray::number(address & 255) +
                "/30\", \"kind\": \"allocated\", \"name\": \"r" + QByteArray::number(i + 1) + "\"}";
        file += i + 1 < named ? ",\n" : "\n";
    }
    return file + "  ]\n}\n";
}

// The plan files, written to the folder; their cases, or none when a file cannot be made.
std::vector<Case> planFileCases(const QString& tavrelPlan, const QTemporaryDir& folder) {
    const QString needs = folder.filePath(QStringLiteral("needs.tavrelplan"));
    const QString named = folder.filePath(QStringLiteral("named.tavrelplan"));
    const QString split = folder.filePath(QStringLiteral("split.tavrelplan"));
    const QString edited = folder.filePath(QStringLiteral("edited.tavrelplan"));
    if (!writeFile(needs, needsFile(100000)) || !writeFile(named, namedSplitFile(100000)))
        return {};
    // The split as --save writes it.
    const QString listing = folder.filePath(QStringLiteral("listing.out"));
    const Run saved = timeProgram(
        tavrelPlan, {"10.0.0.0/8", "--count", "4194304", "--csv", "--save", split}, listing);
    QFile::remove(listing);
    QFile savedSplit(split);
    if (!saved.ok || !savedSplit.open(QIODevice::ReadOnly))
        return {};
    const QByteArray splitBytes = savedSplit.readAll();
    std::printf("\n10.0.0.0/8 --count 4194304 saved by --save: %lld bytes (goal under 1024)\n",
                static_cast<long long>(splitBytes.size()));
    QByteArray editedBytes = splitBytes;
    editedBytes.replace(
        "\"entries\": []",
        "\"entries\": [\n    {\"block\": \"10.128.0.0/30\", \"kind\": \"allocated\", \"name\": "
        "\"x\"}\n  ]");
    if (!writeFile(edited, editedBytes))
        return {};
    const auto open = [](const QString& file) {
        return QStringList{QStringLiteral("--open"), file, QStringLiteral("--csv")};
    };
    return {
        {open(needs), 20.0, 7, {}, 200, 100},
        {open(named), 20.0, 7, {}, 200, 100},
        {open(split), 2.0, 3, {}, 0, 10},
        {open(edited), 2.0, 3, {}, 0, 10},
    };
}

// 100,000 needs in a file as a spreadsheet gives them, and the first 5,000 as a LIST (as many as
// one argument holds with room): the time and memory a need costs read from a file against read
// from an argument.
bool measureNeedsFile(const QString& tavrelPlan, int runs, const QTemporaryDir& folder) {
    constexpr int fileNeeds = 100000;
    constexpr int listNeeds = 5000;
    const QString needsPath = folder.filePath(QStringLiteral("needs.txt"));
    QByteArray lines("名称\t主机数\n");
    QByteArray list;
    for (int i = 1; i <= fileNeeds; ++i) {
        const QByteArray name = "VLAN " + QByteArray::number(i);
        const QByteArray hosts = QByteArray::number(i % 50 + 1);
        lines += name + '\t' + hosts + '\n';
        if (i <= listNeeds)
            list += (list.isEmpty() ? "" : ",") + name + '=' + hosts;
    }
    QFile file(needsPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size())
        return false;
    file.close();

    const QString output = folder.filePath(QStringLiteral("needs.out"));
    const QStringList fromFile{"10.0.0.0/8", "--needs", "@" + needsPath, "--csv"};
    const QStringList fromList{"10.0.0.0/8", "--needs", QString::fromLatin1(list), "--csv"};
    const Run file100k = bestOf(runs, tavrelPlan, fromFile, output);
    const long fileKb = peakResidentKb(tavrelPlan, fromFile, output);
    const Run list10k = bestOf(runs, tavrelPlan, fromList, output);
    const long listKb = peakResidentKb(tavrelPlan, fromList, output);
    QFile::remove(output);
    if (!file100k.ok || !list10k.ok)
        return false;
    std::printf("\ntavrel-plan 10.0.0.0/8 --needs @FILE --csv, %d needs (%lld bytes) to a file: "
                "%.1f ms, processor %.1f ms, peak resident memory %.1f MB (best of %d)\n",
                fileNeeds, static_cast<long long>(lines.size()), file100k.ms, file100k.cpuMs,
                fileKb / 1024.0, runs);
    std::printf("  the same with %d needs as a LIST: %.1f ms, processor %.1f ms, peak resident "
                "memory %.1f MB\n",
                listNeeds, list10k.ms, list10k.cpuMs, listKb / 1024.0);
    std::printf("  per need, file / LIST: %.2f x, processor %.2f x\n",
                (file100k.ms / fileNeeds) / (list10k.ms / listNeeds),
                (file100k.cpuMs / fileNeeds) / std::max(list10k.cpuMs / listNeeds, 0.000001));
    return true;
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
    std::printf("outputs in %s, %s; best of up to %d runs\n",
                QFile::encodeName(folder.path()).constData(), folderKind(folder.path()), runs);

    const Peer ipv4Peer{"ipcalc-ng", {"-S", "30", "10.0.0.0/8"}};
    const std::vector<Case> cases = {
        {{"010.000.000", "4194304"},
         1.5,
         runs,
         {{"sipcalc", {"-s", "30", "10.0.0.0/8"}}, ipv4Peer}},
        {{"10.0.0.0/8", "--prefix", "30", "--csv"}, 2.0, runs, {ipv4Peer}},
        {{"2001:db8::/40", "--prefix", "64", "--csv"},
         2.0,
         3,
         {{"ipcalc-ng", {"-S", "64", "2001:db8::/40"}}}},
    };
    for (const Case& c : cases) {
        if (!measure(c, tavrelPlan, runs, folder))
            return 1;
    }
    if (!measureNeedsFile(tavrelPlan, runs, folder))
        return 1;
    const std::vector<Case> planFiles = planFileCases(tavrelPlan, folder);
    if (planFiles.empty()) {
        std::printf("the plan files could not be made\n");
        return 1;
    }
    for (const Case& c : planFiles) {
        if (!measure(c, tavrelPlan, runs, folder))
            return 1;
    }
    return 0;
}

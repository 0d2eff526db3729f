// tavrel-plan's address forms as whole processes, each against a peer on the same input in the
// same run: wall clock and, as the machine may be busy, processor time, and the child's peak
// resident memory (wait4), every run printed, ratios taken from the best run of each side.
//  - the IPv4 country ranges of Debian's geoip-database (read from /usr/share/GeoIP/GeoIP.dat
//    through libGeoIP, opened at run time, into a file of FIRST-LAST lines): --summarize against
//    iprange, and the two sets of blocks compared;
//  - 2,000,000 random IPv4 blocks (/16 to /32): --summarize against iprange (time and peak
//    memory), the blocks compared;
//  - 1,000,000 random IPv6 blocks (/48 to /128 in 2001:db8::/32): --summarize against Python's
//    ipaddress.collapse_addresses (the whole script, and collapse_addresses alone as the script
//    times it), the blocks compared;
//  - 10.0.0.0/8 --exclude 100,000 random subnets (/24 to /32), against iprange --exclude-next;
//  - --overlaps over 1,000,000 random blocks (/20 to /32 in 10.0.0.0/8);
//  - the details of 192.168.1.77/26, against ipcalc-ng on the same address.
// The items reach tavrel-plan on standard input from a file, as they reach iprange; every
// output goes to a file in a temporary folder (under TMPDIR). A peer that is not installed is
// skipped, saying so; `bash bench/addresspeers.sh` (as root) installs them all. This program
// installs nothing, and the program's own dependencies hold none of them.
//
//   bench_addresscli [runs]
#include "ip/addresstext.h"
#include "ip/block.h"
#include "ip/blockparser.h"

#include "childprocess.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <random>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace ip;

namespace {

const char* const geoIpDatabase = "/usr/share/GeoIP/GeoIP.dat";

// ---- Inputs, written by a child process so that this one stays small ----------------------

class LineFile {
public:
    explicit LineFile(const QString& path) : m_file(path) {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
    }
    ~LineFile() { m_file.write(m_chunk); }
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    void add(const QByteArray& line) {
        m_chunk += line;
        m_chunk += '\n';
        if (m_chunk.size() > (1 << 20)) {
            m_file.write(m_chunk);
            m_chunk.clear();
        }
    }

private:
    QFile m_file;
    QByteArray m_chunk;
};

QByteArray blockLine(const Block& block) {
    char text[MaxAddressBytes + 8];
    int n = writeAddress(block.network(), text);
    n += std::snprintf(text + n, 8, "/%d", block.prefix().bits());
    return QByteArray(text, n);
}

// Random blocks with prefix lengths from `shortest` to `longest` inside `within`.
void writeRandomBlocks(const QString& path, std::mt19937_64* random, int count,
                       const char16_t* within, int shortest, int longest) {
    const Block space = parseBlock(within).value().block;
    std::uniform_int_distribution<int> prefixes(shortest, longest);
    LineFile file(path);
    for (int i = 0; i < count; ++i) {
        const Uint128 bits = Uint128((*random)()) << 64 | (*random)();
        const Address address = space.network().plus(bits & lowBits(space.hostBits()));
        file.add(blockLine(Block::containing(address, PrefixLength(prefixes(*random)))));
    }
}

int writeRandomInputs(const QString& folder) {
    std::mt19937_64 random(25);
    writeRandomBlocks(folder + "/ipv4.txt", &random, 2000000, u"0.0.0.0/0", 16, 32);
    writeRandomBlocks(folder + "/ipv6.txt", &random, 1000000, u"2001:db8::/32", 48, 128);
    writeRandomBlocks(folder + "/exclude.txt", &random, 100000, u"10.0.0.0/8", 24, 32);
    writeRandomBlocks(folder + "/overlaps.txt", &random, 1000000, u"10.0.0.0/8", 20, 32);
    LineFile block(folder + "/block.txt");
    block.add("10.0.0.0/8");
    return 0;
}

// The country ranges of the GeoIP database, through libGeoIP's own reader: every run of
// addresses of one country (id 0 is "no country"), as FIRST-LAST. 2 when the library or the
// database is missing.
int writeCountryRanges(const QString& path) {
    void* library = dlopen("libGeoIP.so.1", RTLD_NOW);
    if (!library || access(geoIpDatabase, R_OK) != 0)
        return 2;
    using Open = void* (*)(const char*, int);
    using RangeByIp = char** (*)(void*, const char*);
    using RangeDelete = void (*)(char**);
    using IdByIpnum = int (*)(void*, unsigned long);
    const auto open = reinterpret_cast<Open>(dlsym(library, "GeoIP_open"));
    const auto rangeByIp = reinterpret_cast<RangeByIp>(dlsym(library, "GeoIP_range_by_ip"));
    const auto rangeDelete =
        reinterpret_cast<RangeDelete>(dlsym(library, "GeoIP_range_by_ip_delete"));
    const auto idByIpnum = reinterpret_cast<IdByIpnum>(dlsym(library, "GeoIP_id_by_ipnum"));
    if (!open || !rangeByIp || !rangeDelete || !idByIpnum)
        return 2;
    const int memoryCache = 1; // GEOIP_MEMORY_CACHE
    void* database = open(geoIpDatabase, memoryCache);
    if (!database)
        return 2;
    LineFile file(path);
    quint64 next = 0;
    while (next <= 0xFFFFFFFFu) {
        char text[MaxAddressBytes];
        text[writeAddress(Address::v4(quint32(next)), text)] = '\0';
        char** range = rangeByIp(database, text);
        if (!range || !range[0] || !range[1])
            qFatal("libGeoIP gives no range at %s", text);
        const Outcome<Address, BlockTextRefusal> last = parseAddress(QString::fromLatin1(range[1]));
        if (last.isRefused() || last.value().v4Bits() < next)
            qFatal("libGeoIP gives a range that ends before %s", text);
        if (idByIpnum(database, static_cast<unsigned long>(next)) != 0)
            file.add(QByteArray(range[0]) + '-' + QByteArray(range[1]));
        rangeDelete(range);
        next = quint64(last.value().v4Bits()) + 1;
    }
    return 0;
}

// ---- Running the programs -----------------------------------------------------------------

using bench::ChildRun;

// Starts the program with standard input from `in` and standard output to `out` (each nowhere
// when not named) and standard error to `err` (inherited when not named), and waits for it.
ChildRun runProgram(const QByteArray& program, const std::vector<QByteArray>& arguments,
                    const QByteArray& in, const QByteArray& out,
                    const QByteArray& err = QByteArray()) {
    return bench::runChild(program, arguments, in.isEmpty() ? bench::nullDevice : in,
                           out.isEmpty() ? bench::nullDevice : out, err);
}

// ---- A launcher for the measured runs ------------------------------------------------------

// Linux keeps a process's highest resident size across exec, and a child that posix_spawn
// starts shares its parent's memory until it execs: the peak wait4 reports for it is at least
// its parent's. The measured programs are therefore started by a launcher forked at the start,
// while this process is small, which takes each request over a pipe and sends back what wait4
// said.
class Launcher {
public:
    // Forks the launcher; call before this process grows.
    void start() {
        int requests[2];
        int replies[2];
        if (pipe(requests) != 0 || pipe(replies) != 0)
            qFatal("no pipe for the launcher");
        const pid_t pid = fork();
        if (pid < 0)
            qFatal("cannot fork the launcher");
        if (pid == 0) {
            ::close(requests[1]);
            ::close(replies[0]);
            serve(requests[0], replies[1]);
            _exit(0);
        }
        ::close(requests[0]);
        ::close(replies[1]);
        m_requests = requests[1];
        m_replies = replies[0];
    }

    ChildRun run(const QByteArray& program, const std::vector<QByteArray>& arguments,
                 const QByteArray& in, const QByteArray& out, const QByteArray& err) {
        std::vector<QByteArray> request{program, in, out, err};
        request.insert(request.end(), arguments.begin(), arguments.end());
        QByteArray bytes;
        const auto put = [&bytes](quint32 n) {
            bytes.append(reinterpret_cast<const char*>(&n), 4);
        };
        put(quint32(request.size()));
        for (const QByteArray& part : request) {
            put(quint32(part.size()));
            bytes += part;
        }
        ChildRun finished;
        if (!writeFully(m_requests, bytes.constData(), bytes.size()) ||
            !readFully(m_replies, reinterpret_cast<char*>(&finished), sizeof finished))
            qFatal("the launcher is gone");
        return finished;
    }

private:
    static bool readFully(int fd, char* data, qint64 size) {
        while (size > 0) {
            const ssize_t n = ::read(fd, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }
    static bool writeFully(int fd, const char* data, qint64 size) {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }
    static void serve(int requests, int replies) {
        while (true) {
            quint32 count = 0;
            if (!readFully(requests, reinterpret_cast<char*>(&count), 4) || count < 4)
                return;
            std::vector<QByteArray> parts;
            for (quint32 k = 0; k < count; ++k) {
                quint32 size = 0;
                if (!readFully(requests, reinterpret_cast<char*>(&size), 4))
                    return;
                QByteArray part(qsizetype(size), Qt::Uninitialized);
                if (!readFully(requests, part.data(), size))
                    return;
                parts.push_back(part);
            }
            const std::vector<QByteArray> arguments(parts.begin() + 4, parts.end());
            const ChildRun finished = runProgram(parts[0], arguments, parts[1], parts[2], parts[3]);
            if (!writeFully(replies, reinterpret_cast<const char*>(&finished), sizeof finished))
                return;
        }
    }

    int m_requests = -1;
    int m_replies = -1;
};

Launcher launcher;

using bench::installed;

// One program on one input: its arguments, the exit status that means done, and the best of
// its runs (the shortest wall and processor times, the highest peak).
struct Side {
    Side(const char* sideName, QByteArray sideProgram, std::vector<QByteArray> sideArguments,
         int doneStatus = 0)
        : name(sideName), program(std::move(sideProgram)), arguments(std::move(sideArguments)),
          status(doneStatus) {}

    const char* name;
    QByteArray program;
    std::vector<QByteArray> arguments;
    int status;
    ChildRun best;
};

void printRun(const char* name, int run, const ChildRun& finished) {
    std::printf("  %-10s run %d: %7.0f ms wall, %7.0f ms processor, peak %6.1f MiB\n", name, run,
                finished.ms, finished.cpuMs, finished.peakKb / 1024.0);
    std::fflush(stdout);
}

// Runs the side `runs` times, printing each run; false when a run failed.
bool measure(Side* side, const QByteArray& in, const QByteArray& out, int runs,
             const QByteArray& err = QByteArray()) {
    for (int run = 0; run < runs; ++run) {
        const ChildRun finished = launcher.run(side->program, side->arguments, in, out, err);
        if (!finished.started || finished.status != side->status) {
            std::printf("  %s, run %d: failed (status %d)\n", side->name, run + 1, finished.status);
            return false;
        }
        printRun(side->name, run + 1, finished);
        if (run == 0 || finished.ms < side->best.ms)
            side->best.ms = finished.ms;
        if (run == 0 || finished.cpuMs < side->best.cpuMs)
            side->best.cpuMs = finished.cpuMs;
        side->best.peakKb = std::max(side->best.peakKb, finished.peakKb);
    }
    return true;
}

// The ratio of the best runs; a verdict when a ratio is asked for (asked > 0).
void printRatio(const Side& ours, const Side& peer, double asked) {
    const double wall = peer.best.ms / ours.best.ms;
    const double processor = peer.best.cpuMs / ours.best.cpuMs;
    if (asked <= 0) {
        std::printf("  => tavrel-plan %.2fx as fast as %s by wall clock (best %.0f against %.0f "
                    "ms), %.2fx by processor time (%.0f against %.0f ms)\n",
                    wall, peer.name, ours.best.ms, peer.best.ms, processor, ours.best.cpuMs,
                    peer.best.cpuMs);
        return;
    }
    std::printf("  => tavrel-plan %.2fx as fast as %s by wall clock (best %.0f against %.0f ms), "
                "%.2fx by processor time (%.0f against %.0f ms); asked for at least %.0fx: %s\n",
                wall, peer.name, ours.best.ms, peer.best.ms, processor, ours.best.cpuMs,
                peer.best.cpuMs, asked, wall >= asked && processor >= asked ? "met" : "NOT met");
}

void printMemory(const Side& ours, const Side& peer) {
    std::printf("  => peak memory %.1f MiB against %s's %.1f MiB (highest of the runs): %s\n",
                ours.best.peakKb / 1024.0, peer.name, peer.best.peakKb / 1024.0,
                ours.best.peakKb <= peer.best.peakKb ? "at most the peer's"
                                                     : "MORE than the peer's");
}

void printLimit(const Side& ours, double limitMs) {
    const char* verdict = ours.best.ms < limitMs      ? "met"
                          : ours.best.cpuMs < limitMs ? "met in processor time only (busy machine)"
                                                      : "NOT met";
    std::printf("  => best %.0f ms wall, %.0f ms processor; asked for under %.0f ms: %s\n",
                ours.best.ms, ours.best.cpuMs, limitMs, verdict);
}

QByteArray readAll(const QByteArray& path) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The blocks of iprange's output as tavrel-plan writes them: a single address as its /32.
QByteArray withPrefixes(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        out += line;
        if (!line.contains('/'))
            out += "/32";
        out += '\n';
    }
    return out;
}

void compareOutputs(const char* peer, const QByteArray& ours, const QByteArray& theirs) {
    std::printf("  => %lld blocks; the same as %s: %s\n", static_cast<long long>(ours.count('\n')),
                peer, ours == theirs ? "yes" : "NO");
}

// Reads the networks named in the file, collapses them, and writes the blocks; the processor
// time collapse_addresses takes goes to standard error.
const char* const pythonCollapse =
    "import ipaddress, sys, time\n"
    "networks = [ipaddress.ip_network(line.strip()) for line in open(sys.argv[1])]\n"
    "start = time.process_time()\n"
    "blocks = list(ipaddress.collapse_addresses(networks))\n"
    "sys.stderr.write('%.0f\\n' % ((time.process_time() - start) * 1000))\n"
    "sys.stdout.write(''.join(str(block) + '\\n' for block in blocks))\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-inputs") == 0)
        return writeRandomInputs(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--write-country-ranges") == 0)
        return writeCountryRanges(QString::fromLocal8Bit(argv[2]));

    launcher.start();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QByteArray plan = TAVREL_PLAN_PATH;
    QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no temporary folder");
    const QByteArray self =
        QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    const QByteArray dir = QFile::encodeName(folder.path());
    const auto file = [&dir](const char* name) { return dir + '/' + name; };
    std::printf("tavrel-plan: %s; files in %s; %d runs each\n", plan.constData(), dir.constData(),
                runs);
    std::printf("writing the random inputs ...\n");
    std::fflush(stdout);
    if (runProgram(self, {"--write-inputs", dir}, {}, {}).status != 0)
        qFatal("the inputs could not be written");
    {
        Side nothing{"true", "true", {}};
        if (measure(&nothing, {}, {}, 1))
            std::printf("a program that does nothing peaks at %.1f MiB as measured here\n",
                        nothing.best.peakKb / 1024.0);
    }
    const bool iprange = installed("iprange");
    if (!iprange)
        std::printf("iprange is not installed: no comparison with it (bash "
                    "bench/addresspeers.sh)\n");

    std::printf("\nsummarising the IPv4 country ranges of %s:\n", geoIpDatabase);
    std::fflush(stdout);
    if (runProgram(self, {"--write-country-ranges", file("countries.txt")}, {}, {}).status != 0) {
        std::printf("  skipped: libGeoIP or its database is not installed (bash "
                    "bench/addresspeers.sh)\n");
    } else {
        std::printf("  %lld ranges read through libGeoIP\n",
                    static_cast<long long>(readAll(file("countries.txt")).count('\n')));
        Side ours{"tavrel", plan, {"--summarize"}};
        Side peer{"iprange", "iprange", {}};
        if (measure(&ours, file("countries.txt"), file("countries.ours"), runs) && iprange &&
            measure(&peer, file("countries.txt"), file("countries.iprange"), runs)) {
            printRatio(ours, peer, 1);
            compareOutputs("iprange's", readAll(file("countries.ours")),
                           withPrefixes(readAll(file("countries.iprange"))));
        }
    }

    std::printf("\nsummarising 2,000,000 random IPv4 blocks (/16 to /32):\n");
    {
        Side ours{"tavrel", plan, {"--summarize"}};
        Side peer{"iprange", "iprange", {}};
        if (measure(&ours, file("ipv4.txt"), file("ipv4.ours"), runs) && iprange &&
            measure(&peer, file("ipv4.txt"), file("ipv4.iprange"), runs)) {
            printRatio(ours, peer, 1);
            printMemory(ours, peer);
            compareOutputs("iprange's", readAll(file("ipv4.ours")),
                           withPrefixes(readAll(file("ipv4.iprange"))));
        }
    }

    std::printf("\nsummarising 1,000,000 random IPv6 blocks (/48 to /128):\n");
    {
        Side ours{"tavrel", plan, {"--summarize"}};
        if (measure(&ours, file("ipv6.txt"), file("ipv6.ours"), runs)) {
            // Python takes many seconds: one run is enough to compare.
            Side peer{"python3", "python3", {"-c", pythonCollapse, file("ipv6.txt")}};
            if (!installed("python3")) {
                std::printf("  python3 is not installed: no comparison (bash "
                            "bench/addresspeers.sh)\n");
            } else if (measure(&peer, {}, file("ipv6.python"), 1, file("python.err"))) {
                const double collapseMs = readAll(file("python.err")).trimmed().toDouble();
                std::printf("  (collapse_addresses alone: %.0f ms processor)\n", collapseMs);
                printRatio(ours, peer, 50);
                std::printf("  => against collapse_addresses alone, without reading or writing "
                            "(tavrel-plan's whole process): %.1fx by processor time\n",
                            collapseMs / ours.best.cpuMs);
                compareOutputs("Python's", readAll(file("ipv6.ours")),
                               readAll(file("ipv6.python")));
            }
        }
    }

    std::printf("\n10.0.0.0/8 --exclude 100,000 random subnets (/24 to /32):\n");
    {
        Side ours{"tavrel", plan, {"10.0.0.0/8", "--exclude"}};
        if (measure(&ours, file("exclude.txt"), file("exclude.ours"), runs)) {
            printLimit(ours, 100);
            Side peer{"iprange", "iprange", {file("block.txt"), "--exclude-next", "-"}};
            if (iprange && measure(&peer, file("exclude.txt"), file("exclude.iprange"), runs)) {
                printRatio(ours, peer, 1);
                compareOutputs("iprange's", readAll(file("exclude.ours")),
                               withPrefixes(readAll(file("exclude.iprange"))));
            }
        }
    }

    std::printf("\n--overlaps over 1,000,000 random blocks (/20 to /32 in 10.0.0.0/8):\n");
    {
        Side ours{"tavrel", plan, {"--overlaps"}, 1}; // some overlap: status 1
        if (measure(&ours, file("overlaps.txt"), file("overlaps.ours"), runs)) {
            std::printf("  %lld overlapping items\n",
                        static_cast<long long>(readAll(file("overlaps.ours")).count('\n')));
            printLimit(ours, 1000);
        }
    }

    std::printf("\nthe details of 192.168.1.77/26, one process a run:\n");
    {
        Side ours{"tavrel", plan, {"192.168.1.77/26"}};
        Side peer{"ipcalc-ng", "ipcalc-ng", {"192.168.1.77/26"}};
        if (measure(&ours, {}, {}, runs)) {
            if (!installed("ipcalc-ng"))
                std::printf("  ipcalc-ng is not installed: no comparison (bash "
                            "bench/addresspeers.sh)\n");
            else if (measure(&peer, {}, {}, runs))
                printRatio(ours, peer, 0); // a figure to know; no ratio is asked for
        }
    }
    return 0;
}

// Address sets at value level: each operation run in a process of its own, reading its items
// from a file in 1 MiB pieces as standard input would come, then working on them; its reading
// and working times, and its peak memory (getrusage), printed. The inputs are made by another
// process beforehand, so that this program stays small while it starts the others (a child's
// peak memory counts what its parent held when it started it).
//  - summarise 2,000,000 random IPv4 blocks (/16 to /32), against the same numbers as plain
//    pairs sorted and swept (std::sort, no reading), and iprange on the same file when installed
//    (Debian: apt-get install iprange; this program installs nothing);
//  - summarise 1,000,000 random IPv6 blocks (/48 to /128 in 2001:db8::/32);
//  - exclude 100,000 random subnets (/24 to /32) from 10.0.0.0/8;
//  - overlaps over 1,000,000 random IPv4 blocks (/20 to /32 in 10.0.0.0/8).
//
//   bench_addresssets [runs]
#include "ip/addresstext.h"
#include "ip/blocklist.h"
#include "ip/blockparser.h"
#include "ip/itemreader.h"
#include "ip/overlaps.h"
#include "ip/rangeset.h"

#include "childprocess.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace ip;

namespace {

using bench::nowMs;

// Processor time of this process: the machine may be busy with other work.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// ---- Inputs ------------------------------------------------------------------------------

void writeLines(const QString& path, const std::vector<QByteArray>& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray chunk;
    for (const QByteArray& line : lines) {
        chunk += line;
        chunk += '\n';
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

QByteArray blockLine(Address network, int prefix) {
    char text[MaxAddressBytes + 8];
    int n = writeAddress(network, text);
    n += std::snprintf(text + n, 8, "/%d", prefix);
    return QByteArray(text, n);
}

// Random blocks of the family with prefix lengths from `shortest` to `longest` inside `within`.
std::vector<QByteArray> randomBlocks(std::mt19937_64* random, int count, const Block& within,
                                     int shortest, int longest) {
    std::uniform_int_distribution<int> prefixes(shortest, longest);
    std::vector<QByteArray> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const Uint128 bits = Uint128((*random)()) << 64 | (*random)();
        const Uint128 host = bits & lowBits(within.hostBits());
        const Address address = within.network().plus(host);
        const int prefix = prefixes(*random);
        lines.push_back(
            blockLine(Block::containing(address, PrefixLength(prefix)).network(), prefix));
    }
    return lines;
}

Block blockOf(const char16_t* text) {
    return parseBlock(text).value().block;
}

int writeInputs(const QString& folder) {
    std::mt19937_64 random(25);
    writeLines(folder + "/ipv4.txt", randomBlocks(&random, 2000000, blockOf(u"0.0.0.0/0"), 16, 32));
    writeLines(folder + "/ipv6.txt",
               randomBlocks(&random, 1000000, blockOf(u"2001:db8::/32"), 48, 128));
    writeLines(folder + "/exclude.txt",
               randomBlocks(&random, 100000, blockOf(u"10.0.0.0/8"), 24, 32));
    writeLines(folder + "/overlaps.txt",
               randomBlocks(&random, 1000000, blockOf(u"10.0.0.0/8"), 20, 32));
    return 0;
}

// ---- One operation in this process -------------------------------------------------------

// The items of the file, read as a program reads its standard input.
AddressItems readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    ItemReader reader;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n <= 0)
            break;
        if (std::optional<ItemRefusal> refused = reader.readUtf8(QByteArrayView(piece).first(n)))
            qFatal("refused: %s", qPrintable(refused->item));
    }
    if (std::optional<ItemRefusal> refused = reader.finishUtf8())
        qFatal("refused: %s", qPrintable(refused->item));
    return reader.takeItems();
}

// The blocks' texts, as they would be written out; returns their bytes.
qint64 writtenBytes(const BlockList& blocks) {
    qint64 bytes = 0;
    char text[MaxAddressBytes];
    blocks.forEach([&](const Block& block) {
        bytes += writeAddress(block.network(), text) + 4;
        return true;
    });
    return bytes;
}

// The baseline: the same IPv4 numbers as plain pairs, sorted by std::sort and swept, which is
// what the union costs with nothing but the numbers.
void plainUnion(const AddressItems& items, qint64* ranges) {
    std::vector<std::pair<quint32, quint32>> pairs;
    pairs.reserve(items.ipv4Spans().size());
    for (const Ipv4Span& span : items.ipv4Spans())
        pairs.push_back({span.first, span.last});
    std::sort(pairs.begin(), pairs.end());
    std::size_t kept = 0;
    for (const auto& pair : pairs) {
        if (kept > 0 && quint64(pair.first) <= quint64(pairs[kept - 1].second) + 1) {
            pairs[kept - 1].second = std::max(pairs[kept - 1].second, pair.second);
            continue;
        }
        pairs[kept++] = pair;
    }
    *ranges = qint64(kept);
}

int runOperation(const QString& operation, const QString& path) {
    const double start = nowMs();
    const double startCpu = cpuMs();
    AddressItems items = readFile(path);
    const double read = nowMs() - start;
    const double readCpu = cpuMs() - startCpu;
    const qint64 count = items.size();
    const double working = nowMs();
    const double workingCpu = cpuMs();
    qint64 results = 0;
    qint64 bytes = 0;
    if (operation == QLatin1String("baseline")) {
        plainUnion(items, &results);
    } else if (operation == QLatin1String("summarize")) {
        const BlockList blocks(RangeSet::unionOf(std::move(items)));
        results = blocks.size();
        bytes = writtenBytes(blocks);
    } else if (operation == QLatin1String("exclude")) {
        const BlockList blocks(RangeSet::remainderOf(blockOf(u"10.0.0.0/8"), std::move(items)));
        results = blocks.size();
        bytes = writtenBytes(blocks);
    } else {
        results = qint64(findOverlaps(items).size());
    }
    const double worked = nowMs() - working;
    const double workedCpu = cpuMs() - workingCpu;
    std::printf("  %lld items read in %.0f ms (processor %.0f ms), worked on in %.0f ms "
                "(processor %.0f ms): %lld results, %lld bytes as text; peak memory %.1f MiB "
                "(getrusage)\n",
                static_cast<long long>(count), read, readCpu, worked, workedCpu,
                static_cast<long long>(results), static_cast<long long>(bytes), peakKb() / 1024.0);
    return 0;
}

using bench::installed;
using bench::runChild;

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-inputs") == 0)
        return writeInputs(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0)
        return runOperation(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no temporary folder");
    const QByteArray self =
        QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    const QByteArray dir = QFile::encodeName(folder.path());
    std::printf("writing the inputs ...\n");
    std::fflush(stdout);
    if (!runChild(self, {"--write-inputs", dir}).succeeded())
        qFatal("the inputs could not be written");

    struct Case {
        const char* title;
        const char* operation;
        const char* file;
    };
    const Case cases[] = {
        {"summarise 2,000,000 random IPv4 blocks (/16 to /32)", "summarize", "ipv4.txt"},
        {"baseline: the same 2,000,000 blocks as plain pairs of numbers, sorted by std::sort "
         "and swept",
         "baseline", "ipv4.txt"},
        {"summarise 1,000,000 random IPv6 blocks (/48 to /128)", "summarize", "ipv6.txt"},
        {"exclude 100,000 random subnets (/24 to /32) from 10.0.0.0/8", "exclude", "exclude.txt"},
        {"overlaps over 1,000,000 random IPv4 blocks (/20 to /32) in 10.0.0.0/8", "overlaps",
         "overlaps.txt"},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < runs; ++run) {
            std::printf("%s, run %d:\n", c.title, run + 1);
            std::fflush(stdout);
            const bench::ChildRun finished =
                runChild(self, {"--run", c.operation, dir + '/' + c.file});
            if (!finished.succeeded())
                qFatal("the run failed");
            std::printf("  whole process %.0f ms, processor %.0f ms\n", finished.ms,
                        finished.cpuMs);
        }
    }

    if (installed("iprange")) {
        for (int run = 0; run < runs; ++run) {
            const bench::ChildRun finished =
                runChild("iprange", {}, dir + "/ipv4.txt", dir + "/iprange.out");
            std::printf("iprange on the 2,000,000 IPv4 blocks, run %d: whole process %.0f ms, "
                        "processor %.0f ms, peak memory %.1f MiB (getrusage)\n",
                        run + 1, finished.ms, finished.cpuMs, finished.peakKb / 1024.0);
        }
    } else {
        std::printf("iprange is not installed: no comparison (apt-get install iprange)\n");
    }
    return 0;
}

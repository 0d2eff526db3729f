// tavrel-plan's command line: requests the window refuses give the window's message in the form
// of the usage errors (with an English line) and exit status 2, command lines it cannot use give
// a usage message and status 2, a class plan that ignores typed octets adds a note, --help (whose
// examples all run) and --version, and writes that fail: a full device gives one message and
// status 1, a reader that goes away ends the program quietly with status 0, even in an endless
// block plan.
#include "planrunner.h"

#include "buildconfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Holds the whole text expected on standard error, not a piece of it. refusedRequests compares for
// equality, so a changed mark in either language fails every row that shares this constant: the
// counts that are zero, empty, negative or no plain integer.
const QString countMessage = refusedForm(QStringLiteral("要划分的子网数量应为大于0的整数!"),
                                         QStringLiteral("COUNT must be an integer above 0"));
// Shared by the rows with first octets 0, 224 and 999, and by the row that adds --subnet. 127 lies
// inside this range and has a message of its own.
const QString firstOctetMessage =
    refusedForm(QStringLiteral("IP地址第一部分应在1到223之间!(本程序只划分A,B,C三类地址)."),
                QStringLiteral("the first octet must lie from 1 to 223 (only class A, B and C "
                               "networks are divided)"));

// How standard output is set up for a spawned run.
enum class Output { ClosedDescriptor, PipeClosedAtOnce, PipeClosedAfterSomeBytes };

// The defaults describe a run that never started: status -1 matches no expected status in
// closedOutput_data, so a failed spawn cannot pass as a good run.
struct SpawnedRun {
    int status = -1; // exit status, -1 when killed by a signal
    QByteArray err;
};

// Starts tavrel-plan with an argument list, its standard error to a file, and its standard
// output as `output` says.
SpawnedRun spawnPlan(const QStringList& arguments, Output output, const QString& errPath) {
    // Owns the bytes that argv points into. It is filled completely before any pointer is taken
    // and must stay alive and unchanged until posix_spawn returns. The program path comes first
    // because argv[0] is also the path to start.
    std::vector<QByteArray> storage{QFile::encodeName(planProgram())};
    for (const QString& a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    const QByteArray err = QFile::encodeName(errPath);

    // -1 marks an end that was never opened. The closing steps below test for it, so the
    // ClosedDescriptor case passes through them without touching a descriptor.
    int pipeEnds[2] = {-1, -1};
    // The child carries these actions out in the order they are added, before the program starts.
    // They change only the child's descriptors, never those of the test.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == Output::ClosedDescriptor) {
        // The program starts with descriptor 1 not open at all, which is different from a pipe
        // without a reader: a write fails with a bad descriptor instead of a broken pipe.
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    } else {
        if (pipe(pipeEnds) != 0)
            qFatal("no pipe");
        // The write end has to be copied to standard output before the originals are closed.
        // Closing the child's copy of the read end matters as well: a child that kept it would
        // count as a reader of its own pipe and would never notice that the test had gone away.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    // Standard error goes to a file, so nobody has to drain it while standard output is being
    // read, and the child cannot block on it. The action places the file on descriptor 2 itself,
    // so in the ClosedDescriptor case descriptor 1 stays closed.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // The result is an error number, 0 for success; errno is not used. argv[0] is taken as a path,
    // without a search through PATH, and the child gets the environment of the test.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The test gives up its own copy of the write end. While it was held, the read loop below
    // could not see the end of the data if the program stopped early, and would wait forever.
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    SpawnedRun run;
    if (spawned != 0)
        return run;
    // Only this case reads. PipeClosedAtOnce goes straight on to close the read end.
    if (output == Output::PipeClosedAfterSomeBytes) {
        char some[4096];
        qint64 got = 0;
        // 100000 bytes is more than a Linux pipe holds by default (65536), so the program has to
        // keep writing while it is being read. With full reads of 4096 bytes the loop ends after
        // 25 of them, at 102400. End of data or a read error ends it earlier.
        while (got < 100000) {
            const ssize_t n = ::read(pipeEnds[0], some, sizeof some);
            if (n <= 0)
                break;
            got += n;
        }
    }
    // This must come before waitpid. With the read end still open and nobody reading, the program
    // would fill the pipe and block, and the wait below has no time limit. Closing it makes the
    // next write fail, which is the event under test.
    if (pipeEnds[0] >= 0)
        ::close(pipeEnds[0]);
    int status = 0;
    // A signal to the test can interrupt the wait before the program has ended, so the call is
    // repeated for EINTR.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by signal becomes -1. A program killed by SIGPIPE therefore does not pass as one that
    // ended by itself with status 0.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after the wait, when the program has written everything it is going to write.
    QFile errFile(errPath);
    if (errFile.open(QIODevice::ReadOnly))
        run.err = errFile.readAll();
    return run;
}

} // namespace

// Qt Test runs each slot ending in _data before the slot of the same name without it, then calls
// the latter once per row. QFETCH finds a column by its name, and its type must be the one given
// in addColumn, so both slots have to change together.
class CliCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void refusedRequests_data();
    void refusedRequests();
    void usageErrors_data();
    void usageErrors();
    void acceptedForms_data();
    void acceptedForms();
    void classPlanNotes_data();
    void classPlanNotes();
    void helpAndVersion();
    void fullDevice_data();
    void fullDevice();
    void closedOutput_data();
    void closedOutput();
};

void CliCommandLineTest::refusedRequests_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const QString secondOctet =
        refusedForm(QStringLiteral("IP地址第二部分部分应在0到255之间!."),
                    QStringLiteral("the second octet must lie from 0 to 255"));
    const QString thirdOctet =
        refusedForm(QStringLiteral("IP地址第三部分部分应在0到255之间!."),
                    QStringLiteral("the third octet must lie from 0 to 255"));
    const QString loopback =
        refusedForm(QStringLiteral("127.0.0.0类网址为本机地址,划分没有意义!请重新输入!."),
                    QStringLiteral("127 is the loopback network: dividing it means nothing"));
    const QString classC = refusedForm(
        QStringLiteral(
            "C类IP地址最多有256个子网，但实际应用中最多有128个子网，您的输入有误，请检查!"),
        QStringLiteral("a class C network is divided into at most 128 subnets (of 256)"));
    const QString classB = refusedForm(
        QStringLiteral("B类IP地址最多有2的16次方(65536)个子网，但实际应用中最多有2的14次方("
                       "16384)个子网，您的输入有误，请检查!"),
        QStringLiteral("a class B network is divided into at most 16384 subnets (2^14 of 2^16)"));
    const QString classA = refusedForm(
        QStringLiteral("A类IP地址最多有2的24次方(16777216)个子网\n"
                       "但实际应用中最多有2的22次方(4194304)个子网\n"
                       "您的输入有误，请检查!"),
        QStringLiteral("a class A network is divided into at most 4194304 subnets (2^22 of 2^24)"));

    // Rows that differ in one property each. The counts here reach the check of the value, unlike
    // the counts of 8 characters in usageErrors_data, which are turned down earlier for their
    // length.
    QTest::newRow("count 0") << QStringList{"192.168.1", "0"} << countMessage;
    QTest::newRow("count empty") << QStringList{"192.168.1", ""} << countMessage;
    QTest::newRow("count no integer") << QStringList{"192.168.1", "abc"} << countMessage;
    QTest::newRow("count with a trailing blank") << QStringList{"192.168.1", "4 "} << countMessage;
    QTest::newRow("count negative") << QStringList{"192.168.1", "-3"} << countMessage;
    // The window's field keeps a byte-order mark typed or pasted before the digits.
    QTest::newRow("count after a byte-order mark")
        << QStringList{"192.168.1", QStringLiteral("\uFEFF2")} << countMessage;
    // After -- everything is an operand. The row without -- expects the same message, so a minus
    // sign followed by digits is taken as a count and not as an option.
    QTest::newRow("count negative after --")
        << QStringList{"--", "192.168.1", "-3"} << countMessage;
    // Both arguments are bad here, and only the message about the count may appear. This fixes the
    // order of the two checks.
    QTest::newRow("count checked before the octets") << QStringList{"0.0.0", "0"} << countMessage;
    QTest::newRow("first octet 0") << QStringList{"0.0.0", "4"} << firstOctetMessage;
    QTest::newRow("first octet 224") << QStringList{"224.0.0", "4"} << firstOctetMessage;
    // Three digits are an address in form, so 999 is refused for its range. 1000 has four digits
    // and is a usage error instead.
    QTest::newRow("first octet 999") << QStringList{"999.0.0", "4"} << firstOctetMessage;
    QTest::newRow("loopback") << QStringList{"127.0.0", "4"} << loopback;
    QTest::newRow("second octet 256") << QStringList{"172.256.0", "4"} << secondOctet;
    QTest::newRow("third octet 256") << QStringList{"192.168.256", "4"} << thirdOctet;
    // This row and the next two each use the first count above the limit of their class: 128 + 1,
    // 16384 + 1 and 4194304 + 1.
    QTest::newRow("class C 129") << QStringList{"192.168.1", "129"} << classC;
    QTest::newRow("class B 16385") << QStringList{"172.16.0", "16385"} << classB;
    QTest::newRow("class A 4194305") << QStringList{"10.0.0", "4194305"} << classA;
    // A leading $ marks hexadecimal: $400001 is 4 * 1048576 + 1 = 4194305, one above the class A
    // limit.
    QTest::newRow("class A over in hex") << QStringList{"10.0.0", "$400001"} << classA;
    QTest::newRow("refused in CSV too") << QStringList{"--csv", "10.0.0", "0"} << countMessage;
    QTest::newRow("refused before the subnet number")
        << QStringList{"--subnet", "1", "224.0.0", "4"} << firstOctetMessage;
}

void CliCommandLineTest::refusedRequests() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const PlanRun run = runPlan(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    // Equality, where usageErrors looks for pieces: the refusal must be the complete standard
    // error, with nothing before or after it.
    QCOMPARE(QString::fromUtf8(run.err), message);
    QCOMPARE(run.out, QByteArray());
}

void CliCommandLineTest::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("names"); // a piece of the message that says what is wrong

    QTest::newRow("nothing") << QStringList{} << "ADDRESS and COUNT";
    QTest::newRow("address only") << QStringList{"192.168.1"} << "ADDRESS and COUNT";
    QTest::newRow("three arguments") << QStringList{"192.168.1", "4", "5"} << "ADDRESS and COUNT";
    QTest::newRow("two octets") << QStringList{"172.16", "4"} << "ADDRESS must";
    QTest::newRow("fourth octet not 0") << QStringList{"172.16.0.1", "4"} << "ADDRESS must";
    QTest::newRow("five octets") << QStringList{"172.16.0.0.0", "4"} << "ADDRESS must";
    QTest::newRow("four digits") << QStringList{"1000.0.0", "4"} << "ADDRESS must";
    QTest::newRow("empty octet") << QStringList{"172..0", "4"} << "ADDRESS must";
    QTest::newRow("sign in an octet") << QStringList{"+1.0.0", "4"} << "ADDRESS must";
    QTest::newRow("letters") << QStringList{"a.b.c", "4"} << "ADDRESS must";
    QTest::newRow("address after a byte-order mark")
        << QStringList{QStringLiteral("\uFEFF192.168.1"), "4"} << "ADDRESS must";
    QTest::newRow("count of 8 characters") << QStringList{"10.0.0", "12345678"} << "7 characters";
    // The number itself has 7 digits and is an allowed class A count. The blank before it counts
    // as a character and makes 8.
    QTest::newRow("count of 8 with a blank") << QStringList{"10.0.0", " 4194304"} << "7 characters";
    QTest::newRow("unknown option") << QStringList{"--bogus", "10.0.0", "4"} << "--bogus";
    // A minus sign followed by a letter is read as an option, unlike -3 in the refused requests.
    // The message has to tell the user to put such an operand after --.
    QTest::newRow("count like an option") << QStringList{"10.0.0", "-x5"} << "after --";
    QTest::newRow("two outputs") << QStringList{"--csv", "--json", "10.0.0", "4"} << "combined";
    QTest::newRow("subnet without number") << QStringList{"10.0.0", "4", "--subnet"} << "--subnet";
    QTest::newRow("subnet number no integer")
        << QStringList{"--subnet", "x", "10.0.0", "4"} << "positive integer";
    QTest::newRow("subnet 0") << QStringList{"--subnet=0", "10.0.0", "4"} << "from 1 to 4";
    // A count of 3 is rounded up to a power of two, so the listing has 4 subnets. The upper bound
    // in the message is that 4, not the typed 3, and 5 is the first number past it.
    QTest::newRow("subnet past the listing")
        << QStringList{"--subnet", "5", "10.0.0", "3"} << "from 1 to 4";
}

void CliCommandLineTest::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, names);
    const PlanRun run = runPlan(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    // Three parts are checked separately: the program's name at the start, the piece that names
    // the mistake, and the pointer to the help. The wording around them can change without
    // breaking a row.
    QVERIFY2(err.startsWith(QStringLiteral("tavrel-plan: ")), qPrintable(err));
    QVERIFY2(err.contains(names), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("tavrel-plan --help")), qPrintable(err));
}

void CliCommandLineTest::acceptedForms_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");

    // The output pads each octet to three digits, so the three ways of typing this address must
    // all give the same first line.
    const QString c = QStringLiteral("您要划分的IP地址是：192.168.001.000  是 C 类IP地址\n");
    QTest::newRow("short octets") << QStringList{"192.168.1", "4"} << c;
    QTest::newRow("fourth octet 0") << QStringList{"192.168.1.0", "4"} << c;
    QTest::newRow("fourth octet 000") << QStringList{"192.168.001.000", "4"} << c;
    QTest::newRow("options after the operands")
        << QStringList{"192.168.1", "4", "--saved"} << QStringLiteral("");
    QTest::newRow("subnet number with =")
        << QStringList{"--subnet=2", "192.168.1", "4"} << QStringLiteral("子网\t2\n");
}

void CliCommandLineTest::acceptedForms() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // The four bytes are the first two characters of the usual heading in GBK. Decoding them as
    // UTF-8 would give replacement characters, so this branch compares raw bytes.
    if (firstLine.isEmpty()) // GBK: the first line's bytes are no UTF-8
        QVERIFY(run.out.startsWith(QByteArray("\xC4\xFA\xD2\xAA")));
    else
        QVERIFY2(QString::fromUtf8(run.out).startsWith(firstLine), run.out.constData());
}

void CliCommandLineTest::classPlanNotes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("note"); // empty for none

    // Builds the full expected note, the Chinese line and then the English one. The three values
    // are passed to one arg call, which fills every place of %1, %2 and %3 in both lines at once.
    const auto note = [](const char* classNetwork, const char* block, const char* command) {
        return QStringLiteral("tavrel-plan: 注意：按类别划分的是整个类别网络 %1，地址中其后各段不起"
                              "作用；要划分 %2，请用 %3\n"
                              "tavrel-plan: note: a class plan divides the whole class network %1 "
                              "and takes nothing from the octets after it; %3 splits %2\n")
            .arg(QLatin1String(classNetwork), QLatin1String(block), QLatin1String(command));
    };
    // The suggested prefix reaches to the last typed octet that is not zero: 10.20.0 gives /16,
    // while 10.0.30 gives /24 although its second octet is zero.
    QTest::newRow("A, second octet typed")
        << QStringList{"10.20.0", "4"}
        << note("10.0.0.0/8", "10.20.0.0/16", "tavrel-plan 10.20.0.0/16 --count 4");
    QTest::newRow("A, third octet typed")
        << QStringList{"10.0.30", "4"}
        << note("10.0.0.0/8", "10.0.30.0/24", "tavrel-plan 10.0.30.0/24 --count 4");
    // The suggested command shows the count in decimal: $10 becomes 16.
    QTest::newRow("A, both typed, count in hexadecimal")
        << QStringList{"10.20.30", "$10"}
        << note("10.0.0.0/8", "10.20.30.0/24", "tavrel-plan 10.20.30.0/24 --count 16");
    QTest::newRow("B, CSV") << QStringList{"--csv", "172.16.5", "300"}
                            << note("172.16.0.0/16", "172.16.5.0/24",
                                    "tavrel-plan 172.16.5.0/24 --count 300 --csv");
    // Leading zeros do not make an octet octal: 016 is 16, not 14. The blank before the count is
    // gone from the suggestion, and --json is carried over as --csv is in the row above.
    QTest::newRow("B, JSON, octets in three digits")
        << QStringList{"--json", "172.016.005.000", " 2"}
        << note("172.16.0.0/16", "172.16.5.0/24", "tavrel-plan 172.16.5.0/24 --count 2 --json");
    QTest::newRow("A, saved: the block form has no such output")
        << QStringList{"--saved", "126.1.0", "2"}
        << note("126.0.0.0/8", "126.1.0.0/16", "tavrel-plan 126.1.0.0/16 --count 2");
    // The last three rows expect silence: either the class network covers all typed octets, or the
    // octets after it are zero and nothing typed is lost.
    QTest::newRow("C takes every octet") << QStringList{"192.168.1", "4"} << QString();
    QTest::newRow("A with zeros after it") << QStringList{"10.0.0", "4"} << QString();
    QTest::newRow("B with a zero after it") << QStringList{"172.16.000", "4"} << QString();
}

// The class plan is written as ever; the note goes to standard error.
void CliCommandLineTest::classPlanNotes() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, note);
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.err), note);
    QVERIFY(!run.out.isEmpty());
}

void CliCommandLineTest::helpAndVersion() {
    // The third list shows that --help wins wherever it stands: neither the missing count nor the
    // unknown option after it may turn the run into an error.
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"10.0.0", "--help", "--bogus"}}) {
        const PlanRun help = runPlan(arguments);
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.err, QByteArray());
        const QString text = QString::fromUtf8(help.out);
        QVERIFY(text.startsWith(QStringLiteral("用法：tavrel-plan")));
        // Splits the text into its two languages. Everything before this position is the Chinese
        // half and everything from it on is the English half. It must be above 0 so that there is
        // a first half to search.
        const qsizetype english = text.indexOf(QStringLiteral("\nUsage: tavrel-plan"));
        QVERIFY(english > 0);
        // Every option, how a long count is taken, the CSV header and the VLSM
        // example, in both languages.
        for (const char* piece :
             {"--saved",
              "--csv",
              "--json",
              "--subnet K",
              "--version",
              "7",
              "--count N",
              "--summarize",
              "--ranges",
              "--supernet",
              "--overlaps",
              "--exclude",
              "address, network, prefix, mask, wildcard, broadcast, first_host,",
              "network,prefix,first,last,addresses",
              "tavrel-plan --summarize 172.16.12.0/24 172.16.13.0/24 172.16.14.0/24 "
              "172.16.15.0/24",
              "--hosts H",
              "--prefix Q",
              "--needs",
              "--existing",
              "--growth G",
              "--nibble",
              "--save",
              "--open",
              "--check",
              "number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts",
              "tavrel-plan 192.77.33.0/24 --needs "
              "'LAN1=50,LAN2=25,LAN3=10,LAN4=10,LAN5=6,WAN1=2,WAN2=2,WAN3=2'"}) {
            QVERIFY2(text.left(english).contains(QString::fromUtf8(piece)), piece);
            QVERIFY2(text.mid(english).contains(QString::fromUtf8(piece)), piece);
        }
    }
    // Every example runs as shown (its words split as a shell splits them, quotes removed;
    // the pipes and redirections left out, a redirected input given the four routes of the
    // summarisation exercise); --overlaps finds the overlap its example holds. They run in
    // order and in a folder of their own: the plan file one saves is the one the next open and
    // check. A check that finds nothing writes nothing.
    const QTemporaryDir folder;
    // Remembered because the working directory belongs to the whole test process. It is put back
    // before the temporary folder is removed at the end of this function.
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const QString help = QString::fromUtf8(runPlan({"--help"}).out);
    // Searching from the English heading on leaves out the Chinese half, so an example given in
    // both languages runs once.
    const QStringList lines = help.mid(help.indexOf(QStringLiteral("\nExamples:"))).split('\n');
    int examples = 0;
    for (const QString& line : lines) {
        if (!line.startsWith(QStringLiteral("  tavrel-plan ")))
            continue;
        // Cuts the line at the first |, > or < without regard to quotes. An example in the help
        // must therefore not have one of these characters inside a quoted word.
        const QString command = line.section(QLatin1Char('|'), 0, 0)
                                    .section(QLatin1Char('>'), 0, 0)
                                    .section(QLatin1Char('<'), 0, 0);
        const QByteArray input = line.contains(QLatin1Char('<'))
                                     ? QByteArray("172.16.12.0/24\n172.16.13.0/24\n"
                                                  "172.16.14.0/24\n172.16.15.0/24\n")
                                     : QByteArray();
        QStringList arguments;
        // After the split, pieces with an odd index stood between quotes and stay whole, blanks
        // included; the others are split at blanks. For --needs 'A=1,B=2' the pieces are the text
        // up to the quote, A=1,B=2 and an empty rest, which adds nothing. A quoted part has to be
        // a word by itself.
        const QStringList quoted = command.split(QLatin1Char('\''));
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            if (i % 2 == 1)
                arguments << quoted[i];
            else
                arguments << quoted[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        arguments.removeFirst(); // tavrel-plan
        const PlanRun run = runPlan(arguments, QString(), input);
        const int status = arguments.contains(QStringLiteral("--overlaps")) ? 1 : 0;
        const bool check = arguments.first() == QLatin1String("--check");
        // One condition covers both results: the exit status must match, and the output must be
        // empty exactly when the example is a --check.
        QVERIFY2(run.exitCode == status && run.out.isEmpty() == check, qPrintable(line));
        ++examples;
    }
    QVERIFY(QDir::setCurrent(here));
    // Without this the loop would pass with nothing run, for example after a change of the
    // indentation that marks an example line.
    QVERIFY(examples > 0);
    for (const char* option : {"--version", "-V"}) {
        const PlanRun version = runPlan({QLatin1String(option)});
        QCOMPARE(version.exitCode, 0);
        // The macro is joined to the texts beside it by the compiler, so it has to be a string
        // literal.
        QCOMPARE(version.out, QByteArray("tavrel-plan " TAVREL_VERSION "\n"));
    }
}

void CliCommandLineTest::fullDevice_data() {
    QTest::addColumn<QStringList>("arguments");
    // Sizes range from a few lines to millions, because a short output may sit in a buffer until
    // the program ends, while a long one meets the error in the middle of writing. The block rows
    // are large too: /8 into /20 gives 4096 networks, /48 into /64 gives 65536.
    QTest::newRow("text, a few lines") << QStringList{"192.168.1", "4"};
    QTest::newRow("text, the largest listing") << QStringList{"10.0.0", "4194304"};
    QTest::newRow("saved") << QStringList{"--saved", "172.16.0", "300"};
    QTest::newRow("csv") << QStringList{"--csv", "10.0.0", "65536"};
    QTest::newRow("json") << QStringList{"--json", "10.0.0", "65536"};
    QTest::newRow("subnet") << QStringList{"--subnet", "3", "10.0.0", "4"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("block, table") << QStringList{"10.0.0.0/8", "--prefix", "20"};
    QTest::newRow("block, csv") << QStringList{"--csv", "10.0.0.0/8", "--prefix", "24"};
    QTest::newRow("block, json") << QStringList{"--json", "2001:db8::/48", "--prefix", "64"};
    QTest::newRow("block, needs") << QStringList{"10.0.0.0/24", "--needs", "100,50,20"};
}

// A device that refuses every write with "no space left", made in a folder of the test's own.
void CliCommandLineTest::fullDevice() {
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    const QString device = folder.filePath(QStringLiteral("full"));
    // Character device 1, 7 is the one Linux offers as /dev/full. Creating a node needs
    // privileges, so an ordinary user sees the test skipped, with the system's reason, and not
    // failed.
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        QSKIP(qPrintable(QStringLiteral("cannot make a device node here (%1): needs root")
                             .arg(QString::fromLocal8Bit(strerror(errno)))));

    const PlanRun run = runPlan(arguments, device);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    const QString err = QString::fromUtf8(run.err);
    // Exactly one line, however many writes the listing would have needed: the program has to stop
    // or stay silent after the first failure.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.startsWith(QStringLiteral("tavrel-plan: ")), qPrintable(err));
    // The message must carry the system's own text for ENOSPC. It is taken from strerror here so
    // that the test does not depend on one wording.
    QVERIFY2(err.contains(QString::fromLocal8Bit(strerror(ENOSPC))), qPrintable(err));
}

void CliCommandLineTest::closedOutput_data() {
    QTest::addColumn<QStringList>("arguments");
    // The enumeration travels as an int, a type Qt Test columns know without registration, and
    // closedOutput converts it back.
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("message");

    const auto readSome = int(Output::PipeClosedAfterSomeBytes);
    QTest::newRow("pipe closed mid-listing, text")
        << QStringList{"10.0.0", "4194304"} << readSome << 0 << false;
    QTest::newRow("pipe closed mid-listing, saved")
        << QStringList{"--saved", "10.0.0", "4194304"} << readSome << 0 << false;
    QTest::newRow("pipe closed mid-listing, csv")
        << QStringList{"--csv", "10.0.0", "4194304"} << readSome << 0 << false;
    QTest::newRow("pipe closed mid-listing, json")
        << QStringList{"--json", "10.0.0", "4194304"} << readSome << 0 << false;
    // 2^128 rows: only the closed pipe ends them.
    for (const char* output : {"table", "--csv", "--json"}) {
        // The word table is only a label for the row name. Just the entries that begin with a
        // minus sign are passed on as options, since the table is what the program writes without
        // one.
        QStringList arguments{"::/0", "--prefix", "128"};
        if (output[0] == '-')
            arguments << QLatin1String(output);
        QTest::addRow("pipe closed in an endless block plan %s", output)
            << arguments << readSome << 0 << false;
    }
    QTest::newRow("pipe closed before the first byte")
        << QStringList{"192.168.1", "4"} << int(Output::PipeClosedAtOnce) << 0 << false;
    // The one row that expects a failure: with no descriptor to write to, nobody chose to stop
    // reading, so the program has to report it with status 1.
    QTest::newRow("no standard output at all")
        << QStringList{"192.168.1", "4"} << int(Output::ClosedDescriptor) << 1 << true;
}

void CliCommandLineTest::closedOutput() {
    QFETCH(QStringList, arguments);
    QFETCH(int, output);
    QFETCH(int, status);
    QFETCH(bool, message);
    QTemporaryDir folder;
    const SpawnedRun run =
        spawnPlan(arguments, Output(output), folder.filePath(QStringLiteral("err.txt")));
    QCOMPARE(run.status, status);
    if (message) {
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.startsWith("tavrel-plan: "), run.err.constData());
    } else {
        // A reader that leaves is no error for the user, so not even a warning may appear.
        QCOMPARE(run.err, QByteArray());
    }
}

QTEST_MAIN(CliCommandLineTest)
#include "tst_clicommandline.moc"

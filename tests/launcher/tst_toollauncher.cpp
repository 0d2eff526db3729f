// Finding and starting the text editor and the calculator: which program and arguments each
// request starts, the silent failures, and a real start that passes arguments untouched.
#include "launcher/detachedprocessstarter.h"
#include "launcher/toollauncher.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace launcher;

namespace {

// The program and its arguments stay apart here, so a test can compare the argument list element
// by element and notice an argument that was split or joined.
struct StartCall {
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

// Records every start instead of starting anything.
class RecordingStarter : public ProcessStarter {
public:
    // The launcher takes ownership of the starter, so the recorded calls go to a list that belongs
    // to the test. That list has to outlive the launcher.
    RecordingStarter(QList<StartCall>* calls, bool succeed) : m_calls(calls), m_succeed(succeed) {}
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory) override {
        // Recorded before the answer is given, so a start that reports failure still counts as an
        // attempt.
        m_calls->append({program, arguments, workingDirectory});
        return m_succeed;
    }

private:
    QList<StartCall>* m_calls;
    bool m_succeed;
};

// Writes `name` into `folder`, executable or not, with the given body.
QString writeProgram(const QString& folder, const QString& name, bool executable,
                     const QByteArray& body = "#!/bin/sh\nexit 0\n") {
    // Creates missing parents too and accepts a folder that exists, so callers may name a folder
    // nobody has made yet.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    // An open that fails or a short write gives an empty path, which callers can test for.
    if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size())
        return {};
    // Closing flushes the bytes; on Linux a file still open for writing cannot be executed.
    f.close();
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        perms |= QFile::ExeOwner;
    // This replaces the whole permission set, so without the flag the file has no execute bit at
    // all.
    f.setPermissions(perms);
    return path;
}

enum class Tool { Editor, Calculator };

} // namespace

// QTest keeps column values in QVariant, so addColumn and QFETCH need the enum known as a
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Tool)

class TestToolLauncher : public QObject {
    Q_OBJECT
private slots:
    void choosesByPreference_data();
    void choosesByPreference();
    void systemPathIsSearched();
    void startsDetachedWithArgumentList_data();
    void startsDetachedWithArgumentList();
    void failuresStaySilent_data();
    void failuresStaySilent();
    void realStartPassesArgumentsUnchanged();
    void helpFileOpensWithoutAnEditor_data();
    void helpFileOpensWithoutAnEditor();
};

void TestToolLauncher::choosesByPreference_data() {
    QTest::addColumn<Tool>("tool");
    // "name" executable in the first folder, "2/name" in the second, "-name" not executable
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected"); // path relative to the fixture, empty: none

#ifdef Q_OS_WIN
    QTest::newRow("notepad") << Tool::Editor << QStringList{"notepad.exe"} << "a/notepad.exe";
    QTest::newRow("calc") << Tool::Calculator << QStringList{"calc.exe"} << "a/calc.exe";
#else
    QTest::newRow("editor: the only one")
        << Tool::Editor << QStringList{"featherpad"} << "a/featherpad";
    // The preferred name is third in the list, so a finder that returned the program written first
    // would fail.
    QTest::newRow("editor: first in preference")
        << Tool::Editor << QStringList{"xed", "kate", "gedit", "mousepad"} << "a/gedit";
    // This makes a/pluma and b/gnome-text-editor. Searching folder by folder would return pluma;
    // the expected result needs each name tried in both folders before the next name.
    QTest::newRow("editor: preference beats folder order")
        << Tool::Editor << QStringList{"pluma", "2/gnome-text-editor"} << "b/gnome-text-editor";
    // The file without the execute bit must neither be returned nor end the search.
    QTest::newRow("editor: not executable is skipped")
        << Tool::Editor << QStringList{"-gedit", "kwrite"} << "a/kwrite";
    QTest::newRow("editor: a calculator is no editor")
        << Tool::Editor << QStringList{"gnome-calculator", "xcalc"} << QString();
    QTest::newRow("calculator: first in preference")
        << Tool::Calculator << QStringList{"xcalc", "galculator", "kcalc"} << "a/kcalc";
    // Uses both marks: gnome-calculator lies in the first folder but cannot be run, so the search
    // has to reach xcalc in the second.
    QTest::newRow("calculator: the last resort")
        << Tool::Calculator << QStringList{"2/xcalc", "-gnome-calculator"} << "b/xcalc";
    QTest::newRow("calculator: mate-calc before qalculate and xcalc")
        << Tool::Calculator << QStringList{"xcalc", "qalculate-gtk", "mate-calc"} << "a/mate-calc";
    QTest::newRow("calculator: none") << Tool::Calculator << QStringList{"gedit"} << QString();
#endif
}

// Turns the marks of each row into real files in two folders, then asks a finder limited to those
// folders. Programs installed on the host stay out of the result, which the rows expecting none
// depend on.
void TestToolLauncher::choosesByPreference() {
    QFETCH(Tool, tool);
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    // Iterates by value because the marks are stripped from the name below.
    for (QString name : present) {
        // The dash is read before the folder mark, so a name with both is written "-2/name".
        // Written "2/-name" it would become an executable called "-name" in the second folder.
        const bool executable = !name.startsWith(QLatin1Char('-'));
        if (!executable)
            name.remove(0, 1);
        QString folder = a;
        if (name.startsWith(QLatin1String("2/"))) {
            folder = b;
            name.remove(0, 2);
        }
        QVERIFY(!writeProgram(folder, name, executable).isEmpty());
    }

    const ProgramFinder finder({a, b});
    const QString found = tool == Tool::Editor ? finder.findTextEditor() : finder.findCalculator();
    // An empty expectation is handled apart because joining it to the fixture folder would give a
    // path, not an empty string.
    QCOMPARE(found, expected.isEmpty() ? QString() : dir.filePath(expected));
}

// Narrows PATH to a single temporary folder, so a finder built without folders can find only the
// program written there.
void TestToolLauncher::systemPathIsSearched() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program =
        writeProgram(dir.path(), ProgramFinder::calculatorNames().constLast(), true);
    // The environment belongs to the whole process and later tests share it, so the old value is
    // kept.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()));
    const QString found = ProgramFinder().findCalculator();
    // Restored before the comparison, since a failing QCOMPARE returns from the function at once.
    qputenv("PATH", oldPath);
    QCOMPARE(found, program);
}

void TestToolLauncher::startsDetachedWithArgumentList_data() {
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("text editor, empty document") << Tool::Editor << QStringList();
    QTest::newRow("text editor, help file")
        << Tool::Editor << QStringList{QStringLiteral("使用说明.txt")};
    // A shell would split this at the blanks and semicolon and expand the rest; it has to arrive
    // as one argument.
    QTest::newRow("text editor, name with blanks and shell characters")
        << Tool::Editor << QStringList{QStringLiteral("my notes; $(rm x) *.txt")};
    // The list must stay empty in this row: startCalculator takes no arguments, yet the recorded
    // ones are compared with this column.
    QTest::newRow("calculator") << Tool::Calculator << QStringList();
}

// Puts both an editor and a calculator in the folder, so starting the wrong kind shows up as a
// wrong program path.
void TestToolLauncher::startsDetachedWithArgumentList() {
    QFETCH(Tool, tool);
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString editor =
        writeProgram(dir.path(), ProgramFinder::textEditorNames().constFirst(), true);
    const QString calculator =
        writeProgram(dir.path(), ProgramFinder::calculatorNames().constFirst(), true);

    // Declared before the launcher and so destroyed after it; the starter holds a pointer to this
    // list.
    QList<StartCall> calls;
    ToolLauncher launcher(ProgramFinder({dir.path()}),
                          std::make_unique<RecordingStarter>(&calls, true));
    // every request starts another instance
    for (int click = 0; click < 2; ++click) {
        const bool started =
            tool == Tool::Editor ? launcher.startTextEditor(arguments) : launcher.startCalculator();
        QVERIFY(started);
    }
    // Checked before the loop, which would pass without comparing anything if no call had been
    // recorded.
    QCOMPARE(calls.size(), 2);
    for (const StartCall& call : calls) {
        // the program itself, never a shell with a command line
        QCOMPARE(call.program, tool == Tool::Editor ? editor : calculator);
        QCOMPARE(call.arguments, arguments);
        QCOMPARE(call.workingDirectory, QDir::currentPath());
    }
}

// The expected number of starts is per tool; the test asks for both the editor and the calculator.
void TestToolLauncher::failuresStaySilent_data() {
    QTest::addColumn<bool>("programPresent");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<int>("expectedStarts");
    // The starter would succeed here, so a false result can only come from the search.
    QTest::newRow("nothing found") << false << true << 0;
    QTest::newRow("start fails") << true << false << 1;
}

void TestToolLauncher::failuresStaySilent() {
    QFETCH(bool, programPresent);
    QFETCH(bool, startSucceeds);
    QFETCH(int, expectedStarts);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (programPresent) {
        writeProgram(dir.path(), ProgramFinder::textEditorNames().constLast(), true);
        writeProgram(dir.path(), ProgramFinder::calculatorNames().constLast(), true);
    }
    // From here to the end of this test function any Qt warning is a failure, which is how silence
    // is checked.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QList<StartCall> calls;
    ToolLauncher launcher(ProgramFinder({dir.path()}),
                          std::make_unique<RecordingStarter>(&calls, startSucceeds));
    QVERIFY(!launcher.startTextEditor({QStringLiteral("使用说明.txt")}));
    QVERIFY(!launcher.startCalculator());
    // With a failing start this is 2 * 1 = 2, one attempt per tool and no retry; with nothing
    // found it is 0, so the starter is not even asked.
    QCOMPARE(calls.size(), 2 * expectedStarts);

    // the real starter fails quietly too
    DetachedProcessStarter real;
    // Two different failures are covered: a path with no file, and below it a file that exists but
    // has no execute bit.
    QVERIFY(!real.startDetached(dir.filePath(QStringLiteral("no-such-program")), {}, dir.path()));
    const QString notExecutable = writeProgram(dir.path(), QStringLiteral("plain"), false);
    QVERIFY(!real.startDetached(notExecutable, {}, dir.path()));
}

// Runs a shell script under an editor's name through the real starter. The script reports its
// folder and arguments in a file, which the test waits for and compares.
void TestToolLauncher::realStartPassesArgumentsUnchanged() {
#ifdef Q_OS_WIN
    QSKIP("the fake editor is a POSIX script");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("argv.txt"));
    const QString work = dir.filePath(QStringLiteral("work folder"));
    QVERIFY(QDir().mkpath(work));
    // The fake editor writes its folder and each argument on a line of its own, then renames
    // the file into place so the test never reads it half-written.
    const QByteArray body = "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > '" +
                            QFile::encodeName(out) + ".part' && mv '" + QFile::encodeName(out) +
                            ".part' '" + QFile::encodeName(out) + "'\n";
    QVERIFY(!writeProgram(dir.filePath(QStringLiteral("bin")),
                          ProgramFinder::textEditorNames().constLast(), true, body)
                 .isEmpty());

    // Each element would change if a shell read it again: doubled blanks collapse, the
    // substitution runs, the star expands, quotes vanish. The empty one at the end would be
    // dropped.
    const QStringList arguments{QStringLiteral("使用说明.txt"),      QStringLiteral("two  blanks"),
                                QStringLiteral("$(touch injected)"), QStringLiteral("*"),
                                QStringLiteral("a;b|c&d'e\"f"),      QString()};
    // The start uses the process's current folder, so it is changed only around the call and put
    // back before the first check that could leave the function.
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work));
    ToolLauncher launcher(ProgramFinder({dir.filePath(QStringLiteral("bin"))}),
                          std::make_unique<DetachedProcessStarter>());
    const bool started = launcher.startTextEditor(arguments);
    QDir::setCurrent(oldCurrent);
    QVERIFY(started);

    // A detached process gives no signal when it ends, so the test polls for the renamed file for
    // up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The script prints seven lines, the folder and six arguments, each ended by a newline.
    // Splitting gives eight parts; only the last is dropped, so the empty argument survives as the
    // seventh.
    QCOMPARE(lines.mid(0, lines.size() - 1), QStringList{work} + arguments);
    // This file would exist if anything had evaluated the argument containing touch.
    QVERIFY(!QFile::exists(QDir(work).filePath(QStringLiteral("injected"))));
#endif
}

void TestToolLauncher::helpFileOpensWithoutAnEditor_data() {
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("opener");
    // Where the help text is: "current" (the current folder), "installed" or "" (nowhere).
    QTest::addColumn<QString>("help");
    // What is started: "editor", "opener" or "" (nothing).
    QTest::addColumn<QString>("started");

    QTest::newRow("an editor, as always") << true << true << "current"
                                          << "editor";
    // The help text is nowhere and there is no opener, so this row shows that the editor is
    // started without the file having to exist.
    QTest::newRow("an editor, also for a missing file") << true << false << ""
                                                        << "editor";
    QTest::newRow("no editor: the desktop's opener") << false << true << "current"
                                                     << "opener";
    QTest::newRow("no editor: the opener on the installed copy") << false << true << "installed"
                                                                 << "opener";
    // Unlike the editor, the opener is not started for a file that is missing.
    QTest::newRow("no editor and no file: nothing") << false << true << ""
                                                    << "";
    QTest::newRow("no editor and no opener: nothing") << false << false << "current"
                                                      << "";
}

// Builds a folder of programs and a place for the help text from the row, then checks which
// program openTextFile starts and in what form it receives the path.
void TestToolLauncher::helpFileOpensWithoutAnEditor() {
    QFETCH(bool, editor);
    QFETCH(bool, opener);
    QFETCH(QString, help);
    QFETCH(QString, started);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString editorPath =
        editor ? writeProgram(bin, ProgramFinder::textEditorNames().constLast(), true) : QString();
    const QString openerPath =
        opener ? writeProgram(bin, QStringLiteral("xdg-open"), true) : QString();
    // When the row has neither program, nothing has created this folder yet.
    QDir().mkpath(bin);
    const QString work = dir.filePath(QStringLiteral("work"));
    const QString installed = dir.filePath(QStringLiteral("share/tavrel"));
    QDir().mkpath(work);
    QDir().mkpath(installed);
    const QString name = QStringLiteral("使用说明.txt");
    // What is asked for and what the opener should receive are kept apart. For "current" the
    // request is the bare name and the opener's path is work/name; for "installed" both are the
    // same absolute path.
    QString file = name;
    QString absolute = QDir(work).filePath(name);
    if (help == QLatin1String("current")) {
        writeProgram(work, name, false, "help\n");
    } else if (help == QLatin1String("installed")) {
        absolute = writeProgram(installed, name, false, "help\n");
        file = absolute;
    }

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QList<StartCall> calls;
    ToolLauncher launcher(ProgramFinder({bin}), std::make_unique<RecordingStarter>(&calls, true));
    const QString oldCurrent = QDir::currentPath();
    // The bare name is resolved against the current folder, so this has to come before the
    // request.
    QVERIFY(QDir::setCurrent(work));
    const bool opened = launcher.openTextFile(file);
    QDir::setCurrent(oldCurrent);

    QCOMPARE(opened, !started.isEmpty());
    if (started.isEmpty()) {
        QVERIFY(calls.isEmpty());
        // Leaves here because the checks below read the first call, which does not exist.
        return;
    }
    // Guards the indexing below and shows that the editor and the opener were not both started.
    QCOMPARE(calls.size(), 1);
    if (started == QLatin1String("editor")) {
        QCOMPARE(calls[0].program, editorPath);
        QCOMPARE(calls[0].arguments, QStringList{file});
    } else {
        QCOMPARE(calls[0].program, openerPath);
        // The opener gets an absolute path even when the request was a bare name, while the editor
        // gets the name as given.
        QCOMPARE(calls[0].arguments, QStringList{absolute});
    }
    QCOMPARE(calls[0].workingDirectory, work);
}

// Only a core application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(TestToolLauncher)
#include "tst_toollauncher.moc"

#include "launcher/helpfile.h"

#include "buildconfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which help text the help item hands to the editor, from a scratch tree that holds a
// current folder and an installed program (<prefix>/bin and the data folder as configured).
class TestHelpFile : public QObject {
    Q_OBJECT
private slots:
    void argument_data();
    void argument();
};

namespace {
const QString helpName = QStringLiteral("使用说明.txt");

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

void TestHelpFile::argument_data() {
    QTest::addColumn<bool>("inCurrentFolder");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected"); // "name", "installed" or the literal argument

    QTest::newRow("current folder wins") << true << true << "name";
    QTest::newRow("current folder only") << true << false << "name";
    QTest::newRow("installed copy when the current folder has none")
        << false << true << "installed";
    QTest::newRow("neither: the plain name") << false << false << "name";
}

void TestHelpFile::argument() {
    QFETCH(bool, inCurrentFolder);
    QFETCH(bool, installed);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString current = root.filePath(QStringLiteral("work"));
    const QString bin = root.filePath(QStringLiteral("prefix/bin"));
    const QString share =
        QDir(bin).filePath(QStringLiteral(TAVREL_DATA_FROM_BINDIR "/") + helpName);
    QVERIFY(QDir().mkpath(current));
    QVERIFY(QDir().mkpath(bin));
    if (inCurrentFolder)
        touch(QDir(current).filePath(helpName));
    if (installed)
        touch(share);

    const QString argument = launcher::helpFileArgument(helpName, current, bin);
    QCOMPARE(argument, expected == "installed" ? QDir::cleanPath(share) : helpName);
}

QTEST_GUILESS_MAIN(TestHelpFile)
#include "tst_helpfile.moc"

// Saves through the window where the file system stands in the way: a folder the user may not
// write, names the system cannot create, a full disk, a full device, a pipe nobody reads, and a
// target that changed while the dialog was open; and saves that must go through all the same: a
// writable file in a folder that takes no new files, a file with a second name. Each failure
// shows its error box, leaves what was on disk byte for byte and leaves the list as it was; a
// target replaced behind the dialog's back is still saved whole. The save's own rules are tested
// in the result list.
#include "ordinaryuser.h"
#include "smalldisk.h"
#include "windowfixture.h"

#include "resultlist/resultview.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

enum class Outcome { Saved, CannotCreate, WriteError };

QByteArray gbk(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// Every entry below a folder, with the bytes of each file, to show that nothing changed.
QStringList snapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString entry = QDir(folder).relativeFilePath(path);
        if (info.isSymLink())
            entry += QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isFile())
            entry += QLatin1Char(' ') + QString::fromLatin1(readFile(path).toHex());
        else if (info.isDir())
            entry += QLatin1Char('/');
        entries << entry;
    }
    entries.sort();
    return entries;
}

// Gives the folder back to its owner, so that it can be removed after the test.
struct Writable {
    QString folder;
    ~Writable() {
        if (!folder.isEmpty())
            QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
    }
};

bool isCharDevice(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class FailedSavesTest : public QObject {
    Q_OBJECT
private slots:
    void failedSave_data();
    void failedSave();
};

void FailedSavesTest::failedSave_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("folder without write permission") << "locked folder" << Outcome::CannotCreate;
    QTest::newRow("name longer than the system allows") << "long name" << Outcome::CannotCreate;
    QTest::newRow("a folder chosen as the file") << "folder" << Outcome::CannotCreate;
    QTest::newRow("full disk") << "full disk" << Outcome::WriteError;
    QTest::newRow("named pipe without a reader") << "pipe" << Outcome::CannotCreate;
    QTest::newRow("full device is written in place, not replaced")
        << "full device" << Outcome::WriteError;
    QTest::newRow("replaced by another file while the dialog was open")
        << "replaced by file" << Outcome::Saved;
    QTest::newRow("replaced by a folder while the dialog was open")
        << "replaced by folder" << Outcome::CannotCreate;
    QTest::newRow("removed while the dialog was open") << "removed" << Outcome::Saved;
    QTest::newRow("replaced by a link while the dialog was open")
        << "replaced by link" << Outcome::Saved;
    QTest::newRow("writable file in a folder that takes no new files")
        << "writable file in locked folder" << Outcome::Saved;
    QTest::newRow("file with a second name") << "second name" << Outcome::Saved;
}

void FailedSavesTest::failedSave() {
    QFETCH(QString, situation);
    QFETCH(Outcome, outcome);

    QTemporaryDir top;
    QVERIFY(top.isValid());
    // Reachable by the ordinary user that the permission case runs as.
    QFile::setPermissions(top.path(), QFile::permissions(top.path()) | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QByteArray old("the previous result\r\n");
    QString folder = top.path();
    QString path = top.filePath(QStringLiteral("Result.txt"));
    std::unique_ptr<SmallDisk> disk;
    std::unique_ptr<OrdinaryUser> user;
    Writable writable;

    WindowFixture fx;
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    const QString list = fx.result()->toPlainText();
    QVERIFY(list.endsWith(QStringLiteral("192.168.001.254\r\n\r\n")));
    fx.boxes.shown.clear();
    const auto save = [&] { QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton); };

    if (situation == QLatin1String("locked folder") ||
        situation == QLatin1String("writable file in locked folder")) {
        folder = top.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
        path = folder + QStringLiteral("/Result.txt");
        QVERIFY(writeFile(path, old));
        if (situation == QLatin1String("writable file in locked folder")) {
            QVERIFY(::chown(QFile::encodeName(folder).constData(), OrdinaryUser::uid(),
                            OrdinaryUser::gid()) == 0);
            QVERIFY(::chown(QFile::encodeName(path).constData(), OrdinaryUser::uid(),
                            OrdinaryUser::gid()) == 0);
        } else if (!OrdinaryUser::rootBehind()) {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        }
        writable.folder = folder;
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
        fx.saveDialog.whileOpen = [&] { user = std::make_unique<OrdinaryUser>(); };
    } else if (situation == QLatin1String("second name")) {
        QVERIFY(writeFile(path, old));
        QVERIFY(
            ::link(QFile::encodeName(path).constData(),
                   QFile::encodeName(top.filePath(QStringLiteral("elsewhere.txt"))).constData()) ==
            0);
    } else if (situation == QLatin1String("long name")) {
        path = top.filePath(QString(300, QLatin1Char('a')) + QStringLiteral(".txt"));
    } else if (situation == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(writeFile(path + QStringLiteral("/inside.txt"), old));
    } else if (situation == QLatin1String("full disk")) {
        folder = top.filePath(QStringLiteral("small"));
        disk = std::make_unique<SmallDisk>(folder);
        if (!disk->mounted())
            QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here: ") +
                             disk->error()));
        path = folder + QStringLiteral("/Result.txt");
        QVERIFY(writeFile(path, old));
        disk->fill(QStringLiteral("filler"));
    } else if (situation == QLatin1String("pipe")) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);
    } else if (situation == QLatin1String("full device")) {
        // As root a device node of our own stands in for /dev/full, so that a save replacing
        // it could harm nothing else.
        path = top.filePath(QStringLiteral("full"));
        if (mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("cannot make a device node in the temporary folder (needs root)");
        QVERIFY(isCharDevice(path));
    } else if (situation == QLatin1String("replaced by file")) {
        QVERIFY(writeFile(path, old));
        fx.saveDialog.whileOpen = [&] {
            QFile::remove(path);
            writeFile(path, QByteArray(8192, 'n'));
        };
    } else if (situation == QLatin1String("replaced by folder")) {
        QVERIFY(writeFile(path, old));
        fx.saveDialog.whileOpen = [&] {
            QFile::remove(path);
            QDir().mkdir(path);
            writeFile(path + QStringLiteral("/inside.txt"), old);
        };
    } else if (situation == QLatin1String("removed")) {
        QVERIFY(writeFile(path, old));
        fx.saveDialog.whileOpen = [&] { QFile::remove(path); };
    } else if (situation == QLatin1String("replaced by link")) {
        QVERIFY(writeFile(path, old));
        fx.saveDialog.whileOpen = [&] {
            QFile::remove(path);
            writeFile(top.filePath(QStringLiteral("elsewhere.txt")), old);
            QFile::link(top.filePath(QStringLiteral("elsewhere.txt")), path);
        };
    }
    fx.saveDialog.answers = {path};

    QStringList before;
    bool snapshotTaken = false;
    if (!fx.saveDialog.whileOpen) {
        before = snapshot(top.path());
        snapshotTaken = true;
    } else {
        // The state the dialog leaves behind is the one the save must not harm.
        auto change = fx.saveDialog.whileOpen;
        fx.saveDialog.whileOpen = [&, change] {
            change();
            before = snapshot(top.path());
            snapshotTaken = true;
        };
    }
    save();
    user.reset();
    QVERIFY(snapshotTaken);

    // The list is untouched whatever happened.
    QCOMPARE(fx.result()->toPlainText(), list);

    const QString shownPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    switch (outcome) {
    case Outcome::Saved: {
        QVERIFY2(fx.boxes.shown.empty(),
                 qPrintable(fx.boxes.shown.empty() ? QString() : fx.boxes.shown.front().text));
        QCOMPARE(readFile(path), gbk(list));
        // Apart from the saved file, the folder is as the dialog left it: no temporary file stays.
        const QString saved = QDir(top.path()).relativeFilePath(path);
        auto others = [&](QStringList entries) {
            entries.removeIf([&](const QString& e) {
                const QString name = e.section(QLatin1Char(' '), 0, 0);
                return name == saved || name == QLatin1String("elsewhere.txt");
            });
            return entries;
        };
        QCOMPARE(others(snapshot(top.path())), others(before));
        if (situation == QLatin1String("second name"))
            QCOMPARE(readFile(top.filePath(QStringLiteral("elsewhere.txt"))), gbk(list));
        if (situation == QLatin1String("replaced by link")) {
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(readFile(top.filePath(QStringLiteral("elsewhere.txt"))), gbk(list));
        }
        break;
    }
    case Outcome::CannotCreate: {
        QCOMPARE(fx.boxes.shown.size(), size_t(1));
        QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Error);
        const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(shownPath);
        const QString& text = fx.boxes.shown[0].text;
        QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size(), qPrintable(text));
        qInfo("%s", qPrintable(text));
        QCOMPARE(snapshot(top.path()), before);
        break;
    }
    case Outcome::WriteError:
        QCOMPARE(fx.boxes.shown.size(), size_t(1));
        QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Error);
        QCOMPARE(fx.boxes.shown[0].text, QStringLiteral("Stream write error"));
        if (situation == QLatin1String("full device"))
            QVERIFY2(isCharDevice(path), "the device node was replaced by a file");
        else
            QCOMPARE(snapshot(top.path()), before);
        break;
    }
    if (situation == QLatin1String("locked folder"))
        QCOMPARE(readFile(path), old);

    // Whatever failed, the same list still saves to a sound place.
    fx.boxes.shown.clear();
    fx.saveDialog.whileOpen = nullptr;
    fx.saveDialog.answers = {top.filePath(QStringLiteral("again.txt"))};
    save();
    QVERIFY(fx.boxes.shown.empty());
    QCOMPARE(readFile(top.filePath(QStringLiteral("again.txt"))), gbk(list));
    disk.reset();
}

QTEST_MAIN(FailedSavesTest)
#include "tst_failedsaves.moc"

// The result panel: copying the list, saving it in GBK with CR LF through the save dialog,
// the empty-list box, saves that fail without harming the file already there, and the offered
// name in a folder whose name is not valid UTF-8.
#include "bytenamedfolder.h"
#include "filesizelimit.h"
#include "windowfixture.h"

#include "app/uitexts.h"
#include "resultlist/filesavedialog.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

// The list of 192.168.001 divided into 4, as the program saves it.
QByteArray savedClassC4() {
    const QByteArray headers[] = {
        QByteArray::fromHex("c4fad2aabbaeb7d6b5c44950b5d8d6b7cac7a3ba3139322e3136382e3030312e303"
                            "0302020cac7204320c0e04950b5d8d6b7"),
        QByteArray::fromHex("c4fad2aabbaeb7d6b5c4d7d3cdf8cafdc1bfcac7203420b8f6a3acd7d3cdf8d1dac2e"
                            "bcac7a3ba3235352e3235352e3235352e313932"),
        QByteArray::fromHex(
            "c3bfb6ced7d3cdf8b5c4cdf8c2e7bac5cac7544fc7b04950b5c4d7eebaf3d2bbcebbbcf531"),
        QByteArray::fromHex(
            "c3bfb6ced7d3cdf8b5c4b9e3b2a5b5d8d6b7cac7544fbaf34950d7eebaf3d2bbcebbbcd331"),
    };
    QByteArray bytes;
    for (const QByteArray& header : headers)
        bytes += header + "\r\n";
    bytes += "1>\t192.168.001.1\tTO\t192.168.001.62\r\n"
             "2>\t192.168.001.65\tTO\t192.168.001.126\r\n"
             "3>\t192.168.001.129\tTO\t192.168.001.190\r\n"
             "4>\t192.168.001.193\tTO\t192.168.001.254\r\n"
             "\r\n";
    return bytes;
}

void requestClassC4(WindowFixture& fx) {
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
}

enum class Failure { MissingFolder, WriteFailsHalfway, InPlaceWriteFailsHalfway };

} // namespace

Q_DECLARE_METATYPE(Failure)

class ResultPanelTest : public QObject {
    Q_OBJECT
private slots:
    void copy_data();
    void copy();
    void pasteOfOwnCopyAcrossRequests_data();
    void pasteOfOwnCopyAcrossRequests();
    void save_data();
    void save();
    void dialogOffersTheLastChosenPath();
    void emptyList_data();
    void emptyList();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void offeredNameInAFolderNamedInAnotherEncoding();
};

void ResultPanelTest::copy_data() {
    QTest::addColumn<bool>("filled");
    QTest::newRow("filled list") << true;
    QTest::newRow("empty list leaves the clipboard") << false;
}

void ResultPanelTest::copy() {
    QFETCH(bool, filled);
    WindowFixture fx;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    if (filled)
        requestClassC4(fx);

    QTest::mouseClick(fx.button("CopyResult"), Qt::LeftButton);

    const QString expected = filled ? fx.result()->toPlainText() : QStringLiteral("before");
    QCOMPARE(QApplication::clipboard()->text(), expected);
    if (filled) {
        QVERIFY(expected.endsWith(QStringLiteral("192.168.001.254\r\n\r\n")));
        QCOMPARE(fx.result()->selectedText(), expected);
    }
}

void ResultPanelTest::pasteOfOwnCopyAcrossRequests_data() {
    QTest::addColumn<bool>("keep");
    QTest::newRow("keep results ticked") << true;
    QTest::newRow("list cleared by the next request") << false;
}

// A copied listing outlives the request that wrote it and goes back in as a listing: generated,
// not millions of typed lines; the save writes exactly the text.
void ResultPanelTest::pasteOfOwnCopyAcrossRequests() {
    QFETCH(bool, keep);
    QTemporaryDir folder;
    WindowFixture fx;
    fx.request(QStringLiteral("172"), QStringLiteral("016"), QStringLiteral("000"),
               QStringLiteral("16384"));
    const QString listing = fx.result()->toPlainText();
    QTest::mouseClick(fx.button("CopyResult"), Qt::LeftButton);
    fx.setKeepResults(keep);
    auto* canModify = fx.window().findChild<QCheckBox*>(QStringLiteral("CanModify"));
    QTest::mouseClick(canModify, Qt::LeftButton, {}, QPoint(4, canModify->height() / 2));
    requestClassC4(fx);
    const QString second = fx.result()->toPlainText();
    QCOMPARE(second.startsWith(listing), keep);

    fx.result()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(fx.result(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(fx.result(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(fx.result()->toPlainText(), second + listing);
    QVERIFY(fx.result()->document()->literalLineCount() < resultlist::LineCount(30));
    const QString path = folder.filePath(QStringLiteral("Result.txt"));
    fx.saveDialog.answers = {path};
    QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);
    // The question before listing more than 8192 subnets, and nothing from the save.
    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Warning);
    QStringEncoder gbk("GBK");
    QCOMPARE(readFile(path), QByteArray(gbk.encode(second + listing)));
}

void ResultPanelTest::save_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("existing");

    QTest::newRow("new file") << "Result.txt" << QByteArray();
    QTest::newRow("longer file replaced without a question") << "old.txt" << QByteArray(4096, 'x');
    QTest::newRow("name without extension kept as typed") << "abc" << QByteArray();
}

void ResultPanelTest::save() {
    QFETCH(QString, name);
    QFETCH(QByteArray, existing);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (!existing.isEmpty())
        QVERIFY(writeFile(path, existing));

    WindowFixture fx;
    requestClassC4(fx);
    fx.saveDialog.answers = {path};
    QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);

    QVERIFY(fx.boxes.shown.empty());
    QCOMPARE(readFile(path), savedClassC4());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
}

void ResultPanelTest::dialogOffersTheLastChosenPath() {
    QTemporaryDir folder;
    WindowFixture fx;
    requestClassC4(fx);
    const QString first = folder.filePath(QStringLiteral("first.txt"));
    fx.saveDialog.answers = {std::nullopt, first, std::nullopt};
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);

    // A cancelled dialog writes nothing and changes nothing it offers.
    QCOMPARE(fx.saveDialog.offered,
             (QStringList{QStringLiteral("Result.txt"), QStringLiteral("Result.txt"), first}));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"first.txt"});
}

void ResultPanelTest::emptyList_data() {
    QTest::addColumn<bool>("typeEmptyLine");
    QTest::newRow("nothing at all: the box, no dialog") << false;
    QTest::newRow("one empty line is no empty list") << true;
}

void ResultPanelTest::emptyList() {
    QFETCH(bool, typeEmptyLine);
    WindowFixture fx;
    if (typeEmptyLine) {
        fx.setListEditable(true);
        fx.result()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(fx.result(), Qt::Key_Return);
    }

    QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);

    if (typeEmptyLine) {
        QVERIFY(fx.boxes.shown.empty());
        QCOMPARE(fx.saveDialog.offered.size(), 1);
    } else {
        QCOMPARE(fx.boxes.shown.size(), size_t(1));
        QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Plain);
        QCOMPARE(fx.boxes.shown[0].text, QStringLiteral("        文本框为空        "));
        QVERIFY(fx.saveDialog.offered.isEmpty());
    }
}

void ResultPanelTest::failedSaveKeepsTheOldFile_data() {
    QTest::addColumn<Failure>("failure");
    QTest::newRow("file cannot be created") << Failure::MissingFolder;
    QTest::newRow("write fails halfway") << Failure::WriteFailsHalfway;
    QTest::newRow("write in place fails halfway") << Failure::InPlaceWriteFailsHalfway;
}

// A save writes to a temporary file that replaces the target only when the whole list is
// written; a file with a second name is written in place and gets its old bytes back. Either
// way a failure shows the error and leaves the old file byte for byte.
void ResultPanelTest::failedSaveKeepsTheOldFile() {
    QFETCH(Failure, failure);
    QTemporaryDir folder;
    const QByteArray old("the previous result\r\n");
    const QString path = failure == Failure::MissingFolder
                             ? folder.filePath(QStringLiteral("gone/Result.txt"))
                             : folder.filePath(QStringLiteral("Result.txt"));
    const QString secondName = folder.filePath(QStringLiteral("Other.txt"));
    if (failure != Failure::MissingFolder)
        QVERIFY(writeFile(path, old));
    if (failure == Failure::InPlaceWriteFailsHalfway)
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(secondName).constData()) == 0);

    WindowFixture fx;
    requestClassC4(fx);
    fx.saveDialog.answers = {path};
    {
        // Room for less than the list, more than the old file.
        FileSizeLimit limit(failure == Failure::MissingFolder ? RLIM_INFINITY : 100);
        QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);
    }

    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Error);
    switch (failure) {
    case Failure::MissingFolder: {
        const QString prefix =
            QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(path));
        QVERIFY2(fx.boxes.shown[0].text.startsWith(prefix), qPrintable(fx.boxes.shown[0].text));
        QVERIFY(fx.boxes.shown[0].text.size() > prefix.size());
        QVERIFY(!QFile::exists(path));
        break;
    }
    case Failure::WriteFailsHalfway:
        QCOMPARE(fx.boxes.shown[0].text, QStringLiteral("Stream write error"));
        QCOMPARE(readFile(path), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Result.txt"});
        break;
    case Failure::InPlaceWriteFailsHalfway:
        QCOMPARE(fx.boxes.shown[0].text,
                 QStringLiteral("Stream write error\n保存未完成，文件原有的内容已保留。"));
        QCOMPARE(readFile(path), old);
        QCOMPARE(readFile(secondName), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Other.txt", "Result.txt"}));
        break;
    }
    // The list is unchanged and can still be saved.
    fx.saveDialog.answers = {folder.filePath(QStringLiteral("again.txt"))};
    QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);
    QCOMPARE(readFile(folder.filePath(QStringLiteral("again.txt"))), savedClassC4());
}

// Started in a folder whose name is not valid UTF-8 (an old GBK name), the program offers
// Result.txt there and saves it where the dialog said, not in a folder of a similar name.
void ResultPanelTest::offeredNameInAFolderNamedInAnotherEncoding() {
    ByteNamedFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.enter());

    WindowFixture fx;
    requestClassC4(fx);
    // The real dialog, answered as a user who takes the offered name.
    fx.saveDialog.whileOpen = [&fx] {
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(dialog, "accept");
        });
        fx.saveDialog.answers = {resultlist::FileSaveDialog(app::texts::saveFilter())
                                     .choose(&fx.window(), fx.saveDialog.offered.constLast())};
    };
    // The second time the dialog offers the path chosen the first time.
    for (int save = 0; save < 2; ++save) {
        if (save > 0)
            QVERIFY(folder.write("Result.txt", "the previous result\r\n"));
        QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);
        QVERIFY2(fx.boxes.shown.empty(),
                 qPrintable(fx.boxes.shown.empty() ? QString() : fx.boxes.shown.front().text));
        QCOMPARE(folder.names(), QList<QByteArray>{"Result.txt"});
        QCOMPARE(folder.read("Result.txt"), savedClassC4());
    }
    QCOMPARE(fx.saveDialog.offered.size(), 2);
}

QTEST_MAIN(ResultPanelTest)
#include "tst_resultpanel.moc"

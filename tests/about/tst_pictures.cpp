// The pictures must be reachable from a program that only links tavrel_resources, at the
// sizes the windows lay them out for.
#include "picturepaths.h"

#include <QImage>
#include <QtTest>

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void loads_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparentCorner");
        QTest::newRow("icon 16") << QString(picturepaths::icon16) << QSize(16, 16) << true;
        QTest::newRow("icon 32") << QString(picturepaths::icon32) << QSize(32, 32) << true;
        QTest::newRow("icon 48") << QString(picturepaths::icon48) << QSize(48, 48) << true;
        QTest::newRow("icon 64") << QString(picturepaths::icon64) << QSize(64, 64) << true;
        QTest::newRow("icon 128") << QString(picturepaths::icon128) << QSize(128, 128) << true;
        QTest::newRow("icon 256") << QString(picturepaths::icon256) << QSize(256, 256) << true;
        QTest::newRow("calculator") << QString(picturepaths::calculator) << QSize(20, 32) << false;
        QTest::newRow("calculator at 2x")
            << QString(picturepaths::calculator2x) << QSize(40, 64) << true;
        QTest::newRow("about") << QString(picturepaths::about) << QSize(120, 142) << false;
        QTest::newRow("about at 2x") << QString(picturepaths::about2x) << QSize(240, 284) << false;
    }
    void loads() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, transparentCorner);
        const QImage img(path);
        QVERIFY2(!img.isNull(), qPrintable(path));
        QCOMPARE(img.size(), size);
        // icons, and the calculator drawn with rounded corners, sit on a transparent ground so
        // they blend into any background
        QCOMPARE(qAlpha(img.pixel(size.width() - 1, 0)) == 0, transparentCorner);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"

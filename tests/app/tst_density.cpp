// The window's pictures on a screen of higher density (run with QT_SCALE_FACTOR 1.5 and 2): each
// is a pixmap of the screen's density, drawn from the picture made for twice the size, not an
// enlarged copy of the small one.
#include "windowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class DensityTest : public QObject {
    Q_OBJECT
private slots:
    void picturesMatchTheScreen_data();
    void picturesMatchTheScreen();
    void windowIconHasTheLargeSizes();
};

void DensityTest::picturesMatchTheScreen_data() {
    QTest::addColumn<bool>("about");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("editor picture") << false << "Image1" << QSize(32, 32);
    QTest::newRow("calculator picture") << false << "Image2" << QSize(20, 32);
    QTest::newRow("About picture") << true << "Image1" << QSize(120, 142);
}

void DensityTest::picturesMatchTheScreen() {
    QFETCH(bool, about);
    QFETCH(QString, picture);
    QFETCH(QSize, size);

    const qreal density = qApp->devicePixelRatio();
    QVERIFY2(density > 1, "run with QT_SCALE_FACTOR above 1");
    WindowFixture fx;
    QWidget& window = about ? static_cast<QWidget&>(fx.aboutWindow()) : fx.window();
    const auto* label = window.findChild<QLabel*>(picture);
    QCOMPARE(label->size(), size);
    const QPixmap pixmap = label->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), density);
    QCOMPARE(pixmap.size(), (QSizeF(size) * density).toSize());
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(size));
}

void DensityTest::windowIconHasTheLargeSizes() {
    WindowFixture fx;
    const QList<QSize> sizes = fx.window().windowIcon().availableSizes();
    for (int side : {16, 32, 48, 64, 128, 256})
        QVERIFY(sizes.contains(QSize(side, side)));
}

QTEST_MAIN(DensityTest)
#include "tst_density.moc"

// The window under light and dark desktop palettes: every label, field, group title and check
// box reads at a contrast of at least 4.5:1 against the ground it is painted on, the light look
// is the window's own, and the arrow stays red.
#include "paintedtexts.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

namespace {

enum class Desktop { Light, Dark, DarkAfterStart };

} // namespace

Q_DECLARE_METATYPE(Desktop)

class PalettesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void everyTextReadable_data();
    void everyTextReadable();
    void lightLookIsTheWindowsOwn();
};

void PalettesTest::everyTextReadable_data() {
    QTest::addColumn<Desktop>("desktop");
    // The window's ground: its own light blue, or under a dark palette the palette's.
    QTest::addColumn<QColor>("ground");
    const QColor blue(0xB9, 0xD1, 0xEA);
    const QColor dark = darkPalette().color(QPalette::Window);
    QTest::newRow("light palette") << Desktop::Light << blue;
    QTest::newRow("dark palette") << Desktop::Dark << dark;
    QTest::newRow("dark palette chosen while the window is open")
        << Desktop::DarkAfterStart << dark;
}

void PalettesTest::everyTextReadable() {
    QFETCH(Desktop, desktop);
    QFETCH(QColor, ground);
    if (desktop == Desktop::Dark)
        QApplication::setPalette(darkPalette());
    WindowFixture fx;
    if (desktop == Desktop::DarkAfterStart) {
        QApplication::setPalette(darkPalette());
        // The widgets learn of it through the event loop.
        QCoreApplication::processEvents();
    }

    QCOMPARE(fx.window().palette().color(QPalette::Window), ground);
    const std::vector<PaintedText> texts = paintedTexts(fx.window());
    QVERIFY(texts.size() > 50);
    for (const PaintedText& t : texts) {
        if (t.control == QLatin1String("Label16")) {
            QCOMPARE(t.text, QColor(Qt::red));
            continue;
        }
        const double ratio = contrast(t.text, t.ground);
        if (ratio < 4.5)
            QFAIL(qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                 .arg(t.control, t.text.name(), t.ground.name())
                                 .arg(ratio, 0, 'f', 2)));
    }
}

// Under a light palette the window keeps its light blue ground, white output fields and black
// text, whatever shades of grey the palette gives its own text.
void PalettesTest::lightLookIsTheWindowsOwn() {
    QPalette light = QApplication::style()->standardPalette();
    light.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    light.setColor(QPalette::Text, QColor(0x50, 0x50, 0x50));
    QApplication::setPalette(light);
    WindowFixture fx;
    const QColor blue(0xB9, 0xD1, 0xEA);
    QCOMPARE(fx.window().palette().color(QPalette::Window), blue);
    QCOMPARE(fx.window().palette().color(QPalette::WindowText), QColor(Qt::black));
    for (const char* name : {"SubNetMask", "MaxPcNo", "SubNetMax", "BCadd4", "IP4NOB"}) {
        QCOMPARE(fx.edit(name)->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(fx.edit(name)->palette().color(QPalette::Text), QColor(Qt::black));
    }
    QCOMPARE(fx.edit("SUBNETNO")->palette().color(QPalette::Base), blue);
}

QTEST_MAIN(PalettesTest)
#include "tst_palettes.moc"

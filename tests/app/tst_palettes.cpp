// The window under light and dark desktop palettes: every label, field, group title and check
// box reads at a contrast of at least 4.5:1 against the ground it is painted on, the light look
// is the window's own, and the arrow stays red.
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include <cmath>

namespace {

double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground a widget without a background of its own is painted on.
QColor groundBehind(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w->autoFillBackground())
            return w->palette().color(w->backgroundRole());
    }
    return QApplication::palette().color(QPalette::Window);
}

struct PaintedText {
    QString control;
    QColor text;
    QColor ground;
};

// Each text of the window with the colours it is painted in.
std::vector<PaintedText> paintedTexts(const QWidget& window) {
    std::vector<PaintedText> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // The pictures carry no text.
        if (label->pixmap().isNull())
            texts.push_back({label->objectName(), label->palette().color(label->foregroundRole()),
                             groundBehind(label)});
    }
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        texts.push_back({field->objectName(), field->palette().color(QPalette::Text),
                         field->palette().color(QPalette::Base)});
    // A group's title is painted on a patch of the group's own window colour.
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        texts.push_back({group->objectName(), group->palette().color(QPalette::WindowText),
                         group->palette().color(QPalette::Window)});
    for (const QCheckBox* box : window.findChildren<QCheckBox*>())
        texts.push_back(
            {box->objectName(), box->palette().color(QPalette::WindowText), groundBehind(box)});
    return texts;
}

QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor text(0xF0, 0xF0, 0xF0);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, QColor(0x23, 0x23, 0x23));
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Light, window.lighter(150));
        dark.setColor(group, QPalette::Midlight, window.lighter(125));
        dark.setColor(group, QPalette::Mid, window.darker(120));
        dark.setColor(group, QPalette::Dark, window.darker(150));
        dark.setColor(group, QPalette::Shadow, Qt::black);
        dark.setColor(group, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        dark.setColor(group, QPalette::ToolTipBase, window);
        dark.setColor(group, QPalette::ToolTipText, text);
    }
    return dark;
}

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

// The planner under light and dark desktop palettes: every label and field, the needs and result
// tables' cells, the free space's rows and the column titles read at a contrast of at least 4.5:1
// against the ground they are painted on. The window takes every colour from the palette (the
// selection's too, as every program shows it); only the free rows' text is its own.
#include "paintedtexts.h"
#include "plannerfixture.h"

#include "planner/needstable.h"
#include "planner/plantableview.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTest>

namespace {

enum class Desktop { Light, Dark, DarkAfterStart };

} // namespace

Q_DECLARE_METATYPE(Desktop)

class PlannerPalettesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void everyTextReadable_data();
    void everyTextReadable();
};

void PlannerPalettesTest::everyTextReadable_data() {
    QTest::addColumn<Desktop>("desktop");
    QTest::newRow("light palette") << Desktop::Light;
    QTest::newRow("dark palette") << Desktop::Dark;
    QTest::newRow("dark palette chosen while the window is open") << Desktop::DarkAfterStart;
}

void PlannerPalettesTest::everyTextReadable() {
    QFETCH(Desktop, desktop);
    if (desktop == Desktop::Dark)
        QApplication::setPalette(darkPalette());
    PlannerFixture fx;
    // An IPv6 block: the nibble option is there to be read.
    fx.requestNeeds(QStringLiteral("2001:db8::/48"), QStringLiteral("办公=100,WAN=2"));
    if (desktop == Desktop::DarkAfterStart) {
        QApplication::setPalette(darkPalette());
        // The widgets learn of it through the event loop.
        QCoreApplication::processEvents();
    }
    const QPalette expected =
        desktop == Desktop::Light ? QApplication::style()->standardPalette() : darkPalette();
    QCOMPARE(fx.window().palette().color(QPalette::Window), expected.color(QPalette::Window));

    std::vector<PaintedText> texts = paintedTexts(fx.window());
    const QPalette table = fx.table()->palette();
    const QColor free = planner::PlanTableView::freeRowText(table);
    texts.push_back({"result cell", table.color(QPalette::Text), table.color(QPalette::Base)});
    texts.push_back({"alternate result cell", table.color(QPalette::Text),
                     table.color(QPalette::AlternateBase)});
    texts.push_back({"free row", free, table.color(QPalette::Base)});
    texts.push_back({"alternate free row", free, table.color(QPalette::AlternateBase)});
    const QPalette header = fx.table()->header()->palette();
    texts.push_back(
        {"column title", header.color(QPalette::ButtonText), header.color(QPalette::Button)});
    const QPalette needs = fx.needs()->palette();
    texts.push_back({"need", needs.color(QPalette::Text), needs.color(QPalette::Base)});
    const QPalette existing = fx.control<QWidget>("ExistingTable")->palette();
    texts.push_back(
        {"existing subnet", existing.color(QPalette::Text), existing.color(QPalette::Base)});
    QVERIFY(texts.size() > 10);
    for (const PaintedText& t : texts) {
        const double ratio = contrast(t.text, t.ground);
        if (ratio < 4.5)
            QFAIL(qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                 .arg(t.control, t.text.name(), t.ground.name())
                                 .arg(ratio, 0, 'f', 2)));
    }
}

QTEST_MAIN(PlannerPalettesTest)
#include "tst_plannerpalettes.moc"

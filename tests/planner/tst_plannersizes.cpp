// The planner's size and its columns, on a 1280x1024 screen at scale 1 and 2: the window opens
// within the screen's room, its needs table shows whole counts at its narrowest, the results
// get the height, and the result table's columns fit the widest cell of the whole plan, hidden
// where a plan leaves them empty, sharing the width there is to spare.
#include "plannerfixture.h"

#include "planner/needstable.h"
#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTest>

using planning::PlanMode;

Q_DECLARE_METATYPE(PlanMode)

namespace {

bool atScaleOne(const QWidget& window) {
    return window.devicePixelRatioF() == 1.0;
}

// The room a cell's text needs in the view: its width in the cell's font and the margins the
// style draws around it.
int textRoom(const planner::PlanTableView* view, const QString& text, bool italic) {
    QFont font = view->font();
    font.setItalic(italic);
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    return QFontMetrics(font).horizontalAdvance(text) + margin;
}

} // namespace

class PlannerSizesTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithinTheScreen();
    void narrowestWindowKeepsCountsWhole();
    void resultsGetTheRoom();
    void ipv6PlansFitTheDefaultWidth();
    void columnsFitTheWidestCell_data();
    void columnsFitTheWidestCell();
    void spareWidthIsShared();
    void doubleClickOnADividerFitsTheColumn();
};

void PlannerSizesTest::opensWithinTheScreen() {
    PlannerFixture fx;
    const QRect available = fx.window().screen()->availableGeometry();
    QVERIFY2(fx.window().frameGeometry().width() <= available.width() &&
                 fx.window().frameGeometry().height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(fx.window().frameGeometry().width())
                            .arg(fx.window().frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
}

// At its least width and height the needs table shows every column whole, and no horizontal
// scroll bar: neither empty nor full.
void PlannerSizesTest::narrowestWindowKeepsCountsWhole() {
    PlannerFixture fx;
    fx.choose(PlanMode::Needs);
    planner::NeedsTable* needs = fx.needs();
    for (const bool filled : {false, true}) {
        if (filled)
            fx.requestNeeds(QStringLiteral("10.0.0.0/8"),
                            QStringLiteral("LAN=4294967294,WAN=1000000,3,2"));
        fx.window().resize(1, 1);
        QCoreApplication::processEvents();
        QHeaderView* header = needs->horizontalHeader();
        const int hostsRight = header->sectionViewportPosition(planner::needHostsColumn) +
                               header->sectionSize(planner::needHostsColumn);
        QVERIFY2(
            hostsRight <= needs->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(hostsRight).arg(needs->viewport()->width())));
        QVERIFY(!needs->horizontalScrollBar()->isVisible() ||
                needs->horizontalScrollBar()->maximum() == 0);
        if (filled) {
            const QString count =
                needs->model()->index(0, planner::needHostsColumn).data().toString();
            QVERIFY(needs->fontMetrics().horizontalAdvance(count) <
                    header->sectionSize(planner::needHostsColumn));
        }
    }
}

// A plan of five needs: the needs table no taller than its rows, ten result rows and more; the
// splitter between them lets the user give the needs more.
void PlannerSizesTest::resultsGetTheRoom() {
    PlannerFixture fx;
    fx.requestNeeds(QStringLiteral("192.168.0.0/22"), QStringLiteral("a=100,b=60,c=30,d=10,e=2"));
    planner::NeedsTable* needs = fx.needs();
    QVERIFY(needs->height() <= needs->sizeHint().height());
    if (atScaleOne(fx.window()))
        QVERIFY2(fx.table()->pageRows() >= 10, qPrintable(QString::number(fx.table()->pageRows())));
    auto* splitter = fx.control<QSplitter>("PlannerSplitter");
    QList<int> sizes = splitter->sizes();
    const int before = needs->height();
    splitter->setSizes({sizes[0] + 60, sizes[1] - 60});
    QVERIFY(needs->height() > before);
}

void PlannerSizesTest::ipv6PlansFitTheDefaultWidth() {
    PlannerFixture fx;
    if (!atScaleOne(fx.window()))
        QSKIP("a screen of 640 logical pixels is narrower than the default width");
    fx.request(QStringLiteral("2001:db8::/48"), PlanMode::Prefix, QStringLiteral("64"));
    QCoreApplication::processEvents();
    QCOMPARE(fx.table()->horizontalScrollBar()->maximum(), 0);
}

void PlannerSizesTest::columnsFitTheWidestCell_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<PlanMode>("mode");
    QTest::addColumn<QString>("value");

    // Masks of 255.255.255.252 in rows 4 to 10, below shorter ones.
    QTest::newRow("VLSM, masks of every length")
        << "10.8.0.0/20" << PlanMode::Needs << "700,1000,3,254,2";
    // Row 4's last host is IPv4-mapped, longer than its neighbours'.
    QTest::newRow("IPv6 with a mapped row") << "::/78" << PlanMode::Prefix << "82";
    QTest::newRow("IPv6 /64s") << "2001:db8::/48" << PlanMode::Prefix << "64";
    QTest::newRow("IPv4 /31s, no broadcast") << "192.168.0.0/22" << PlanMode::Prefix << "31";
    QTest::newRow("names, free space")
        << "172.16.0.0/16" << PlanMode::Needs << "研发部门的服务器=500,WAN=2";
}

// Every cell of the plan, measured, fits its column; the columns empty on every row, and only
// those, are hidden.
void PlannerSizesTest::columnsFitTheWidestCell() {
    QFETCH(QString, block);
    QFETCH(PlanMode, mode);
    QFETCH(QString, value);

    PlannerFixture fx;
    if (mode == PlanMode::Needs)
        fx.requestNeeds(block, value);
    else
        fx.request(block, mode, value);
    planner::PlanTableView* table = fx.table();
    const QAbstractItemModel* model = table->model();
    QVERIFY(model->rowCount() > 0);
    for (int column = 0; column < model->columnCount(); ++column) {
        int widest = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, column).data().toString();
            const bool free = model->index(row, 0).data(Qt::UserRole + 1).toInt() == 2;
            if (!text.isEmpty())
                widest = std::max(widest, textRoom(table, text, free));
        }
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(table->header()->isSectionHidden(column), widest == 0);
        if (widest > 0)
            QVERIFY2(table->header()->sectionSize(column) >= widest,
                     qPrintable(title + QStringLiteral(": %1 < %2")
                                            .arg(table->header()->sectionSize(column))
                                            .arg(widest)));
    }
}

// In a window wider than the columns need, the spare width goes to every column shown alike.
void PlannerSizesTest::spareWidthIsShared() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/28"), PlanMode::Prefix, QStringLiteral("30"));
    planner::PlanTableView* table = fx.table();
    QHeaderView* header = table->header();
    QCoreApplication::processEvents();
    int total = 0;
    int leastExtra = INT_MAX;
    int mostExtra = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        total += header->sectionSize(column);
        const int extra = header->sectionSize(column) - table->fittedWidth(column);
        leastExtra = std::min(leastExtra, extra);
        mostExtra = std::max(mostExtra, extra);
    }
    QCOMPARE(total, table->viewport()->width());
    QVERIFY(leastExtra > 0);
    QVERIFY(mostExtra - leastExtra <= 1);
}

void PlannerSizesTest::doubleClickOnADividerFitsTheColumn() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/16"), PlanMode::Prefix, QStringLiteral("30"));
    planner::PlanTableView* table = fx.table();
    QHeaderView* header = table->header();
    const int network = 3;
    header->resizeSection(network, 20);
    const QPoint divider(header->sectionViewportPosition(network) + header->sectionSize(network) -
                             1,
                         header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, divider);
    QCOMPARE(header->sectionSize(network), table->fittedWidth(network));
}

QTEST_MAIN(PlannerSizesTest)
#include "tst_plannersizes.moc"

// The plan map as a user meets it, offscreen: a click on any point activates the row that holds
// the address drawn there, the keyboard walks the blocks in address order and a screen reader
// hears each, selected rows are outlined, zooming in and back out, the colours' contrast under
// light and dark palettes, and the saved pictures (the SVG names every subnet's label).
#include "paintedtexts.h"
#include "recipetext.h"
#include "scriptedsavedialog.h"

#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planner/mapbreadcrumb.h"
#include "planner/mapcolours.h"
#include "planner/planmappanel.h"
#include "planner/planmapview.h"
#include "planner/plantableview.h"
#include "planning/addressplan.h"
#include "planning/hilbertlayout.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <random>

using namespace planning;
using planner::MapColours;
using planner::PlanMapView;

Q_DECLARE_METATYPE(planning::RowNumber)

namespace {

std::shared_ptr<const AddressPlan> planOf(const QString& recipe) {
    auto made = AddressPlan::make(planmodel::recipeOf(recipe));
    if (!made.ok())
        qFatal("recipe refused: %s", qPrintable(recipe));
    return std::make_shared<const AddressPlan>(made.value());
}

ip::Block blockOf(const QString& text) {
    return ip::parseBlock(text).value().block;
}

// Every row of a small plan, in the order the plan numbers them.
std::vector<PlanRow> rowsOf(const AddressPlan& plan) {
    std::vector<PlanRow> rows;
    for (quint64 i = 1; ip::Count(i) <= plan.rowCount(); ++i)
        rows.push_back(plan.row(RowNumber(i)));
    return rows;
}

// The row whose block holds `address`, by a look through every row.
RowNumber rowHolding(const std::vector<PlanRow>& rows, ip::Address address) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].cells.block.contains(address))
            return RowNumber(quint64(i + 1));
    }
    qFatal("no row holds the address");
}

// The middle of an address's cell in the view: the block shown is drawn as large as it fits,
// centred, each cell square.
QPoint pointOf(const PlanMapView& view, ip::Address address) {
    const HilbertLayout layout(view.plan()->block());
    const FieldRect shown = layout.placementOf(*view.zoom()).rect;
    const FieldRect cell =
        layout.placementOf(ip::Block::containing(address, ip::PrefixLength(address.width()))).rect;
    const double scale =
        std::min(view.width() / double(shown.width), view.height() / double(shown.height));
    const double left = (view.width() - double(shown.width) * scale) / 2;
    const double top = (view.height() - double(shown.height) * scale) / 2;
    return QPoint(int(left + (double(cell.x - shown.x) + 0.5) * scale),
                  int(top + (double(cell.y - shown.y) + 0.5) * scale));
}

// The texts of an SVG drawing.
QStringList svgTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return texts;
}

} // namespace

class TestPlanMapView : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void clickActivatesTheRowHoldingTheAddress_data();
    void clickActivatesTheRowHoldingTheAddress();
    void keyboardWalksTheBlocksInAddressOrder_data();
    void keyboardWalksTheBlocksInAddressOrder();
    void selectedRowsAreOutlined();
    void zoomsInAndBackOut();
    void neighbouringColoursContrast_data();
    void neighbouringColoursContrast();
    void savedSvgNamesEverySubnet();
    void savedPngAndItsFailure();
    void panelSelectsBothWays();
};

void TestPlanMapView::clickActivatesTheRowHoldingTheAddress_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("needs around existing subnets")
        << QStringLiteral("192.168.1.0/24 needs a=50,b=20,c=10,d=2 existing old=192.168.1.64/27")
        << QStringLiteral("192.168.1.0/24") << QSize(300, 300);
    QTest::newRow("odd block in a tall view") << QStringLiteral("10.1.0.0/25 needs x=30,y=12,z=5")
                                              << QStringLiteral("10.1.0.0/25") << QSize(200, 330);
    QTest::newRow("IPv6 split") << QStringLiteral("2001:db8::ff00/120 prefix 124")
                                << QStringLiteral("2001:db8::ff00/120") << QSize(256, 256);
    // 65,536 rows; the part shown lies inside one of them, 128 bits down.
    QTest::newRow("inside one /64 of a split")
        << QStringLiteral("2001:db8::/48 prefix 64")
        << QStringLiteral("2001:db8:0:77:1234:5678:9abc:de00/121") << QSize(256, 256);
}

// Random addresses of the block shown: a click on the middle of the address's cell activates
// the row whose block holds it, and the focus goes there.
void TestPlanMapView::clickActivatesTheRowHoldingTheAddress() {
    QFETCH(QString, recipe);
    QFETCH(QString, zoom);
    QFETCH(QSize, size);
    const std::shared_ptr<const AddressPlan> plan = planOf(recipe);
    PlanMapView view;
    view.resize(size);
    view.setPlan(plan);
    const ip::Block shown = blockOf(zoom);
    view.zoomTo(shown);
    QCOMPARE(view.zoom(), std::optional<ip::Block>(shown));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The rows of the part shown, by address.
    std::vector<PlanRow> rows;
    if (plan->rowCount() <= ip::Count(4096)) {
        rows = rowsOf(*plan);
    }
    QSignalSpy activated(&view, &PlanMapView::rowActivated);
    std::mt19937_64 random(5);
    for (int i = 0; i < 60; ++i) {
        const ip::Uint128 offset = random() & ip::lowBits(shown.hostBits());
        const ip::Address address = shown.network().plus(offset);
        const QPoint point = pointOf(view, address);
        QCOMPARE(view.addressAt(point), std::optional<ip::Address>(address));
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(activated.size(), 1);
        const auto row = activated.takeFirst().at(0).value<RowNumber>();
        if (!rows.empty()) {
            QCOMPARE(row, rowHolding(rows, address));
        } else {
            // A split by /64: row k is the k-th /64 from the block's start.
            QCOMPARE(row.index(),
                     ip::shiftedRight(address.bits() - plan->block().network().bits(), 64));
        }
        QCOMPARE(view.focusedRow(), std::optional<RowNumber>(row));
    }
    // Beside the block shown nothing is activated.
    if (size.width() != size.height()) {
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(size.width() - 2, size.height() - 2));
        QCOMPARE(activated.size(), 0);
    }
}

void TestPlanMapView::keyboardWalksTheBlocksInAddressOrder_data() {
    QTest::addColumn<QString>("recipe");
    QTest::newRow("needs, existing and free")
        << QStringLiteral("10.0.0.0/24 needs a=60,b=25,c=3 existing old=10.0.0.128/28,"
                          "lab=10.0.0.200/30");
    QTest::newRow("IPv6 needs") << QStringLiteral("2001:db8::/56 needs x=300,y=4");
}

// From the first block to the last and back, each step the next row in address order: the
// focused row, and what a screen reader hears; Enter activates the focused row; a row outside
// the part shown takes the view back out to it.
void TestPlanMapView::keyboardWalksTheBlocksInAddressOrder() {
    QFETCH(QString, recipe);
    const std::shared_ptr<const AddressPlan> plan = planOf(recipe);
    const std::vector<PlanRow> rows = rowsOf(*plan);
    PlanMapView view;
    view.resize(320, 320);
    view.setPlan(plan);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    QVERIFY(view.hasFocus());
    QCOMPARE(view.focusedRow(), std::optional<RowNumber>(RowNumber(1)));

    QSignalSpy activated(&view, &PlanMapView::rowActivated);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowNumber expected(quint64(i + 1));
        QCOMPARE(view.focusedRow(), std::optional<RowNumber>(expected));
        const QString heard = view.accessibleName();
        QVERIFY2(heard.contains(ip::blockText(rows[i].cells.block)), qPrintable(heard));
        if (!rows[i].cells.name.isEmpty())
            QVERIFY2(heard.contains(rows[i].cells.name), qPrintable(heard));
        if (i > 0)
            QVERIFY(rows[i - 1].cells.block.last() < rows[i].cells.block.network());
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).value<RowNumber>(), expected);
        QTest::keyClick(&view, i % 2 ? Qt::Key_Right : Qt::Key_Down);
    }
    // Past the last row the focus stays.
    QCOMPARE(view.focusedRow(), std::optional<RowNumber>(RowNumber(quint64(rows.size()))));
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.focusedRow(), std::optional<RowNumber>(RowNumber(quint64(rows.size() - 1))));
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(view.focusedRow(), std::optional<RowNumber>(RowNumber(1)));
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(view.focusedRow(), std::optional<RowNumber>(RowNumber(1)));

    // Zoomed into the first row's quarter, End goes to the last row and back out to it.
    view.zoomInto(plan->block().network(), 2);
    QCOMPARE(view.zoomPath().size(), std::size_t(2));
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(view.focusedRow(), std::optional<RowNumber>(RowNumber(quint64(rows.size()))));
    QVERIFY(view.zoom()->contains(rows.back().cells.block.network()));
}

// A selected row's block is outlined in the palette's highlight colour; a row not selected is not.
void TestPlanMapView::selectedRowsAreOutlined() {
    const std::shared_ptr<const AddressPlan> plan =
        planOf(QStringLiteral("192.168.1.0/24 needs a=100,b=50,c=20"));
    PlanMapView view;
    view.resize(256, 256);
    view.setPlan(plan);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const auto edgeColour = [&](RowNumber row) {
        const QRectF rect = view.blockRect(plan->row(row).cells.block);
        const QImage shot = view.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // Just inside the block's top edge, halfway along.
        const QPoint at(int((rect.center().x()) * ratio), int((rect.top() + 1.5) * ratio));
        return shot.pixelColor(at);
    };
    view.setSelectedRows(planner::MapSelection({{RowNumber(2), RowNumber(2)}}));
    QCOMPARE(edgeColour(RowNumber(2)).rgb(), highlight.rgb());
    QVERIFY(edgeColour(RowNumber(1)).rgb() != highlight.rgb());
    view.setSelectedRows(planner::MapSelection());
    QVERIFY(edgeColour(RowNumber(2)).rgb() != highlight.rgb());
}

// A double click zooms four bits into the part under the pointer, the wheel two; Backspace, the
// wheel back and the breadcrumb's links go back out.
void TestPlanMapView::zoomsInAndBackOut() {
    const std::shared_ptr<const AddressPlan> plan = planOf(QStringLiteral("10.0.0.0/8 prefix 30"));
    QWidget window;
    auto* view = new PlanMapView(&window);
    auto* path = new planner::MapBreadcrumb(view, &window);
    view->setGeometry(0, 40, 300, 300);
    path->setGeometry(0, 0, 300, 40);
    view->setPlan(plan);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(path->isHidden());

    const QPoint point(210, 75);
    const ip::Address under = *view->addressAt(point);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(view->zoom(), std::optional(ip::Block::containing(under, ip::PrefixLength(12))));
    QVERIFY(path->isVisible());
    QVERIFY(path->text().contains(QStringLiteral("10.0.0.0/8")));

    const QPoint middle(150, 150);
    const ip::Address deeper = *view->addressAt(middle);
    QWheelEvent up(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &up);
    QCOMPARE(view->zoom(), std::optional(ip::Block::containing(deeper, ip::PrefixLength(14))));
    QCOMPARE(view->zoomPath().size(), std::size_t(3));

    QWheelEvent down(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &down);
    QCOMPARE(view->zoom()->prefix().bits(), 12);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(view->zoom(), std::optional(plan->block()));
    QVERIFY(path->isHidden());
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(view->zoom(), std::optional(plan->block()));

    // The breadcrumb's first link leads back to the whole block.
    view->zoomInto(under, 6);
    view->zoomInto(under, 6);
    QCOMPARE(view->zoomPath().size(), std::size_t(3));
    emit path->linkActivated(QStringLiteral("0"));
    QCOMPARE(view->zoomPath().size(), std::size_t(1));
    // The smallest part is one address.
    for (int i = 0; i < 20; ++i)
        view->zoomInto(under, 4);
    QCOMPARE(*view->zoom(), ip::Block::containing(under, ip::PrefixLength(32)));
}

void TestPlanMapView::neighbouringColoursContrast_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// Each allocated colour against the next in the cycle (and the last against the first): at
// least 3:1, as WCAG asks of shapes told apart; its label at least 4.5:1; the existing subnets'
// label and hatch readable on their grey. The palette picks the cycle by its lightness.
void TestPlanMapView::neighbouringColoursContrast() {
    QFETCH(bool, dark);
    const QPalette palette = dark ? darkPalette() : QApplication::style()->standardPalette();
    QCOMPARE(MapColours::isDark(palette), dark);
    const MapColours colours(palette);
    const auto& cycle = MapColours::allocatedCycle(dark);
    for (int i = 0; i < MapColours::CycleLength; ++i) {
        const QColor fill = cycle[std::size_t(i)];
        QCOMPARE(colours.allocated(RowNumber(quint64(i + 1))), fill);
        QCOMPARE(colours.allocated(RowNumber(quint64(i + 1 + MapColours::CycleLength))), fill);
        const QColor next = cycle[std::size_t((i + 1) % MapColours::CycleLength)];
        QVERIFY2(contrast(fill, next) >= 3.0, qPrintable(QStringLiteral("%1 against %2: %3")
                                                             .arg(fill.name(), next.name())
                                                             .arg(contrast(fill, next))));
        QVERIFY2(contrast(fill, MapColours::labelOn(fill)) >= 4.5, qPrintable(fill.name()));
        for (int j = 0; j < i; ++j)
            QVERIFY(cycle[std::size_t(j)] != fill);
    }
    QVERIFY(contrast(colours.existing(), MapColours::labelOn(colours.existing())) >= 4.5);
    QVERIFY(contrast(colours.existing(), colours.existingMark()) >= 3.0);
    QVERIFY(contrast(colours.text(), colours.ground()) >= 4.5);
}

// A small plan saved as SVG: its texts are every entry's label, the name where it has one
// (names with characters XML must escape), else its block.
void TestPlanMapView::savedSvgNamesEverySubnet() {
    const std::shared_ptr<const AddressPlan> plan =
        planOf(QStringLiteral("192.168.1.0/26 needs 办公室=20,lab&dev=10,<guest>=5 "
                              "existing 旧网=192.168.1.56/29"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    PlanMapView view;
    view.resize(640, 640);
    view.setPlan(plan);
    ScriptedSaveDialog dialog;
    const QString path = folder.filePath(QStringLiteral("map.svg"));
    dialog.answers.push_back(path);
    view.setSaveDialogs(nullptr, &dialog);
    QSignalSpy finished(&view, &PlanMapView::saveFinished);
    view.chooseSvg();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(dialog.offered, QStringList{QStringLiteral("地址图.svg")});

    const QStringList texts = svgTexts(path);
    QVERIFY(!texts.isEmpty());
    for (const PlanRow& row : rowsOf(*plan)) {
        const QString label =
            row.cells.name.isEmpty() ? ip::blockText(row.cells.block) : row.cells.name;
        QVERIFY2(texts.contains(label),
                 qPrintable(label + QStringLiteral(" not in ") + texts.join(QLatin1Char('|'))));
    }
}

// The PNG as large as the view at its device pixels; a file that cannot be made is reported
// with its reason and leaves nothing behind.
void TestPlanMapView::savedPngAndItsFailure() {
    const std::shared_ptr<const AddressPlan> plan = planOf(QStringLiteral("10.0.0.0/16 count 7"));
    QTemporaryDir folder;
    PlanMapView view;
    view.resize(200, 150);
    view.setPlan(plan);
    ScriptedSaveDialog dialog;
    const QString good = folder.filePath(QStringLiteral("map.png"));
    const QString bad = folder.filePath(QStringLiteral("missing/map.png"));
    dialog.answers = {good, bad};
    view.setSaveDialogs(&dialog, nullptr);
    QSignalSpy finished(&view, &PlanMapView::saveFinished);
    view.choosePng();
    view.choosePng();
    QCOMPARE(finished.size(), 2);
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    const QImage saved(good);
    QCOMPARE(saved.size(), QSize(200, 150) * view.devicePixelRatio());
    QCOMPARE(finished.at(1).at(1).toBool(), true);
    QVERIFY(finished.at(1).at(0).toString().contains(bad));
    QVERIFY(!QFile::exists(bad));
    // The next dialog offers the file saved last.
    QCOMPARE(dialog.offered.at(1), good);
}

// Beside the result table: rows selected in the table are outlined on the map, a block clicked
// on the map is selected in the table and becomes its current row; a new plan keeps the table's
// selection on the map.
void TestPlanMapView::panelSelectsBothWays() {
    const std::shared_ptr<const AddressPlan> plan =
        planOf(QStringLiteral("172.16.0.0/20 needs a=900,b=400,c=200,d=50 existing "
                              "old=172.16.12.0/24"));
    const std::vector<PlanRow> rows = rowsOf(*plan);
    QStandardItemModel model(int(rows.size()), 3);
    QWidget window;
    auto* table = new planner::PlanTableView(&window);
    table->setModel(&model);
    auto* panel = new planner::PlanMapPanel(table, &window);
    table->setGeometry(0, 0, 300, 400);
    panel->setGeometry(300, 0, 400, 400);
    panel->setPlan(plan);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PlanMapView* view = panel->view();
    QCOMPARE(view->objectName(), QStringLiteral("PlanMap"));

    table->selectionModel()->select(QItemSelection(model.index(1, 0), model.index(2, 2)),
                                    QItemSelectionModel::ClearAndSelect);
    QVERIFY(!view->selectedRows().contains(RowNumber(1)));
    QVERIFY(view->selectedRows().contains(RowNumber(2)));
    QVERIFY(view->selectedRows().contains(RowNumber(3)));
    QVERIFY(!view->selectedRows().contains(RowNumber(4)));

    for (std::size_t i : {std::size_t(4), rows.size() - 1, std::size_t(0)}) {
        const QPointF centre = view->blockRect(rows[i].cells.block).center();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCOMPARE(table->currentIndex().row(), int(i));
        QCOMPARE(table->selectedRows(), (std::vector<planner::RowSpan>{{int(i), int(i)}}));
        QVERIFY(view->selectedRows().contains(RowNumber(quint64(i + 1))));
        QCOMPARE(view->selectedRows().ranges().size(), std::size_t(1));
    }
    panel->setPlan(plan);
    QVERIFY(view->selectedRows().contains(RowNumber(1)));
}

QTEST_MAIN(TestPlanMapView)
#include "tst_planmapview.moc"

// The plan map's paint, zoomed out into an 800 x 800 image (and at 2x, 1600 x 1600 device
// pixels), for each shape of plan: the 4,194,304-row split of 10.0.0.0/8, the 2^32-row split of
// 2001:db8::/32 by /64, an allocation of 10,000 needs, 10,000 existing subnets, both together,
// a split into 4 rows for comparison and one whose 65,536 subnets are each just large enough to
// be drawn one by one (goal: each under 16 ms); then the areas each paint
// drew and the peak memory, which follows the pixels, not the rows.
#include "planner/mapcolours.h"
#include "planner/planmappainter.h"

#include "ip/blockparser.h"
#include "planning/addressplan.h"
#include "planning/hilbertlayout.h"
#include "planning/mapframe.h"
#include "planning/planmap.h"

#include "processmemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

using namespace ip;
using namespace planning;

namespace {

constexpr int runs = 15;
constexpr double goalMs = 16;
// The figures whose names hold this text, when given as the argument.
QString onlyThese;

double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

AddressPlan planOf(const char16_t* block, PlanRequest request,
                   std::vector<ExistingSubnet> existing = {}) {
    PlanRecipe recipe;
    recipe.block = parseBlock(block).value().block;
    recipe.request = std::move(request);
    recipe.existing = std::move(existing);
    return AddressPlan::make(recipe).value();
}

std::vector<Need> tenThousandNeeds(std::mt19937& random) {
    std::vector<Need> needs;
    for (int i = 0; i < 10000; ++i)
        needs.push_back({QStringLiteral("LAN%1").arg(i), Count(1 + random() % 1000)});
    return needs;
}

std::vector<ExistingSubnet> tenThousandExisting(std::mt19937& random) {
    std::vector<quint32> places(65536);
    for (quint32 i = 0; i < places.size(); ++i)
        places[i] = i;
    std::shuffle(places.begin(), places.end(), random);
    std::vector<ExistingSubnet> existing;
    for (int i = 0; i < 10000; ++i) {
        existing.push_back({QStringLiteral("site%1").arg(i),
                            Block::containing(Address::v4(0x0A000000u | places[size_t(i)] << 8),
                                              PrefixLength(24))});
    }
    return existing;
}

// Paints the whole block `runs` times into a fresh image of `side` device pixels each time, as
// a widget's paint would.
void paintFigures(const char* what, const AddressPlan& plan, qreal ratio, double* reference) {
    if (!onlyThese.isEmpty() && !QString::fromUtf8(what).contains(onlyThese))
        return;
    const int side = 800;
    const planner::MapColours colours{QPalette()};
    const planner::MapSelection selection;
    // One painter for all the runs, as a widget keeps one.
    planner::PlanMapPainter mapPainter;
    std::vector<double> wall;
    std::vector<double> processor;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double start = processorMs();
        timer.start();
        QImage target(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(ratio);
        QPainter painter(&target);
        mapPainter.paint(painter, plan, plan.block(), QSize(side, side), ratio, colours,
                         {&selection, std::nullopt});
        painter.end();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        processor.push_back(processorMs() - start);
    }
    const MapFrame frame(HilbertLayout(plan.block()), plan.block(), QSizeF(side, side) * ratio);
    const std::size_t areas = planMapAreas(plan, frame).size();
    std::sort(wall.begin(), wall.end());
    std::sort(processor.begin(), processor.end());
    const double median = wall[wall.size() / 2];
    std::printf("%s at %gx (%d x %d device pixels): median %.2f ms, slowest %.2f ms; processor "
                "median %.2f ms (goal %.0f ms: median %.1fx under it); %zu areas",
                what, ratio, int(side * ratio), int(side * ratio), median, wall.back(),
                processor[processor.size() / 2], goalMs, goalMs / median, areas);
    if (reference != nullptr && *reference > 0)
        std::printf("; %.2fx the 4-row split's time", median / *reference);
    else if (reference != nullptr)
        *reference = median;
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc > 1)
        onlyThese = QString::fromLocal8Bit(argv[1]);
    const qint64 startKb = bench::statusKb("VmRSS");
    std::mt19937 random(10);
    const AddressPlan four = planOf(u"10.0.0.0/8", PlanRequest::subnetPrefix(PrefixLength(10)));
    const AddressPlan split = planOf(u"10.0.0.0/8", PlanRequest::subnetPrefix(PrefixLength(30)));
    // Subnets just large enough to be drawn one by one (3.1 pixels a side at 1x): the most
    // areas a split gives.
    const AddressPlan each = planOf(u"10.0.0.0/8", PlanRequest::subnetPrefix(PrefixLength(24)));
    const AddressPlan wide = planOf(u"2001:db8::/32", PlanRequest::subnetPrefix(PrefixLength(64)));
    const AddressPlan needs = planOf(u"10.0.0.0/8", PlanRequest::byNeeds(tenThousandNeeds(random)));
    const AddressPlan existing =
        planOf(u"10.0.0.0/8", PlanRequest::byNeeds({}), tenThousandExisting(random));
    const AddressPlan both = planOf(u"10.0.0.0/8", PlanRequest::byNeeds(tenThousandNeeds(random)),
                                    tenThousandExisting(random));
    const qint64 plansKb = bench::statusKb("VmRSS");
    bench::resetPeak();
    for (const qreal ratio : {1.0, 2.0}) {
        double reference = 0;
        paintFigures("10.0.0.0/8 in 4 (4 rows)", four, ratio, &reference);
        paintFigures("10.0.0.0/8 by /30 (4,194,304 rows)", split, ratio, &reference);
        paintFigures("2001:db8::/32 by /64 (2^32 rows)", wide, ratio, &reference);
        paintFigures("10.0.0.0/8 by /24 (65,536 rows, each drawn)", each, ratio, nullptr);
        paintFigures("10,000 needs of 1 to 1000 hosts in 10.0.0.0/8", needs, ratio, nullptr);
        paintFigures("10,000 existing /24s in 10.0.0.0/8", existing, ratio, nullptr);
        paintFigures("10,000 needs around 10,000 existing /24s", both, ratio, nullptr);
    }
    std::printf("memory: %lld KB before the plans, %lld KB with them; peak while painting %lld "
                "KB (%lld KB above the plans)\n",
                startKb, plansKb, bench::statusKb("VmHWM"), bench::statusKb("VmHWM") - plansKb);
    return 0;
}

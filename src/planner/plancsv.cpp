#include "planner/plancsv.h"

#include "planner/plantext.h"
#include "planner/tablerows.h"

#include <QIODevice>

namespace planner {

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

qint64 PlanCsv::textSizeEstimate() const {
    const int rows = shownRowCount(*m_plan);
    if (rows == 0)
        return 0;
    return tableTextEstimate(*m_plan, {{0, rows - 1}});
}

bool PlanCsv::writeText(QIODevice& device) const {
    if (device.write(byteOrderMark, 3) != 3)
        return false;
    return writePlanCsv(*m_plan, [&device](const char* bytes, qsizetype size) {
        return device.write(bytes, size) == size;
    });
}

} // namespace planner

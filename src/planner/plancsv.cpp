#include "planner/plancsv.h"

#include "planner/plantext.h"
#include "planner/tablerows.h"

#include <QIODevice>
#include <QSaveFile>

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

resultlist::SaveOutcome savePlanCsv(const PlanCsv& csv, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {resultlist::SaveOutcome::Kind::CannotCreate, file.errorString()};
    if (!csv.writeText(file) || !file.flush() || !file.commit())
        return {resultlist::SaveOutcome::Kind::WriteError, {}};
    return {};
}

} // namespace planner

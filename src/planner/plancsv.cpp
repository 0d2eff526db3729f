#include "planner/plancsv.h"

#include "planner/plantext.h"
#include "planner/tablerows.h"

#include "planning/plancsv.h"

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
    // The CSV written straight to the file, block by block; a refused write stops it.
    class DeviceSink : public planning::ByteSink {
    public:
        explicit DeviceSink(QIODevice& device) : m_device(device) {}

    protected:
        bool deliver(const char* data, qint64 n) override { return m_device.write(data, n) == n; }

    private:
        QIODevice& m_device;
    };

    DeviceSink sink(device);
    sink.write(byteOrderMark, 3);
    planning::writePlanCsv(*m_plan, sink);
    sink.flush();
    return !sink.stopped();
}

} // namespace planner

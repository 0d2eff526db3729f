/*
 * Works out the size of a plan's CSV text and writes that text to a device, both led by the same
 * byte-order mark.
 */
#include "planner/plancsv.h"

#include "planning/plancsv.h"
#include "planning/planlisting.h"
#include "planning/recordbytes.h"

#include <QIODevice>

#include <algorithm>
#include <limits>

namespace planner {

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

ip::Count PlanCsv::bytes() const {
    // sizeof counts the ending zero too, so one is taken off: 4 - 1 = 3 bytes.
    return ip::Count(sizeof byteOrderMark - 1) + planning::planCsvBytes(m_plan, m_kinds);
}

std::optional<quint64> PlanCsv::exactBytes() const {
    const ip::Count all = bytes();
    // A size past 64 bits is given as the largest quint64, so there is a value in either case and
    // textSizeEstimate can dereference it.
    return all.fitsInUint64() ? all.lowUint64() : std::numeric_limits<quint64>::max();
}

qint64 PlanCsv::textSizeEstimate() const {
    const quint64 all = *exactBytes();
    return qint64(std::min<quint64>(all, quint64(std::numeric_limits<qint64>::max())));
}

bool PlanCsv::writeText(QIODevice& device) const {
    // The CSV written straight to the file, block by block; a refused write stops it.
    class DeviceSink : public planning::ByteSink {
    public:
        explicit DeviceSink(QIODevice& device) : m_device(device) {}

    protected:
        // A short write counts as refused.
        bool deliver(const char* data, qint64 n) override { return m_device.write(data, n) == n; }

    private:
        QIODevice& m_device;
    };

    DeviceSink sink(device);
    sink.write(byteOrderMark, 3);
    planning::PlanListing listing(m_plan, m_given);
    listing.setKinds(m_kinds);
    planning::writePlanCsv(listing, sink);
    // Bytes still held back can fail at this last step, so stopped() is asked after it.
    sink.flush();
    return !sink.stopped();
}

} // namespace planner

#pragma once

#include "classplan/rangelisting.h"
#include "classplan/subnetposition.h"
#include "resultlist/linesource.h"

namespace app {

// A plan's range lines as a line source of the result list: source line i is the range line of
// subnet i + 1.
class RangeLineSource : public resultlist::LineSource {
public:
    using LineCount = resultlist::LineCount;
    using LineNumber = resultlist::LineNumber;

    explicit RangeLineSource(classplan::RangeListing listing) : m_listing(std::move(listing)) {}

    // The subnet whose range line is source line `index`, and back.
    static classplan::SubnetPosition subnetAt(LineNumber index) {
        return classplan::SubnetPosition::first() + index.get();
    }
    static LineNumber indexOf(classplan::SubnetPosition subnet) {
        return LineNumber(subnet - classplan::SubnetPosition::first());
    }

    LineCount lineCount() const override { return LineCount(m_listing.count()); }
    QString line(LineNumber index) const override { return m_listing.line(subnetAt(index)); }
    std::optional<int> writeAscii(LineNumber index, char* out) const override;
    std::optional<LineCount> writeAsciiLines(LineNumber index, LineCount count, char* out,
                                             qint64 capacity, qint64* bytes) const override;
    qint64 textLength(LineNumber index, LineCount count) const override {
        return m_listing.textLength(subnetAt(index), count.get());
    }
    bool locatesAddresses() const override { return m_listing.locatesAddresses(); }
    std::optional<LineNumber> lineHolding(quint32 address) const override;

    const classplan::RangeListing& listing() const { return m_listing; }

private:
    classplan::RangeListing m_listing;
};

} // namespace app

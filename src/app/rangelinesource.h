#pragma once

#include "planning/rangelisting.h"
#include "resultlist/linesource.h"

// A plan's range lines as a line source of the result list: source line i is the range line of
// subnet i + 1.
class RangeLineSource : public resultlist::LineSource {
public:
    explicit RangeLineSource(planning::RangeListing listing) : m_listing(std::move(listing)) {}

    // The subnet whose range line is source line `index`, and back.
    static planning::SubnetPosition subnetAt(qint64 index) {
        return planning::SubnetPosition::first() + index;
    }
    static qint64 indexOf(planning::SubnetPosition subnet) {
        return subnet - planning::SubnetPosition::first();
    }

    qint64 lineCount() const override { return m_listing.count(); }
    QString line(qint64 index) const override { return m_listing.line(subnetAt(index)); }
    int writeAscii(qint64 index, char* out) const override;
    qint64 writeAsciiLines(qint64 index, qint64 count, char* out, qint64 capacity,
                           qint64* bytes) const override;
    qint64 textLength(qint64 index, qint64 count) const override {
        return m_listing.textLength(subnetAt(index), count);
    }
    qint64 lineHolding(quint32 address) const override;

    const planning::RangeListing& listing() const { return m_listing; }

private:
    planning::RangeListing m_listing;
};

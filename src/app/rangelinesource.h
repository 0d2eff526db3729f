#pragma once

#include "planning/rangelisting.h"
#include "resultlist/linesource.h"

// A plan's range lines as a line source of the result list: source line i is range line i + 1.
class RangeLineSource : public resultlist::LineSource {
public:
    explicit RangeLineSource(planning::RangeListing listing) : listing_(std::move(listing)) {}

    qint64 lineCount() const override { return listing_.count(); }
    QString line(qint64 index) const override { return listing_.line(index + 1); }
    int writeAscii(qint64 index, char* out) const override;
    qint64 writeAsciiLines(qint64 index, qint64 count, char* out, qint64 capacity,
                           qint64* bytes) const override;
    qint64 textLength(qint64 index, qint64 count) const override {
        return listing_.textLength(index + 1, count);
    }
    qint64 lineHolding(quint32 address) const override;

    const planning::RangeListing& listing() const { return listing_; }

private:
    planning::RangeListing listing_;
};

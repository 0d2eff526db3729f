#pragma once

#include "ip/count.h"

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace planning {

// Room to grow: a whole percentage added to a need's hosts before its block is sized. A type of
// its own, apart from counts of hosts and prefix lengths.
class GrowthPercent {
public:
    constexpr GrowthPercent() = default;
    constexpr explicit GrowthPercent(quint32 percent) : m_percent(percent) {}

    constexpr quint32 percent() const { return m_percent; }
    constexpr bool isNone() const { return m_percent == 0; }

    friend constexpr bool operator==(GrowthPercent a, GrowthPercent b) {
        return a.m_percent == b.m_percent;
    }
    friend constexpr bool operator!=(GrowthPercent a, GrowthPercent b) { return !(a == b); }

private:
    quint32 m_percent = 0;
};

// The most room to grow a plan takes: ten times the hosts asked for.
constexpr quint32 MaxGrowthPercent = 1000;

// A growth as written: ASCII digits (blanks around them allowed), 0 to MaxGrowthPercent; none
// for any other text, an empty one included.
std::optional<GrowthPercent> parseGrowthPercent(QStringView text);

// ceil(hosts x (100 + growth) / 100), exact for every count and growth: the hosts a need is
// sized for. Saturates at Count::max() only above 2^192, far beyond any block.
ip::Count grownHosts(ip::Count hosts, GrowthPercent growth);

} // namespace planning

#pragma once

#include "ip/block.h"

#include <QString>

#include <optional>
#include <vector>

namespace planning {

// A subnet the network already has: a plan keeps it exactly where it is and places nothing over
// it. The name is optional.
struct ExistingSubnet {
    QString name;
    ip::Block block;
};

// What is wrong with a list of existing subnets for a block, naming both sides.
struct ExistingFault {
    enum class Kind {
        // Subnet `first` is not inside the block (or of the other family).
        OutsideBlock,
        // Subnets `first` and `second` (first < second, indices in the list) share addresses.
        Overlap,
    };
    Kind kind = Kind::OutsideBlock;
    std::size_t first = 0;
    std::size_t second = 0;
};

// The first fault of the list, if any: the first subnet outside the block in the order given,
// else the overlapping pair that starts lowest in the block. Sorts a copy: n log n.
std::optional<ExistingFault> findExistingFault(const ip::Block& block,
                                               const std::vector<ExistingSubnet>& existing);

} // namespace planning

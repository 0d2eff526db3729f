#pragma once

#include "classplan/checks.h"
#include "ip/block.h"

#include <optional>

namespace classplan {

// The class network the compute request plans for the octets of `octets` (its count aside):
// 192.168.001 gives 192.168.1.0/24, 172.016.000 gives 172.16.0.0/16 and 010.020.000 gives
// 10.0.0.0/8, the class's own prefix. None when the octets do not pass the request's checks.
std::optional<ip::Block> classNetwork(RequestTexts octets);

} // namespace classplan

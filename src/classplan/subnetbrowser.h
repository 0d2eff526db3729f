#pragma once

#include "classplan/broadcastoffsets.h"
#include "classplan/field.h"
#include "classplan/subnetposition.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace classplan {

// What the detail browser reads each time the scroll position moves: the octet fields' raw
// texts, the hosts-per-subnet text and the window's broadcast offsets.
struct BrowserInputs {
    QString firstOctet;
    QString secondOctet;
    QString thirdOctet;
    QString hostsPerSubnet;
    BroadcastOffsets offsets;
};

// The writes for one position, in order. When error is set, a conversion error stopped the
// handler: writes holds exactly the writes made before it and the window shows the message.
struct BrowserStep {
    std::vector<FieldWrite> writes;
    std::optional<QString> error;
};

// Details of the subnet at the browser's position: SUBNETNO, then SubNetAdd,
// SubNetAdd1..4, BCadd, BCadd1..4. The path follows the current first octet: 192 and above
// class C, 128 to 191 class B, 1 to 126 class A; any other first octet writes SUBNETNO only.
// Offsets are computed in 64 bits, so positions far outside the plan's range print their
// values in full and end in the conversion error of the binary octet text instead of
// overflowing.
BrowserStep browseSubnet(const BrowserInputs& inputs, SubnetPosition position);

} // namespace classplan

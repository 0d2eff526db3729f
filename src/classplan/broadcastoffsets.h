#pragma once

#include <QtGlobal>

namespace classplan {

// Per-octet distance from a subnet's address to its broadcast address, as the last class B or
// class A plan left it. The window owns these; they start at 0 and are never reset.
struct BroadcastOffsets {
    qint32 octet2 = 0;
    qint32 octet3 = 0;
    qint32 octet4 = 0;
};

} // namespace classplan

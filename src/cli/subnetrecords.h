#pragma once

#include "classplan/plan.h"

#include <QtGlobal>

namespace cli {

// Subnet k of a plan as whole 32-bit addresses, for the record formats.
struct SubnetRecord {
    quint32 network;
    quint32 firstHost;
    quint32 lastHost;
    quint32 broadcast;
};

inline SubnetRecord subnetRecord(const classplan::Plan& plan, classplan::SubnetPosition k) {
    const classplan::RangeListing::Span span = plan.ranges.span(k);
    return {plan.network + span.address, plan.network + span.firstHost,
            plan.network + span.lastHost, plan.network + span.broadcast};
}

// Writes the address dotted in plain decimal and returns the byte count (one byte of scratch).
int writeAddress(quint32 address, char* out);

} // namespace cli

/*
 * Streams a listed class plan as one JSON object. The head, with the request as typed and the
 * figures of the split, is built in one byte array and written in one go. The subnet records are
 * then formatted straight into the sink's buffer, one position at a time, and the loop ends early
 * once the sink has stopped.
 */
#include "cli/jsonwriter.h"

#include "cli/jsontext.h"
#include "cli/subnetrecords.h"
#include "cli/textput.h"

#include "classplan/intread.h"
#include "ip/asciinumbers.h"

#include <cstring>

namespace cli {

namespace {

// C leaves the switch for the return below, so each path returns a value, and without a default
// label a compiler can warn when an enumerator is added.
const char* className(classplan::NetClass netClass) {
    switch (netClass) {
    case classplan::NetClass::A:
        return "A";
    case classplan::NetClass::B:
        return "B";
    case classplan::NetClass::C:
        break;
    }
    return "C";
}

} // namespace

void writeJson(const classplan::Plan& plan, const classplan::RequestTexts& request,
               planning::ByteSink& out) {
    // The numbers come from the plan's split, never from the texts meant for the fields.
    const planning::EqualSplit& split = *plan.split;
    // The first subnet supplies the mask, prefix length and host bits that the head states for the
    // whole split.
    const ip::Block firstSubnet = split.subnet(planning::RowNumber::first());
    // Octet texts 10, 1 and 2 give "10.1.2": three octets as typed, which is why the result goes
    // through jsonString() and not jsonAddress().
    const QString address = request.firstOctet + QLatin1Char('.') + request.secondOctet +
                            QLatin1Char('.') + request.thirdOctet;
    const auto number = [](qint64 n) { return QByteArray::number(n); };
    QByteArray head;
    head += "{\n  \"request\": {\"address\": " + jsonString(address) +
            ", \"count\": " + jsonString(request.subnetCount) + "},\n";
    head += "  \"class\": \"" + QByteArray(className(plan.netClass)) + "\",\n";
    head += "  \"network\": " + jsonAddress(split.block().network()) + ",\n";
    head += "  \"mask\": " + jsonAddress(firstSubnet.mask()) + ",\n";
    head += "  \"prefix_length\": " + number(firstSubnet.prefix().bits()) + ",\n";
    head += "  \"subnet_bits\": " + number(split.subnetBits()) + ",\n";
    head += "  \"host_bits\": " + number(firstSubnet.hostBits()) + ",\n";
    head +=
        "  \"subnets_requested\": " + number(classplan::lenientRead(request.subnetCount)) + ",\n";
    head += "  \"subnet_count\": " + number(qint64(split.rowCount().lowUint64())) + ",\n";
    head += "  \"hosts_per_subnet\": " + number(plan.hostsPerSubnet) + ",\n";
    head += "  \"subnets\": [";
    out.write(head);

    const classplan::SubnetPosition first = classplan::SubnetPosition::first();
    for (classplan::SubnetPosition k = first; k <= plan.ranges.last() && !out.stopped(); ++k) {
        const SubnetRecord r = subnetRecord(plan, k);
        // The record counts as output only at advance(), so p must end exactly behind its last
        // byte. The comma leads each record but the first, which leaves none after the last.
        char* const start = out.position();
        char* p = putText(start, k == first ? "\n    {\"number\": " : ",\n    {\"number\": ");
        p += ip::writeDecimal(quint64(k.number()), p);
        p = putText(p, ", \"network\": \"");
        p += writeAddress(r.network, p);
        p = putText(p, "\", \"first_host\": \"");
        p += writeAddress(r.firstHost, p);
        p = putText(p, "\", \"last_host\": \"");
        p += writeAddress(r.lastHost, p);
        p = putText(p, "\", \"broadcast\": \"");
        p += writeAddress(r.broadcast, p);
        p = putText(p, "\"}");
        out.advance(p - start);
    }
    out.write(QByteArrayLiteral("\n  ]\n}\n"));
}

} // namespace cli

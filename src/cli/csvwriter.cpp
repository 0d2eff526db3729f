/*
 * Writes a class plan's subnets as CSV, one record at a time, and ends early once the sink reports
 * that it has stopped.
 */
#include "cli/csvwriter.h"

#include "cli/subnetrecords.h"

#include "ip/asciinumbers.h"

namespace cli {

void writeCsv(const classplan::Plan& plan, planning::ByteSink& out) {
    out.write(QByteArrayLiteral("number,network,first_host,last_host,broadcast\n"));
    const classplan::SubnetPosition last = plan.ranges.last();
    for (classplan::SubnetPosition k = classplan::SubnetPosition::first();
         k <= last && !out.stopped(); ++k) {
        const SubnetRecord r = subnetRecord(plan, k);
        // The row is formatted in place in the sink's memory; advance then commits exactly the
        // bytes written.
        char* const start = out.position();
        char* p = start;
        p += ip::writeDecimal(quint64(k.number()), p);
        for (quint32 address : {r.network, r.firstHost, r.lastHost, r.broadcast}) {
            *p++ = ',';
            p += writeAddress(address, p);
        }
        *p++ = '\n';
        out.advance(p - start);
    }
}

} // namespace cli

#include "cli/csvwriter.h"

#include "cli/subnetrecords.h"

#include "planning/asciinumbers.h"

void writeCsv(const planning::Plan& plan, planning::ByteSink& out) {
    out.write(QByteArrayLiteral("number,network,first_host,last_host,broadcast\n"));
    const planning::SubnetPosition last = plan.ranges.last();
    for (planning::SubnetPosition k = planning::SubnetPosition::first();
         k <= last && !out.stopped(); ++k) {
        const SubnetRecord r = subnetRecord(plan, k);
        char* const start = out.position();
        char* p = start;
        p += planning::writeDecimal(quint64(k.number()), p);
        for (quint32 address : {r.network, r.firstHost, r.lastHost, r.broadcast}) {
            *p++ = ',';
            p += writeAddress(address, p);
        }
        *p++ = '\n';
        out.advance(p - start);
    }
}

/*
 * Writes a plan's lines as UTF-8 with LF or as GBK with CR LF. Header lines pass through the
 * encoder one at a time, while range lines are put into the sink's buffer in batches, with a
 * fallback to single encoded lines.
 */
#include "cli/listingwriter.h"

#include <QStringEncoder>

namespace cli {

bool writeListing(const classplan::Plan& plan, ListingEncoding encoding, planning::ByteSink& out) {
    const bool gbk = encoding == ListingEncoding::GbkCrLf;
    QStringEncoder encoder(gbk ? "GBK" : "UTF-8");
    if (!encoder.isValid())
        return false;
    const QByteArray lineEnd = gbk ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const auto rangeEnd =
        gbk ? classplan::RangeListing::LineEnd::CrLf : classplan::RangeListing::LineEnd::Lf;
    const auto literal = [&](const QString& line) {
        out.write(encoder.encode(line));
        out.write(lineEnd);
    };

    for (const QString& header : plan.headerLines)
        literal(header);
    const classplan::RangeListing& ranges = plan.ranges;
    // The step is left to the body, because one pass covers either n lines or a single one.
    for (classplan::SubnetPosition k = classplan::SubnetPosition::first();
         k <= ranges.last() && !out.stopped();) {
        qint64 bytes = 0;
        // These bytes bypass the encoder and literal(), so the line end has to be handed over as
        // rangeEnd.
        const qint64 n =
            ranges.writeLines(k, ranges.last() - k + 1, out.position(),
                              out.room() + planning::ByteSink::Slack, &bytes, rangeEnd);
        if (n < 0) {
            // Octet texts outside the fast path; the window never has them.
            literal(ranges.line(k));
            ++k;
            continue;
        }
        out.advance(bytes);
        k += n;
    }
    if (plan.endsWithEmptyLine)
        out.write(lineEnd);
    return true;
}

} // namespace cli

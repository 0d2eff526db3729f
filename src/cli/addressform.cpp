/*
 * Parses the address text, works out its details and writes them in the chosen form. A text that
 * does not parse returns through refuse() before anything is written to `out`. Notes and refusals
 * go through `messages`, apart from the details.
 */
#include "cli/addressform.h"

#include "cli/detailsjson.h"
#include "cli/detailstable.h"
#include "cli/itemrefusals.h"
#include "cli/notetexts.h"
#include "cli/programstatus.h"

#include "ip/addressdetails.h"
#include "ip/addressquery.h"

namespace cli {

int showAddressDetails(const CommandLine& line, ProgramOutput& out, const MessageWriter& messages) {
    const ip::Outcome<ip::AddressQuery, ip::AddressTextRefusal> query =
        ip::parseAddressQuery(line.address);
    if (query.isRefused())
        return refuse(messages, texts::badAddressQuery(line.addressArguments, query.refusal()));
    // Here the network comes from no prefix of the user's, so a note says so.
    const ip::PrefixOrigin origin = query.value().origin;
    if (origin == ip::PrefixOrigin::ClassNetwork || origin == ip::PrefixOrigin::AddressAlone)
        note(messages, texts::networkNotGivenNote(query.value()));

    const ip::AddressDetails details = ip::AddressDetails::of(query.value());
    if (line.output == OutputKind::Json)
        writeDetailsJson(details, out);
    else
        writeDetailsTable(details, out);
    return finish(out, messages);
}

} // namespace cli

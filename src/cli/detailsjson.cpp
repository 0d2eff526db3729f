/*
 * Builds an address's details as one JSON object in memory and hands it to the sink in a single
 * write.
 */
#include "cli/detailsjson.h"

#include "cli/jsontext.h"

#include "ip/addresskindtext.h"
#include "ip/reversedns.h"

#include <optional>

namespace cli {

namespace {

QByteArray addressOrNull(const std::optional<ip::Address>& address) {
    return address ? jsonAddress(*address) : QByteArrayLiteral("null");
}

} // namespace

void writeDetailsJson(const ip::AddressDetails& details, planning::ByteSink& out) {
    QByteArray json("{\n");
    // Keys are inserted without escaping and values must already be JSON text, quotes included.
    const auto member = [&json](const char* key, const QByteArray& value, bool last = false) {
        json += "  \"" + QByteArray(key) + "\": " + value + (last ? "\n" : ",\n");
    };
    member("address", jsonAddress(details.address));
    member("network", jsonAddress(details.network.network()));
    member("prefix", QByteArray::number(details.network.prefix().bits()));
    member("mask", addressOrNull(details.mask));
    member("wildcard", addressOrNull(details.wildcard));
    member("broadcast", addressOrNull(details.broadcast));
    member("first_host", jsonAddress(details.hosts.first));
    member("last_host", jsonAddress(details.hosts.last));
    member("hosts", jsonCount(details.hosts.count));
    member("addresses", jsonCount(details.addresses));
    // A class letter needs no escaping, so the quotes are put round it directly.
    member("class", details.ipv4Class
                        ? '"' + QByteArray(1, ip::classLetter(*details.ipv4Class)) + '"'
                        : QByteArrayLiteral("null"));
    member("kind", jsonString(ip::kindIdentifier(details.kind)));
    member("reverse_name", jsonString(ip::reverseName(details.address)));
    const ip::ReverseZones zones(details.network);
    QByteArray list("[");
    // The separator goes before each zone but the first, so no zones give "[]" and two give "[a,
    // b]", each zone quoted.
    for (int k = 0; k < zones.count(); ++k)
        list += (k == 0 ? "" : ", ") + jsonString(zones.zone(k));
    // The one call with last set: JSON allows no trailing comma, so a member added after this one
    // must take the flag over.
    member("reverse_zones", list + ']', true);
    out.write(json + "}\n");
}

} // namespace cli

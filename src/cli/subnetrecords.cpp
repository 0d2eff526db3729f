/*
 * Writes a 32-bit address as four dotted octets through ip::writeDottedOctets.
 */
#include "cli/subnetrecords.h"

#include "ip/asciinumbers.h"

namespace cli {

int writeAddress(quint32 address, char* out) {
    return ip::writeDottedOctets(address, 4, out);
}

} // namespace cli

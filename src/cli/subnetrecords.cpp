#include "cli/subnetrecords.h"

#include "ip/asciinumbers.h"

int writeAddress(quint32 address, char* out) {
    return ip::writeDottedOctets(address, 4, out);
}

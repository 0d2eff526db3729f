#include "cli/subnetrecords.h"

#include "planning/asciinumbers.h"

int writeAddress(quint32 address, char* out) {
    return planning::writeDottedOctets(address, 4, out);
}

#pragma once

#include "ip/address.h"
#include "ip/count.h"

namespace ip {

// How long the texts of many addresses are, as writeAddress writes them, added up and at most.
struct AddressTextSizes {
    // Every text together, in characters (which are bytes: the texts are ASCII).
    Count totalCharacters;
    // The longest text, the most digits (decimal or hexadecimal) and the most other characters
    // ('.' and ':') a text holds; 0 when there are no texts.
    int maxCharacters = 0;
    int maxDigits = 0;
    int maxSeparators = 0;
};

// The texts of first + k * 2^stepBits for every k below 2^countBits: the network, or one host,
// of each of 2^countBits consecutive blocks of 2^stepBits addresses, such as an equal split's
// rows. The bits of `first` from stepBits up to stepBits + countBits are 0, and stepBits +
// countBits is at most the family's width. Worked out from the octets or groups each address
// can take, never address by address: the cost does not grow with the number of addresses.
AddressTextSizes addressSequenceTextSizes(Address first, int stepBits, int countBits);

// The same for one address.
AddressTextSizes addressTextSizes(Address address);

} // namespace ip

#pragma once

#include <QString>

#include <optional>

namespace cli {

// ADDRESS on the command line: the three octets dotted ("172.16.0", "172.016.000"), each of one
// to three digits, optionally followed by a fourth octet that must be 0. Each octet becomes the
// three-digit text the window's octet field shows for it ("16" becomes "016").
struct AddressOctets {
    QString firstOctet;
    QString secondOctet;
    QString thirdOctet;
};

// nullopt when the text is no such address.
std::optional<AddressOctets> readAddressArgument(const QString& text);

} // namespace cli

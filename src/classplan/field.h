#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace classplan {

// The main window's fields that planning code reads or writes. Each is the line edit whose object
// name objectName() gives; the names are the window's own and are looked up by them.
enum class Field {
    // The request: the three octets typed and the number of subnets asked for.
    FirstOctet,
    SecondOctet,
    ThirdOctet,
    SubnetCount,
    // The mask and the hosts per subnet, below the request.
    Mask,
    HostsPerSubnet,
    // The network information: the hosts per subnet again, the subnet and host bits and the
    // number of subnets planned. From Mask to BroadcastBinary4 the fields are outputs.
    MostHosts,
    SubnetBits,
    HostBits,
    MostSubnets,
    // The subnet information: the mask's octets in binary, the octets typed in binary, and the
    // shown subnet's address and broadcast address, dotted and octet by octet in binary.
    MaskBinary1,
    MaskBinary2,
    MaskBinary3,
    MaskBinary4,
    FirstOctetBinary,
    SecondOctetBinary,
    ThirdOctetBinary,
    SubnetAddress,
    SubnetAddressBinary1,
    SubnetAddressBinary2,
    SubnetAddressBinary3,
    SubnetAddressBinary4,
    Broadcast,
    BroadcastBinary1,
    BroadcastBinary2,
    BroadcastBinary3,
    BroadcastBinary4,
    // The number of the subnet the subnet information shows.
    ShownSubnet,
};

// Field(0) to Field(fieldCount - 1) are all the fields.
constexpr size_t fieldCount = static_cast<size_t>(Field::ShownSubnet) + 1;

// The control's objectName, spelt exactly as the control is named ("IP2NOB", "SUBNETNO"): the one
// place that pairs each field with its name.
QString objectName(Field field);

// One text written into one field; lists of these are applied front to back.
struct FieldWrite {
    Field field;
    QString text;

    bool operator==(const FieldWrite& other) const {
        return field == other.field && text == other.text;
    }
    bool operator!=(const FieldWrite& other) const { return !(*this == other); }
};

// Every output field back to its default text, in the order the reset writes them. Clearing
// the result list (unless results are kept) is left to the window.
std::vector<FieldWrite> resetOutputWrites();

} // namespace classplan

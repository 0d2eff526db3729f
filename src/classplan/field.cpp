/*
 * Connects the planning code's fields to the window's controls: one function gives the object name
 * a control is found by, the other a list of writes that puts outputs back to zero. Neither
 * touches a widget; the window applies the writes itself.
 */
#include "classplan/field.h"

namespace classplan {

QString objectName(Field field) {
    // There is no default case, so a compiler that checks enum switches can warn when a new field
    // has no name.
    switch (field) {
    case Field::FirstOctet:
        return QStringLiteral("Ip1No");
    case Field::SecondOctet:
        return QStringLiteral("Ip2No");
    case Field::ThirdOctet:
        return QStringLiteral("Ip3No");
    case Field::SubnetCount:
        return QStringLiteral("WillSubNo");
    case Field::Mask:
        return QStringLiteral("SubNetMask");
    // This control and HostMax get the same number: a plan writes the hosts per subnet to both.
    case Field::HostsPerSubnet:
        return QStringLiteral("MaxPcNo");
    case Field::MostHosts:
        return QStringLiteral("HostMax");
    case Field::SubnetBits:
        return QStringLiteral("SubNetBit");
    case Field::HostBits:
        return QStringLiteral("HostBit");
    case Field::MostSubnets:
        return QStringLiteral("SubNetMax");
    case Field::MaskBinary1:
        return QStringLiteral("SubNetMaskB1");
    case Field::MaskBinary2:
        return QStringLiteral("SubNetMaskB2");
    case Field::MaskBinary3:
        return QStringLiteral("SubNetMaskB3");
    case Field::MaskBinary4:
        return QStringLiteral("SubNetMaskB4");
    case Field::FirstOctetBinary:
        return QStringLiteral("Ip1NoB");
    // NOB is in capitals here and in the next name, unlike Ip1NoB; the spelling has to stay as the
    // control has it.
    case Field::SecondOctetBinary:
        return QStringLiteral("IP2NOB");
    case Field::ThirdOctetBinary:
        return QStringLiteral("IP3NOB");
    // The name without a digit holds the dotted address; those ending in 1 to 4 hold its octets in
    // binary, from left to right.
    case Field::SubnetAddress:
        return QStringLiteral("SubNetAdd");
    case Field::SubnetAddressBinary1:
        return QStringLiteral("SubNetAdd1");
    case Field::SubnetAddressBinary2:
        return QStringLiteral("SubNetAdd2");
    case Field::SubnetAddressBinary3:
        return QStringLiteral("SubNetAdd3");
    case Field::SubnetAddressBinary4:
        return QStringLiteral("SubNetAdd4");
    case Field::Broadcast:
        return QStringLiteral("BCadd");
    case Field::BroadcastBinary1:
        return QStringLiteral("BCadd1");
    case Field::BroadcastBinary2:
        return QStringLiteral("BCadd2");
    case Field::BroadcastBinary3:
        return QStringLiteral("BCadd3");
    case Field::BroadcastBinary4:
        return QStringLiteral("BCadd4");
    case Field::ShownSubnet:
        return QStringLiteral("SUBNETNO");
    }
    // Reached only by a value that is none of the enumerators, such as a bad cast from an integer.
    return QString();
}

// The request fields are left out, so what the user typed stays. The three fields for the typed
// octets in binary are not in the list either.
std::vector<FieldWrite> resetOutputWrites() {
    // The zero texts keep the width of real results: three digits for each dotted octet and eight
    // for a binary one.
    const QString zeroAddress = QStringLiteral("000.000.000.000");
    const QString zeroOctet = QStringLiteral("00000000");
    const QString zero = QStringLiteral("0");
    return {
        {Field::Mask, zeroAddress},
        {Field::HostsPerSubnet, zero},
        {Field::SubnetBits, zero},
        {Field::HostBits, zero},
        {Field::MostHosts, zero},
        {Field::MostSubnets, zero},
        {Field::MaskBinary1, zeroOctet},
        {Field::MaskBinary2, zeroOctet},
        {Field::MaskBinary3, zeroOctet},
        {Field::MaskBinary4, zeroOctet},
        {Field::ShownSubnet, zero},
        {Field::SubnetAddress, zeroAddress},
        {Field::SubnetAddressBinary1, zeroOctet},
        {Field::SubnetAddressBinary2, zeroOctet},
        {Field::SubnetAddressBinary3, zeroOctet},
        {Field::SubnetAddressBinary4, zeroOctet},
        {Field::Broadcast, zeroAddress},
        {Field::BroadcastBinary1, zeroOctet},
        {Field::BroadcastBinary2, zeroOctet},
        {Field::BroadcastBinary3, zeroOctet},
        {Field::BroadcastBinary4, zeroOctet},
    };
}

} // namespace classplan

#include "classplan/field.h"

namespace classplan {

QString objectName(Field field) {
    switch (field) {
    case Field::Ip1No:
        return QStringLiteral("Ip1No");
    case Field::Ip2No:
        return QStringLiteral("Ip2No");
    case Field::Ip3No:
        return QStringLiteral("Ip3No");
    case Field::WillSubNo:
        return QStringLiteral("WillSubNo");
    case Field::SubNetMask:
        return QStringLiteral("SubNetMask");
    case Field::MaxPcNo:
        return QStringLiteral("MaxPcNo");
    case Field::HostMax:
        return QStringLiteral("HostMax");
    case Field::SubNetBit:
        return QStringLiteral("SubNetBit");
    case Field::HostBit:
        return QStringLiteral("HostBit");
    case Field::SubNetMax:
        return QStringLiteral("SubNetMax");
    case Field::SubNetMaskB1:
        return QStringLiteral("SubNetMaskB1");
    case Field::SubNetMaskB2:
        return QStringLiteral("SubNetMaskB2");
    case Field::SubNetMaskB3:
        return QStringLiteral("SubNetMaskB3");
    case Field::SubNetMaskB4:
        return QStringLiteral("SubNetMaskB4");
    case Field::Ip1NoB:
        return QStringLiteral("Ip1NoB");
    case Field::IP2NOB:
        return QStringLiteral("IP2NOB");
    case Field::IP3NOB:
        return QStringLiteral("IP3NOB");
    case Field::SubNetAdd:
        return QStringLiteral("SubNetAdd");
    case Field::SubNetAdd1:
        return QStringLiteral("SubNetAdd1");
    case Field::SubNetAdd2:
        return QStringLiteral("SubNetAdd2");
    case Field::SubNetAdd3:
        return QStringLiteral("SubNetAdd3");
    case Field::SubNetAdd4:
        return QStringLiteral("SubNetAdd4");
    case Field::BCadd:
        return QStringLiteral("BCadd");
    case Field::BCadd1:
        return QStringLiteral("BCadd1");
    case Field::BCadd2:
        return QStringLiteral("BCadd2");
    case Field::BCadd3:
        return QStringLiteral("BCadd3");
    case Field::BCadd4:
        return QStringLiteral("BCadd4");
    case Field::SUBNETNO:
        return QStringLiteral("SUBNETNO");
    }
    return QString();
}

std::vector<FieldWrite> resetOutputWrites() {
    const QString zeroAddress = QStringLiteral("000.000.000.000");
    const QString zeroOctet = QStringLiteral("00000000");
    const QString zero = QStringLiteral("0");
    return {
        {Field::SubNetMask, zeroAddress}, {Field::MaxPcNo, zero},
        {Field::SubNetBit, zero},         {Field::HostBit, zero},
        {Field::HostMax, zero},           {Field::SubNetMax, zero},
        {Field::SubNetMaskB1, zeroOctet}, {Field::SubNetMaskB2, zeroOctet},
        {Field::SubNetMaskB3, zeroOctet}, {Field::SubNetMaskB4, zeroOctet},
        {Field::SUBNETNO, zero},          {Field::SubNetAdd, zeroAddress},
        {Field::SubNetAdd1, zeroOctet},   {Field::SubNetAdd2, zeroOctet},
        {Field::SubNetAdd3, zeroOctet},   {Field::SubNetAdd4, zeroOctet},
        {Field::BCadd, zeroAddress},      {Field::BCadd1, zeroOctet},
        {Field::BCadd2, zeroOctet},       {Field::BCadd3, zeroOctet},
        {Field::BCadd4, zeroOctet},
    };
}

} // namespace classplan

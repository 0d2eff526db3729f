#include "classplan/plan.h"

#include "classplan/intread.h"
#include "classplan/subnetbrowser.h"
#include "classplan/textforms.h"
#include "classplan/texts.h"

namespace classplan {

namespace {

constexpr int maxContinueFreely = 8192;
constexpr int shortListingMax = 128;

struct ClassRules {
    NetClass netClass;
    qint32 limit;
    int hostBitTotal;
    QString refusal;
    QString suffix;
    // The order of the five count writes differs between the classes.
    std::array<Field, 5> countOrder;
};

ClassRules rulesFor(NetClass netClass) {
    switch (netClass) {
    case NetClass::C:
        return {NetClass::C,
                128,
                8,
                texts::classCRefusal(),
                texts::classCSuffix(),
                {Field::SubnetBits, Field::HostBits, Field::HostsPerSubnet, Field::MostHosts,
                 Field::MostSubnets}};
    case NetClass::B:
        return {NetClass::B,
                16384,
                16,
                texts::classBRefusal(),
                texts::classBSuffix(),
                {Field::HostsPerSubnet, Field::MostHosts, Field::SubnetBits, Field::HostBits,
                 Field::MostSubnets}};
    case NetClass::A:
        break;
    }
    return {NetClass::A,
            4194304,
            24,
            texts::classARefusalLine1() + QLatin1Char('\n') + texts::classARefusalLine2() +
                QLatin1Char('\n') + texts::classARefusalLine3(),
            texts::classASuffix(),
            {Field::HostsPerSubnet, Field::SubnetBits, Field::HostBits, Field::MostHosts,
             Field::MostSubnets}};
}

// The count and mask fields' texts for a class network's split, in the order they are written.
// One subnet has fixed texts in a fixed order, every mask octet in three digits
// (255.255.255.000). More subnets write the five counts in the class's order, then the mask:
// octets up to the one holding the last subnet bits in plain decimal, the zero octets after it
// "000" (255.255.0.000).
std::vector<FieldWrite> countAndMaskWrites(const ClassRules& rules,
                                           const planning::EqualSplit& split,
                                           qint64 hostsPerSubnet) {
    const int subnetBits = split.subnetBits();
    const int prefix = split.subnetPrefix().bits();
    const quint32 mask = split.subnet(planning::RowNumber::first()).mask().v4Bits();
    const auto octet = [&](int i) { return qint64((mask >> (24 - 8 * i)) & 0xFFu); };
    const bool single = subnetBits == 0;

    const auto count = [&](Field field) -> FieldWrite {
        switch (field) {
        case Field::SubnetBits:
            return {field, plainDecimal(subnetBits)};
        case Field::HostBits:
            return {field, plainDecimal(32 - prefix)};
        case Field::MostSubnets:
            return {field, plainDecimal(qint64(split.rowCount().lowUint64()))};
        default: // HostsPerSubnet, and MostHosts as its copy
            return {field, plainDecimal(hostsPerSubnet)};
        }
    };
    QStringList dotted;
    for (int i = 0; i < 4; ++i)
        dotted << (single            ? threeDigit(octet(i))
                   : i <= prefix / 8 ? plainDecimal(octet(i))
                                     : QStringLiteral("000"));
    const FieldWrite maskWrite{Field::Mask, dotted.join(QLatin1Char('.'))};
    const std::array<Field, 5> singleOrder = {Field::HostsPerSubnet, Field::MostHosts,
                                              Field::SubnetBits, Field::HostBits,
                                              Field::MostSubnets};

    std::vector<FieldWrite> writes;
    if (single)
        writes.push_back(maskWrite);
    for (Field field : single ? singleOrder : rules.countOrder)
        writes.push_back(count(field));
    if (!single)
        writes.push_back(maskWrite);
    const Field bitFields[4] = {Field::MaskBinary1, Field::MaskBinary2, Field::MaskBinary3,
                                Field::MaskBinary4};
    // A mask octet, 0 to 255, always has its binary text.
    for (int i = 0; i < 4; ++i)
        writes.push_back({bitFields[i], binaryOctetText(octet(i)).value()});
    return writes;
}

QString textOf(const std::vector<FieldWrite>& writes, Field field) {
    for (const FieldWrite& w : writes) {
        if (w.field == field)
            return w.text;
    }
    return QString();
}

Plan planClass(const RequestTexts& in, NetClass netClass) {
    const ClassRules rules = rulesFor(netClass);
    Plan plan;
    plan.netClass = netClass;

    const qint32 n = lenientRead(in.subnetCount);
    if (n > rules.limit) {
        plan.refusal = rules.refusal;
        return plan;
    }

    QStringList fixed{in.firstOctet};
    if (netClass != NetClass::A)
        fixed << in.secondOctet;
    if (netClass == NetClass::C)
        fixed << in.thirdOctet;
    for (int i = 0; i < fixed.size(); ++i)
        plan.network |= quint32(lenientRead(fixed[i]) & 0xFF) << (24 - 8 * i);

    // The numbers: the class network split by the count. Counts below 1 never pass the checks;
    // the window's search gave them one subnet bit, as it gives 2.
    const ip::Block classNetwork = ip::Block::containing(ip::Address::v4(plan.network),
                                                         ip::PrefixLength(32 - rules.hostBitTotal));
    plan.split =
        planning::EqualSplit::byCount(classNetwork, ip::Count(quint64(n >= 1 ? n : 2))).value();
    const planning::EqualSplit& split = *plan.split;
    // The window counts 2^h - 2 hosts for every h, one host bit included.
    plan.hostsPerSubnet = qint64(split.subnetSize().lowUint64()) - 2;

    plan.countAndMaskWrites = countAndMaskWrites(rules, split, plan.hostsPerSubnet);
    const QString maxPcNo = textOf(plan.countAndMaskWrites, Field::HostsPerSubnet);

    plan.askToContinue = netClass != NetClass::C && n > maxContinueFreely;

    plan.headerLines = {
        texts::headerAddressLead() + in.firstOctet + QLatin1Char('.') + in.secondOctet +
            QLatin1Char('.') + in.thirdOctet + QStringLiteral(".000") + rules.suffix,
        texts::headerCountLead() + in.subnetCount + texts::headerMaskLead() +
            textOf(plan.countAndMaskWrites, Field::Mask),
        texts::headerNetworkLine(),
        texts::headerBroadcastLine(),
    };

    plan.ranges = RangeListing(fixed, split.subnetBits());

    // The distance from a subnet's address to its broadcast address, octet by octet.
    const qint32 h = qint32(plan.hostsPerSubnet);
    BroadcastOffsets offsets;
    if (netClass == NetClass::A) {
        offsets = {h / 65536, (h / 256) % 256, h % 256 + 1};
        plan.broadcastOffset2 = offsets.octet2;
        plan.broadcastOffset3 = offsets.octet3;
        plan.broadcastOffset4 = offsets.octet4;
    } else if (netClass == NetClass::B) {
        offsets = {0, h / 256, h % 256 + 1};
        plan.broadcastOffset3 = offsets.octet3;
        plan.broadcastOffset4 = offsets.octet4;
    }

    // The first subnet's details are what the browser shows at position 1, without SUBNETNO.
    BrowserStep first = browseSubnet(
        {in.firstOctet, in.secondOctet, in.thirdOctet, maxPcNo, offsets}, SubnetPosition::first());
    plan.firstSubnetDetails.assign(first.writes.begin() + 1, first.writes.end());
    plan.detailsError = first.error;

    plan.endsWithEmptyLine =
        netClass == NetClass::C || (netClass == NetClass::B && n <= shortListingMax);
    return plan;
}

} // namespace

QString Plan::continuationText() {
    return texts::continuationMessage();
}

QString Plan::writtenText(Field field) const {
    QString text = textOf(countAndMaskWrites, field);
    for (const FieldWrite& w : firstSubnetDetails) {
        if (w.field == field)
            text = w.text;
    }
    return text;
}

Plan planRequest(const RequestTexts& texts) {
    const qint32 first = lenientRead(texts.firstOctet);
    if (first > 191)
        return planClass(texts, NetClass::C);
    if (first > 127 && first < 192)
        return planClass(texts, NetClass::B);
    if (first > 0 && first < 127)
        return planClass(texts, NetClass::A);
    Plan nothing;
    nothing.nothing = true;
    return nothing;
}

} // namespace classplan

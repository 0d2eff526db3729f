/*
 * Turns the texts of a request into a finished Plan. The first octet picks the class, the class
 * picks a set of rules, and the requested subnet count is checked against them and turned into
 * subnet bits. Counts and mask are written first, because the header lines, the broadcast offsets
 * and the first subnet's details read their values back from those writes. A refused count or an
 * unplanned first octet ends the work early, with the rest of the Plan left at its defaults.
 */
#include "planning/plan.h"

#include "planning/intread.h"
#include "planning/subnetbrowser.h"
#include "planning/textforms.h"
#include "planning/texts.h"

namespace planning {

namespace {

// Subnet bits and host bits are both small ints; keep them apart.
struct SubnetBits {
    int value;
};

// Both bounds are compared with the count requested, not with the power of two it is rounded up
// to: 8192 subnets go on freely, 8193 ask first.
constexpr int maxContinueFreely = 8192;
constexpr int shortListingMax = 128;

// Sum of the first k entries of the mask bit table 128, 64, ..., 1; 0 for k <= 0.
int maskOctet(int k) {
    // For k = 3 this adds 128 + 64 + 32 = 224. The cap at 8 entries keeps the sum within 255.
    int sum = 0;
    for (int i = 0; i < k && i < 8; ++i)
        sum += 128 >> i;
    return sum;
}

// The fewest subnet bits giving at least n subnets; n is at most the class's limit, so the
// search always ends within the bound.
SubnetBits subnetBitsFor(qint32 n, int bound) {
    // Starting at 1 bit means that a count of 0 or less also gets two subnets. For n = 100, 6 bits
    // give only 64, so the answer is 7 bits with 128 subnets.
    for (int i = 1; i <= bound; ++i) {
        if ((qint64(1) << i) >= n)
            return {i};
    }
    return {bound};
}

// What differs between the classes, so that planClass can run the same steps for each of them.
// hostBitTotal is the number of bits outside the class's own network part, shared out between
// subnet and host bits.
struct ClassRules {
    NetClass netClass;
    qint32 limit;
    int hostBitTotal;
    QString refusal;
    QString suffix;
    // The one-subnet texts of SubNetMask and SubNetMaskB1..B4.
    QString singleMask;
    std::array<const char*, 4> singleMaskBits;
    // The order of the five count writes differs between the classes.
    std::array<Field, 5> countOrder;
};

// Each limit is a power of two that leaves host bits over: 128 takes 7 of 8 bits, 16384 takes 14
// of 16, and 4194304 takes 22 of 24. Raising a limit to the full bit total would make the host
// count 1 - 2 = -1.
ClassRules rulesFor(NetClass netClass) {
    switch (netClass) {
    case NetClass::C:
        return {
            NetClass::C,
            128,
            8,
            texts::classCRefusal(),
            texts::classCSuffix(),
            QStringLiteral("255.255.255.000"),
            {"11111111", "11111111", "11111111", "00000000"},
            {Field::SubNetBit, Field::HostBit, Field::MaxPcNo, Field::HostMax, Field::SubNetMax}};
    case NetClass::B:
        return {
            NetClass::B,
            16384,
            16,
            texts::classBRefusal(),
            texts::classBSuffix(),
            QStringLiteral("255.255.000.000"),
            {"11111111", "11111111", "00000000", "00000000"},
            {Field::MaxPcNo, Field::HostMax, Field::SubNetBit, Field::HostBit, Field::SubNetMax}};
    case NetClass::A:
        break;
    }
    return {NetClass::A,
            4194304,
            24,
            texts::classARefusalLine1() + QLatin1Char('\n') + texts::classARefusalLine2() +
                QLatin1Char('\n') + texts::classARefusalLine3(),
            texts::classASuffix(),
            QStringLiteral("255.000.000.000"),
            {"11111111", "00000000", "00000000", "00000000"},
            {Field::MaxPcNo, Field::SubNetBit, Field::HostBit, Field::HostMax, Field::SubNetMax}};
}

// Dotted mask and its four binary octets for s >= 1 subnet bits. Full octets read "255", the
// one holding the last subnet bits is plain decimal, and octets that are always zero "000".
std::vector<FieldWrite> maskWrites(int hostBitTotal, SubnetBits s) {
    const int networkOctets = 4 - hostBitTotal / 8;
    // The octet holding the last subnet bits; 8 bits fill it and leave the next one at 0.
    const int partial = networkOctets + s.value / 8;
    // Class B with 10 subnet bits: 2 network octets, partial = 2 + 1 = 3 and partialBits = 2,
    // which gives 255.255.255.192. With 3 bits, partial is 2 and the mask is 255.255.224.000.
    const int partialBits = s.value % 8;
    QStringList dotted;
    std::vector<FieldWrite> bits;
    const Field bitFields[4] = {Field::SubNetMaskB1, Field::SubNetMaskB2, Field::SubNetMaskB3,
                                Field::SubNetMaskB4};
    for (int octet = 0; octet < 4; ++octet) {
        if (octet < partial) {
            dotted << QStringLiteral("255");
            bits.push_back({bitFields[octet], QStringLiteral("11111111")});
        } else if (octet == partial) {
            dotted << plainDecimal(maskOctet(partialBits));
            bits.push_back({bitFields[octet], BinaryOctetText(maskOctet(partialBits))});
        } else {
            dotted << QStringLiteral("000");
            bits.push_back({bitFields[octet], QStringLiteral("00000000")});
        }
    }
    std::vector<FieldWrite> writes{{Field::SubNetMask, dotted.join(QLatin1Char('.'))}};
    writes.insert(writes.end(), bits.begin(), bits.end());
    return writes;
}

// The first write to the field wins; a field without a write gives a null QString, which reads as
// empty text.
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

    const qint32 n = lenientRead(in.willSubNo);
    // Checked before any bits are worked out, since subnetBitsFor relies on a count within the
    // limit.
    if (n > rules.limit) {
        plan.refusal = rules.refusal;
        return plan;
    }

    // Stays 0 for a single subnet, and RangeListing is given that 0 further down.
    SubnetBits s{0};
    // One subnet needs its own branch because subnetBitsFor never returns fewer than 1 bit. The
    // whole class is then one block, for class C 256 - 2 = 254 hosts.
    if (n == 1) {
        const QString hosts = plainDecimal((qint64(1) << rules.hostBitTotal) - 2);
        plan.countAndMaskWrites = {
            {Field::SubNetMask, rules.singleMask},
            {Field::MaxPcNo, hosts},
            {Field::HostMax, hosts},
            {Field::SubNetBit, QStringLiteral("0")},
            {Field::HostBit, plainDecimal(rules.hostBitTotal)},
            {Field::SubNetMax, QStringLiteral("1")},
            {Field::SubNetMaskB1, QLatin1String(rules.singleMaskBits[0])},
            {Field::SubNetMaskB2, QLatin1String(rules.singleMaskBits[1])},
            {Field::SubNetMaskB3, QLatin1String(rules.singleMaskBits[2])},
            {Field::SubNetMaskB4, QLatin1String(rules.singleMaskBits[3])},
        };
    } else {
        s = subnetBitsFor(n, rules.hostBitTotal);
        // Network and broadcast address are taken off each block: 100 class C subnets use 7 bits,
        // leave 1 host bit and so 2 - 2 = 0 hosts.
        const int hostBits = rules.hostBitTotal - s.value;
        const QString hosts = plainDecimal((qint64(1) << hostBits) - 2);
        // The writes are an ordered list, so the class's order decides where each count lands; the
        // mask fields follow in every class.
        for (Field f : rules.countOrder) {
            switch (f) {
            case Field::SubNetBit:
                plan.countAndMaskWrites.push_back({f, plainDecimal(s.value)});
                break;
            case Field::HostBit:
                plan.countAndMaskWrites.push_back({f, plainDecimal(hostBits)});
                break;
            case Field::SubNetMax:
                plan.countAndMaskWrites.push_back({f, plainDecimal(qint64(1) << s.value)});
                break;
            default: // MaxPcNo, and HostMax as its copy
                plan.countAndMaskWrites.push_back({f, hosts});
                break;
            }
        }
        const std::vector<FieldWrite> mask = maskWrites(rules.hostBitTotal, s);
        plan.countAndMaskWrites.insert(plan.countAndMaskWrites.end(), mask.begin(), mask.end());
    }
    // Read back from the writes so that both branches above feed the same text to the steps below.
    const QString maxPcNo = textOf(plan.countAndMaskWrites, Field::MaxPcNo);

    plan.askToContinue = netClass != NetClass::C && n > maxContinueFreely;

    plan.headerLines = {
        texts::headerAddressLead() + in.ip1 + QLatin1Char('.') + in.ip2 + QLatin1Char('.') +
            in.ip3 + QStringLiteral(".000") + rules.suffix,
        texts::headerCountLead() + in.willSubNo + texts::headerMaskLead() +
            textOf(plan.countAndMaskWrites, Field::SubNetMask),
        texts::headerNetworkLine(),
        texts::headerBroadcastLine(),
    };

    // The octets the class fixes: one for A, two for B, three for C. Their number also decides how
    // many bytes of plan.network get filled.
    QStringList fixed{in.ip1};
    if (netClass != NetClass::A)
        fixed << in.ip2;
    if (netClass == NetClass::C)
        fixed << in.ip3;
    plan.ranges = RangeListing(fixed, s.value);
    // The first octet goes to the top byte: 172 and 16 give 172 << 24 | 16 << 16. The mask with
    // 0xFF keeps an octet from spilling into its neighbour.
    for (int i = 0; i < fixed.size(); ++i)
        plan.network |= quint32(lenientRead(fixed[i]) & 0xFF) << (24 - 8 * i);

    // The distance from a subnet's address to its broadcast address, octet by octet.
    const qint32 h = strictRead(maxPcNo);
    // The distance is hosts + 1. Class B with 6 subnet bits has h = 1022, so 1022 / 256 = 3 and
    // 1022 % 256 + 1 = 255, an offset of 0.0.3.255. The + 1 never carries, because h is a power of
    // two less 2 and its remainder is at most 254.
    BroadcastOffsets offsets;
    if (netClass == NetClass::A) {
        offsets = {h / 65536, (h / 256) % 256, h % 256 + 1};
        plan.bcOffset2 = offsets.bc2;
        plan.bcOffset3 = offsets.bc3;
        plan.bcOffset4 = offsets.bc4;
    } else if (netClass == NetClass::B) {
        offsets = {0, h / 256, h % 256 + 1};
        plan.bcOffset3 = offsets.bc3;
        plan.bcOffset4 = offsets.bc4;
    }

    // The first subnet's details are what the browser shows at position 1, without SUBNETNO.
    BrowserStep first =
        browseSubnet({in.ip1, in.ip2, in.ip3, maxPcNo, offsets}, SubnetPosition::first());
    // Skipping one element relies on SUBNETNO being the first write and on the list holding at
    // least that one, even when the step carries an error.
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

// Later writes replace earlier ones, as they would on screen: the first subnet's details override
// the counts and mask, and the last write to a field wins.
QString Plan::writtenText(Field field) const {
    QString text = textOf(countAndMaskWrites, field);
    for (const FieldWrite& w : firstSubnetDetails) {
        if (w.field == field)
            text = w.text;
    }
    return text;
}

// The tests run from the top down: 192 is class C, 191 and 128 are B, 126 is A. What is left, 127
// and anything below 1, yields a Plan with only `nothing` set.
Plan planRequest(const RequestTexts& texts) {
    const qint32 first = lenientRead(texts.ip1);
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

} // namespace planning

/*
 * Lays out the details of an address as labelled rows, in the order they are appended. Plain rows
 * carry only text, while the two binary rows also carry the unmarked digits and the boundary
 * positions. Which rows appear depends on the family: the IPv4 ones rely on AddressDetails::of()
 * having filled the matching optional values.
 */
#include "ip/addressdetailrows.h"

#include "ip/addresskindtext.h"
#include "ip/addresstext.h"
#include "ip/reversedns.h"

namespace ip {

QString markedBinary(const BinaryText& binary) {
    const qsizetype size = binary.digits.size();
    // With no network bits or no host bits there is no boundary to mark, so the digits come back
    // unchanged.
    if (binary.networkEnd == 0 || binary.hostStart >= size)
        return binary.digits;
    // What lies between networkEnd and hostStart is dropped, which is how a separator gives way to
    // the mark: "1010.0101" with 4 and 5 gives "1010|0101". When the two positions are equal, the
    // mark is inserted and nothing is lost.
    return binary.digits.left(binary.networkEnd) + QLatin1Char('|') +
           binary.digits.mid(binary.hostStart);
}

std::vector<DetailRow> detailRows(const AddressDetails& details) {
    std::vector<DetailRow> rows;
    const auto add = [&rows](DetailItem item, const char16_t* label, const QString& value) {
        rows.push_back({item, QString::fromUtf16(label), value, std::nullopt});
    };
    const bool ipv4 = details.address.family() == AddressFamily::V4;
    const Block& network = details.network;

    add(DetailItem::Address, u"地址", addressText(details.address));
    if (!ipv4)
        add(DetailItem::FullForm, u"完整形式", expandedAddressText(details.address));
    add(DetailItem::Network, u"网络", blockText(network));
    if (ipv4) {
        // Dereferenced without a test: mask and wildcard are both set whenever the address is
        // IPv4. The broadcast address can be missing even then, so it is tested and has a text of
        // its own.
        add(DetailItem::Mask, u"子网掩码", addressText(*details.mask));
        add(DetailItem::Wildcard, u"通配符掩码", addressText(*details.wildcard));
        add(DetailItem::Broadcast, u"广播地址",
            details.broadcast ? addressText(*details.broadcast) : QStringLiteral("无"));
    }
    add(DetailItem::FirstHost, u"第一个主机", addressText(details.hosts.first));
    add(DetailItem::LastHost, u"最后一个主机", addressText(details.hosts.last));
    add(DetailItem::Hosts, u"可用主机数", countText(details.hosts.count));
    add(DetailItem::Addresses, u"地址总数", countText(details.addresses));
    if (details.ipv4Class) {
        add(DetailItem::Class, u"类别",
            QStringLiteral("%1 类").arg(QLatin1Char(classLetter(*details.ipv4Class))));
    }
    add(DetailItem::Kind, u"地址类型", kindName(details.kind));
    add(DetailItem::ReverseName, u"反向解析名称", reverseName(details.address));
    // Zones come from the network, whereas the reverse name above comes from the address itself. A
    // network may yield several zones, each with its own row under the same label.
    const ReverseZones zones(network);
    for (int k = 0; k < zones.count(); ++k)
        add(DetailItem::ReverseZone, u"反向解析区域", zones.zone(k));

    // Keeps the BinaryText beside the marked string, so a window can split the digits without
    // parsing the "|" back out.
    const auto addBinary = [&rows](DetailItem item, const char16_t* label, Address address,
                                   PrefixLength prefix) {
        const BinaryText binary = binaryText(address, prefix);
        rows.push_back({item, QString::fromUtf16(label), markedBinary(binary), binary});
    };
    addBinary(DetailItem::BinaryAddress, u"二进制地址", details.address, network.prefix());
    // The mask is split at the same prefix as the address, so the marks of the two rows stand at
    // the same bit.
    addBinary(DetailItem::BinaryMask, u"二进制掩码", network.mask(), network.prefix());
    return rows;
}

} // namespace ip

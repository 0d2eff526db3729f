/*
 * Maps each address kind to two texts through two separate switches: a fixed Latin-1 identifier
 * and a Chinese display name. A new kind needs a case in both. Neither switch has a default label,
 * which lets a compiler that checks enum switches point out a missing case; a value without one
 * falls through to the return after the switch.
 */
#include "ip/addresskindtext.h"

namespace ip {

QLatin1String kindIdentifier(AddressKind kind) {
    switch (kind) {
    case AddressKind::Global:
        return QLatin1String("global");
    case AddressKind::Reserved:
        return QLatin1String("reserved");
    case AddressKind::ThisNetwork:
        return QLatin1String("this-network");
    case AddressKind::Private:
        return QLatin1String("private");
    case AddressKind::Shared:
        return QLatin1String("shared");
    case AddressKind::Loopback:
        return QLatin1String("loopback");
    case AddressKind::LinkLocal:
        return QLatin1String("link-local");
    case AddressKind::ProtocolAssignments:
        return QLatin1String("protocol-assignments");
    case AddressKind::Documentation:
        return QLatin1String("documentation");
    case AddressKind::Benchmarking:
        return QLatin1String("benchmarking");
    case AddressKind::Multicast:
        return QLatin1String("multicast");
    case AddressKind::LimitedBroadcast:
        return QLatin1String("limited-broadcast");
    case AddressKind::Unspecified:
        return QLatin1String("unspecified");
    case AddressKind::Ipv4Mapped:
        return QLatin1String("ipv4-mapped");
    case AddressKind::Ipv4Translation:
        return QLatin1String("ipv4-translation");
    case AddressKind::Discard:
        return QLatin1String("discard");
    case AddressKind::Teredo:
        return QLatin1String("teredo");
    // The text cannot be derived from the enumerator, since a C++ name may not begin with a digit.
    case AddressKind::SixToFour:
        return QLatin1String("6to4");
    case AddressKind::UniqueLocal:
        return QLatin1String("unique-local");
    }
    // A value without a case reads the same as a real Global, so the output alone does not show
    // that a case is missing.
    return QLatin1String("global");
}

// QStringLiteral lays the text out at compile time, so a call does not build it anew. The compiler
// has to read this source in the encoding it is saved in, or the Chinese names come out garbled.
QString kindName(AddressKind kind) {
    switch (kind) {
    case AddressKind::Global:
        return QStringLiteral("公网地址");
    case AddressKind::Reserved:
        return QStringLiteral("保留地址");
    case AddressKind::ThisNetwork:
        return QStringLiteral("本网络");
    case AddressKind::Private:
        return QStringLiteral("私有地址");
    case AddressKind::Shared:
        return QStringLiteral("运营商共享地址");
    case AddressKind::Loopback:
        return QStringLiteral("环回地址");
    case AddressKind::LinkLocal:
        return QStringLiteral("本地链路");
    case AddressKind::ProtocolAssignments:
        return QStringLiteral("协议分配");
    case AddressKind::Documentation:
        return QStringLiteral("文档示例");
    case AddressKind::Benchmarking:
        return QStringLiteral("基准测试");
    case AddressKind::Multicast:
        return QStringLiteral("组播");
    case AddressKind::LimitedBroadcast:
        return QStringLiteral("受限广播");
    case AddressKind::Unspecified:
        return QStringLiteral("未指定地址");
    case AddressKind::Ipv4Mapped:
        return QStringLiteral("IPv4 映射地址");
    case AddressKind::Ipv4Translation:
        return QStringLiteral("IPv4/IPv6 转换");
    case AddressKind::Discard:
        return QStringLiteral("丢弃专用");
    case AddressKind::Teredo:
        return QStringLiteral("Teredo 隧道");
    case AddressKind::SixToFour:
        return QStringLiteral("6to4 隧道");
    case AddressKind::UniqueLocal:
        return QStringLiteral("唯一本地地址");
    }
    // A null string, unlike the identifier's "global", so a caller can tell that no name was
    // found.
    return QString();
}

} // namespace ip

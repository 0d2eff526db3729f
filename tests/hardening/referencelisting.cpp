/*
 * Works out the text of a subnet listing from the class and the number of subnet bits. A range
 * line is computed from its index through line() and address(), so nothing is stored per line,
 * while the header and the closing empty line come from static functions that need no listing.
 */
#include "referencelisting.h"

ReferenceListing::ReferenceListing(Class cls, const QString& ip1, const QString& ip2,
                                   const QString& ip3, int subnetBits)
    : m_cls(cls), m_ip1(ip1), m_ip2(ip2), m_ip3(ip3), m_bits(subnetBits) {}

QStringList ReferenceListing::headerLines(Class cls, const QString& ip1, const QString& ip2,
                                          const QString& ip3, const QString& countText,
                                          const QString& mask) {
    const QString suffix = cls == Class::A   ? QStringLiteral("  是 A 类IP地址 ")
                           : cls == Class::B ? QStringLiteral("  是 B 类IP地址 ")
                                             : QStringLiteral("  是 C 类IP地址");
    return {QStringLiteral("您要划分的IP地址是：") + ip1 + QLatin1Char('.') + ip2 +
                QLatin1Char('.') + ip3 + QStringLiteral(".000") + suffix,
            QStringLiteral("您要划分的子网数量是 ") + countText +
                QStringLiteral(" 个，子网掩码是：") + mask,
            QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"),
            QStringLiteral("每段子网的广播地址是TO后IP最后一位加1")};
}

bool ReferenceListing::endsWithEmptyLine(Class cls, int subnetBits) {
    // Class C always; class B up to 128 subnets; class A never.
    return cls == Class::C || (cls == Class::B && subnetBits <= 7);
}

// Spreads a host offset over the octets the class leaves free: in class B, offset 16385 becomes
// 64.1.
QString ReferenceListing::address(qint64 offset) const {
    const auto n = [](qint64 v) { return QString::number(v); };
    const QChar dot = QLatin1Char('.');
    switch (m_cls) {
    case Class::C:
        return m_ip1 + dot + m_ip2 + dot + m_ip3 + dot + n(offset);
    case Class::B:
        return m_ip1 + dot + m_ip2 + dot + n(offset >> 8) + dot + n(offset & 255);
    case Class::A:
        return m_ip1 + dot + n(offset >> 16) + dot + n((offset >> 8) & 255) + dot + n(offset & 255);
    }
    return {};
}

// The range leaves out the block's first and last address. In class C with 2 bits a block has 64
// addresses, so index 1 has base 64 and reads 2, then 65 TO 126.
QString ReferenceListing::line(qint64 index) const {
    const int hostBits = (m_cls == Class::C ? 8 : m_cls == Class::B ? 16 : 24) - m_bits;
    const qint64 block = qint64(1) << hostBits;
    const qint64 base = index * block;
    return QString::number(index + 1) + QStringLiteral(">\t") + address(base + 1) +
           QStringLiteral("\tTO\t") + address(base + block - 2);
}

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What a completed compute request must append, worked out from the network's class and the
// number of subnet bits alone: the header lines, 2^bits range lines made on demand from the
// block arithmetic, and whether an empty line closes the listing.
class ReferenceListing {
public:
    enum class Class { A, B, C };

    // The network's class, the three octet fields' raw texts and the number of subnet bits.
    ReferenceListing(Class cls, const QString& ip1, const QString& ip2, const QString& ip3,
                     int subnetBits);

    // The count as typed; the mask as the window shows it.
    static QStringList headerLines(Class cls, const QString& ip1, const QString& ip2,
                                   const QString& ip3, const QString& countText,
                                   const QString& mask);
    static bool endsWithEmptyLine(Class cls, int subnetBits);

    qint64 lineCount() const { return qint64(1) << m_bits; }
    // Range line `index`, counted from 0.
    QString line(qint64 index) const;

private:
    QString address(qint64 hostOffset) const;

    Class m_cls;
    QString m_ip1, m_ip2, m_ip3;
    int m_bits;
};

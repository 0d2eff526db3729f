#pragma once

#include "classplan/subnetposition.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace classplan {

// The range lines of one plan, as a value: "k>\t<first host>\tTO\t<last host>". Every line is
// computed on its own from subnet k's place in the network, so any line costs the same and no
// listing is ever held as separate strings.
class RangeListing {
public:
    // A buffer of this size holds any line that writeLine produces.
    static constexpr int MaxLineBytes = 64;

    // What follows each line that writeLines produces.
    enum class LineEnd { CrLf, Lf };

    // Subnet k's addresses counted within the computed octets (the fixed octets contribute
    // nothing): its address, first and last host, and broadcast address. With one host bit the
    // first host lies one above the last, as the listing shows it.
    struct Span {
        quint32 address;
        quint32 firstHost;
        quint32 lastHost;
        quint32 broadcast;
    };

    // An empty listing (no lines).
    RangeListing() = default;

    // fixedOctets: the raw texts of the octets taken from the fields (1 to 3 of them), printed
    // as they are; the remaining octets are computed and printed in plain decimal.
    // subnetBits: the listing has 2^subnetBits lines dividing the computed octets equally.
    RangeListing(const QStringList& fixedOctets, int subnetBits);

    // Number of range lines (2^subnetBits), 0 for an empty listing.
    qint64 count() const { return m_count; }
    // The last subnet; position 0 for an empty listing.
    SubnetPosition last() const { return SubnetPosition(m_count); }
    // Whether k is one of this listing's subnets.
    bool contains(SubnetPosition k) const { return k >= SubnetPosition::first() && k <= last(); }

    // The range line of subnet k. Out-of-range k gives an empty text.
    QString line(SubnetPosition k) const;

    // Writes line k as ASCII bytes, without terminator, into out (at least MaxLineBytes bytes)
    // and returns its length; allocation-free (bytes past the length, within MaxLineBytes, may
    // be overwritten). Returns -1 and writes nothing when k is out of
    // range or when !writesAscii() (a fixed octet text that is not plain ASCII, or so long that
    // a line would not fit); use line() then.
    int writeLine(SubnetPosition k, char* out) const;

    // The sequential fast path for saving: writes lines k, k + 1, ... (at most count of them),
    // each followed by lineEnd, into out while a whole line fits into capacity bytes, and
    // returns how many it wrote; *bytes receives the byte count. It writes scratch bytes past
    // the line it is on, so it starts a line only while MaxLineBytes + 18 bytes of room remain.
    // Returns -1 and writes nothing when k is out of range or when !writesAscii().
    qint64 writeLines(SubnetPosition k, qint64 count, char* out, qint64 capacity, qint64* bytes,
                      LineEnd lineEnd = LineEnd::CrLf) const;

    // Subnet k; callers keep k in range.
    Span span(SubnetPosition k) const {
        const quint32 address = quint32(k.number() - 1) << m_hostBits;
        const quint32 broadcast = address + ((quint32(1) << m_hostBits) - 1);
        return {address, address + 1, broadcast - 1, broadcast};
    }

    // The total length in UTF-16 units of the lines of subnets first .. first + count - 1,
    // without line ends, worked out from the digit counts of the numbers and octets rather than
    // from the lines, so that it costs the same for the whole listing as for one line. Lines out
    // of range count 0.
    qint64 textLength(SubnetPosition first, qint64 count) const;

    // Whether writeLine can produce every line of this listing.
    bool writesAscii() const { return m_ascii; }

    // The subnet whose block holds `address` (32 bits, first octet highest), its network and
    // broadcast addresses included; none when the address lies outside this listing's network,
    // or when a fixed octet text is no octet value.
    std::optional<SubnetPosition> subnetHolding(quint32 address) const;
    // Whether subnetHolding can tell: a listing with lines whose fixed octets are octet values.
    bool locatesAddresses() const { return m_locates && m_count > 0; }

    int subnetBits() const { return m_subnetBits; }
    int hostBits() const { return m_hostBits; }
    // How many low octets the listing computes (the rest are the fixed octet texts).
    int computedOctets() const { return m_computedOctets; }

    bool operator==(const RangeListing& other) const;
    bool operator!=(const RangeListing& other) const { return !(*this == other); }

private:
    QString m_prefix;         // fixed octets, each followed by "."
    QByteArray m_prefixBytes; // the same as ASCII when m_ascii
    int m_computedOctets = 0;
    int m_subnetBits = 0;
    int m_hostBits = 0;
    qint64 m_count = 0;
    bool m_ascii = false;
    quint32 m_fixedValue = 0; // the fixed octets as a number
    bool m_locates = false;   // whether m_fixedValue is known
};

} // namespace classplan

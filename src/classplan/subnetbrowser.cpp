#include "classplan/subnetbrowser.h"

#include "classplan/conversionerror.h"
#include "classplan/intread.h"
#include "classplan/textforms.h"

namespace classplan {

namespace {

// Collects the writes in order; a ConversionError thrown while building a text leaves the
// writes before it in place, as the handler stopping at that field would.
class DetailWriter {
public:
    explicit DetailWriter(std::vector<FieldWrite>& writes) : m_writes(writes) {}
    void operator()(Field field, const QString& text) { m_writes.push_back({field, text}); }

private:
    std::vector<FieldWrite>& m_writes;
};

QString dotted(std::initializer_list<QString> parts) {
    QString out;
    for (const QString& part : parts) {
        if (!out.isEmpty())
            out += QLatin1Char('.');
        out += part;
    }
    return out;
}

// Block size from the hosts-per-subnet text. 64-bit, so no position can overflow what follows.
qint64 blockSize(const BrowserInputs& in) {
    return qint64(strictRead(in.maxPcNo)) + 2;
}

void classCPath(DetailWriter& write, const BrowserInputs& in, qint64 p) {
    const qint64 a4 = blockSize(in) * (p - 1);
    const qint64 b4 = blockSize(in) * p - 1;
    write(Field::SubNetAdd, dotted({in.ip1, in.ip2, in.ip3, threeDigit(a4)}));
    write(Field::SubNetAdd1, BinaryOctetText(strictRead(in.ip1)));
    write(Field::SubNetAdd2, BinaryOctetText(strictRead(in.ip2)));
    write(Field::SubNetAdd3, BinaryOctetText(strictRead(in.ip3)));
    write(Field::SubNetAdd4, BinaryOctetText(a4));
    write(Field::BCadd, dotted({in.ip1, in.ip2, in.ip3, threeDigit(b4)}));
    write(Field::BCadd1, BinaryOctetText(strictRead(in.ip1)));
    write(Field::BCadd2, BinaryOctetText(strictRead(in.ip2)));
    write(Field::BCadd3, BinaryOctetText(strictRead(in.ip3)));
    write(Field::BCadd4, BinaryOctetText(b4));
}

void classBPath(DetailWriter& write, const BrowserInputs& in, qint64 p) {
    // C++ division truncates toward zero, as the octet split expects.
    const qint64 offset = blockSize(in) * (p - 1);
    const qint64 a3 = offset / 256;
    const qint64 a4 = offset % 256;
    write(Field::SubNetAdd, dotted({in.ip1, in.ip2, threeDigit(a3), threeDigit(a4)}));
    write(Field::SubNetAdd1, BinaryOctetText(strictRead(in.ip1)));
    write(Field::SubNetAdd2, BinaryOctetText(strictRead(in.ip2)));
    write(Field::SubNetAdd3, BinaryOctetText(a3));
    write(Field::SubNetAdd4, BinaryOctetText(a4));
    const qint64 b3 = a3 + in.offsets.bc3;
    const qint64 b4 = a4 + in.offsets.bc4;
    write(Field::BCadd, dotted({in.ip1, in.ip2, threeDigit(b3), threeDigit(b4)}));
    write(Field::BCadd1, BinaryOctetText(strictRead(in.ip1)));
    write(Field::BCadd2, BinaryOctetText(strictRead(in.ip2)));
    write(Field::BCadd3, BinaryOctetText(b3));
    write(Field::BCadd4, BinaryOctetText(b4));
}

void classAPath(DetailWriter& write, const BrowserInputs& in, qint64 p) {
    const qint64 offset = blockSize(in) * (p - 1);
    const qint64 a2 = offset / 65536;
    const qint64 a3 = (offset % 65536) / 256;
    const qint64 a4 = offset % 256;
    write(Field::SubNetAdd, dotted({in.ip1, threeDigit(a2), threeDigit(a3), threeDigit(a4)}));
    write(Field::SubNetAdd1, BinaryOctetText(strictRead(in.ip1)));
    write(Field::SubNetAdd2, BinaryOctetText(a2));
    write(Field::SubNetAdd3, BinaryOctetText(a3));
    write(Field::SubNetAdd4, BinaryOctetText(a4));
    const qint64 b2 = a2 + in.offsets.bc2;
    const qint64 b3 = a3 + in.offsets.bc3;
    const qint64 b4 = a4 + in.offsets.bc4;
    write(Field::BCadd, dotted({in.ip1, threeDigit(b2), threeDigit(b3), threeDigit(b4)}));
    write(Field::BCadd1, BinaryOctetText(strictRead(in.ip1)));
    write(Field::BCadd2, BinaryOctetText(b2));
    write(Field::BCadd3, BinaryOctetText(b3));
    write(Field::BCadd4, BinaryOctetText(b4));
}

} // namespace

BrowserStep browseSubnet(const BrowserInputs& inputs, SubnetPosition position) {
    BrowserStep step;
    DetailWriter write(step.writes);
    const qint64 p = position.number();
    try {
        write(Field::SUBNETNO, plainDecimal(p));
        // The path follows the first octet as it stands now, not the plan that ran.
        const qint32 firstOctet = lenientRead(inputs.ip1);
        if (firstOctet >= 192)
            classCPath(write, inputs, p);
        else if (firstOctet >= 128)
            classBPath(write, inputs, p);
        else if (firstOctet >= 1 && firstOctet <= 126)
            classAPath(write, inputs, p);
    } catch (const ConversionError& error) {
        step.error = error.message();
    }
    return step;
}

} // namespace classplan

/*
 * Turns a scroll position into an ordered list of field writes for one subnet: its number, its
 * address and its broadcast address, the last two also octet by octet in binary. browseSubnet
 * picks a class path from the first octet and derives the block size from the hosts text; the path
 * computes the octets and passes each text to a DetailWriter. Both work on one BrowserStep, in
 * which the first conversion error ends the list.
 */
#include "classplan/subnetbrowser.h"

#include "classplan/intread.h"
#include "classplan/textforms.h"

namespace classplan {

namespace {

using Text = ip::Outcome<QString, ConversionError>;

// Collects the writes in order until a text meets a conversion error: the writes before it stay
// in place and nothing after it is written, as the handler stopping at that field would.
class DetailWriter {
public:
    explicit DetailWriter(BrowserStep& step) : m_step(step) {}
    void operator()(Field field, const Text& text) {
        // The paths keep calling after an error and still work out their texts; this check drops
        // them, so the first error stays.
        if (m_step.error)
            return;
        if (text.isRefused())
            m_step.error = text.refusal().message();
        else
            m_step.writes.push_back({field, text.value()});
    }

private:
    // The step that browseSubnet returns, which is how the paths hand back their results; it must
    // outlive the writer.
    BrowserStep& m_step;
};

QString dotted(std::initializer_list<QString> parts) {
    QString out;
    for (const QString& part : parts) {
        // Tests the text so far, so an empty first part leaves no leading dot, while an empty
        // later part keeps its own: 10, empty, 1 gives "10..1".
        if (!out.isEmpty())
            out += QLatin1Char('.');
        out += part;
    }
    return out;
}

// An octet field's text in binary, when the text is an integer.
Text binaryOctetOf(const QString& octetText) {
    const ip::Outcome<qint32, ConversionError> value = strictRead(octetText);
    if (value.isRefused())
        return value.refusal();
    return binaryOctetText(value.value());
}

// The paths take the block size, read from the hosts-per-subnet text, in 64 bits, so no position
// can overflow what follows.

void classCPath(DetailWriter& write, const BrowserInputs& in, qint64 blockSize, qint64 p) {
    // With 62 hosts the block is 64, so position 2 gives 64 and 127. The broadcast follows from
    // the block size alone; the window's offsets play no part here.
    const qint64 a4 = blockSize * (p - 1);
    const qint64 b4 = blockSize * p - 1;
    write(Field::SubnetAddress,
          dotted({in.firstOctet, in.secondOctet, in.thirdOctet, threeDigit(a4)}));
    write(Field::SubnetAddressBinary1, binaryOctetOf(in.firstOctet));
    write(Field::SubnetAddressBinary2, binaryOctetOf(in.secondOctet));
    write(Field::SubnetAddressBinary3, binaryOctetOf(in.thirdOctet));
    write(Field::SubnetAddressBinary4, binaryOctetText(a4));
    write(Field::Broadcast, dotted({in.firstOctet, in.secondOctet, in.thirdOctet, threeDigit(b4)}));
    write(Field::BroadcastBinary1, binaryOctetOf(in.firstOctet));
    write(Field::BroadcastBinary2, binaryOctetOf(in.secondOctet));
    write(Field::BroadcastBinary3, binaryOctetOf(in.thirdOctet));
    write(Field::BroadcastBinary4, binaryOctetText(b4));
}

void classBPath(DetailWriter& write, const BrowserInputs& in, qint64 blockSize, qint64 p) {
    // C++ division truncates toward zero, as the octet split expects.
    const qint64 offset = blockSize * (p - 1);
    // Block 1024 at position 3 gives offset 2048, so 8 and 0. Position 0 with block 64 gives -64,
    // split into 0 and -64.
    const qint64 a3 = offset / 256;
    const qint64 a4 = offset % 256;
    write(Field::SubnetAddress,
          dotted({in.firstOctet, in.secondOctet, threeDigit(a3), threeDigit(a4)}));
    write(Field::SubnetAddressBinary1, binaryOctetOf(in.firstOctet));
    write(Field::SubnetAddressBinary2, binaryOctetOf(in.secondOctet));
    write(Field::SubnetAddressBinary3, binaryOctetText(a3));
    write(Field::SubnetAddressBinary4, binaryOctetText(a4));
    // Added octet by octet without a carry: 8 and 0 with offsets 3 and 255 give 11 and 255.
    const qint64 b3 = a3 + in.offsets.octet3;
    const qint64 b4 = a4 + in.offsets.octet4;
    write(Field::Broadcast,
          dotted({in.firstOctet, in.secondOctet, threeDigit(b3), threeDigit(b4)}));
    write(Field::BroadcastBinary1, binaryOctetOf(in.firstOctet));
    write(Field::BroadcastBinary2, binaryOctetOf(in.secondOctet));
    write(Field::BroadcastBinary3, binaryOctetText(b3));
    write(Field::BroadcastBinary4, binaryOctetText(b4));
}

void classAPath(DetailWriter& write, const BrowserInputs& in, qint64 blockSize, qint64 p) {
    const qint64 offset = blockSize * (p - 1);
    // Block 16384 at position 6 gives offset 81920, so 1, 64 and 0. The second octet is not
    // reduced modulo 256, so a position far enough out shows a value above 255.
    const qint64 a2 = offset / 65536;
    const qint64 a3 = (offset % 65536) / 256;
    const qint64 a4 = offset % 256;
    write(Field::SubnetAddress,
          dotted({in.firstOctet, threeDigit(a2), threeDigit(a3), threeDigit(a4)}));
    write(Field::SubnetAddressBinary1, binaryOctetOf(in.firstOctet));
    write(Field::SubnetAddressBinary2, binaryOctetText(a2));
    write(Field::SubnetAddressBinary3, binaryOctetText(a3));
    write(Field::SubnetAddressBinary4, binaryOctetText(a4));
    const qint64 b2 = a2 + in.offsets.octet2;
    const qint64 b3 = a3 + in.offsets.octet3;
    const qint64 b4 = a4 + in.offsets.octet4;
    write(Field::Broadcast,
          dotted({in.firstOctet, threeDigit(b2), threeDigit(b3), threeDigit(b4)}));
    write(Field::BroadcastBinary1, binaryOctetOf(in.firstOctet));
    write(Field::BroadcastBinary2, binaryOctetText(b2));
    write(Field::BroadcastBinary3, binaryOctetText(b3));
    write(Field::BroadcastBinary4, binaryOctetText(b4));
}

} // namespace

BrowserStep browseSubnet(const BrowserInputs& inputs, SubnetPosition position) {
    BrowserStep step;
    DetailWriter write(step);
    const qint64 p = position.number();
    // Written before any octet or hosts text is read, so the number appears even when those stop
    // the rest.
    write(Field::ShownSubnet, plainDecimal(p));
    // The path follows the first octet as it stands now, not the plan that ran.
    const qint32 firstOctet = lenientRead(inputs.firstOctet);
    const bool classC = firstOctet >= 192;
    const bool classB = !classC && firstOctet >= 128;
    const bool classA = firstOctet >= 1 && firstOctet <= 126;
    if (!classC && !classB && !classA)
        return step;
    const ip::Outcome<qint32, ConversionError> hosts = strictRead(inputs.hostsPerSubnet);
    if (hosts.isRefused()) {
        step.error = hosts.refusal().message();
        return step;
    }
    // The hosts count leaves out the network and broadcast addresses; adding them back gives the
    // whole block, 2 for a count of 0.
    const qint64 blockSize = qint64(hosts.value()) + 2;
    if (classC)
        classCPath(write, inputs, blockSize, p);
    else if (classB)
        classBPath(write, inputs, blockSize, p);
    else
        classAPath(write, inputs, blockSize, p);
    return step;
}

} // namespace classplan

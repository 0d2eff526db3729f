/*
 * Checks whether a class plan passed over an octet the user typed and, if so, builds the note with
 * a ready block form command. The test is purely numeric: the octets beyond the class network's
 * prefix are read again from the request.
 */
#include "cli/classplannote.h"

#include "cli/notetexts.h"

#include "classplan/intread.h"
#include "ip/addresstext.h"

namespace cli {

std::optional<UsageError> classPlanNote(const classplan::RequestTexts& request,
                                        const classplan::Plan& plan, OutputKind output) {
    if (!plan.split)
        return std::nullopt;
    const ip::Block classNetwork = plan.split->block();
    const int classOctets = classNetwork.prefix().bits() / 8;
    // The plan passed the window's checks, so each octet reads as 0 to 255.
    const int octets[3] = {classplan::lenientRead(request.firstOctet),
                           classplan::lenientRead(request.secondOctet),
                           classplan::lenientRead(request.thirdOctet)};
    // Each nonzero octet moves the end forward, so the last one wins. 10.0.30 starts at 1, passes
    // the 0 and ends at 3, which gives a /24.
    int typedOctets = classOctets;
    for (int i = classOctets; i < 3; ++i) {
        if (octets[i] != 0)
            typedOctets = i + 1;
    }
    if (typedOctets == classOctets)
        return std::nullopt;

    // The casts come before the shifts because a first octet of 128 or more, shifted by 24, does
    // not fit a signed int.
    const quint32 typedBits =
        quint32(octets[0]) << 24 | quint32(octets[1]) << 16 | quint32(octets[2]) << 8;
    const QString typed = ip::blockText(
        ip::Block::containing(ip::Address::v4(typedBits), ip::PrefixLength(8 * typedOctets)));
    // The count goes in as the number read from the text, not as it was typed.
    QString command = QStringLiteral("tavrel-plan %1 --count %2")
                          .arg(typed)
                          .arg(classplan::lenientRead(request.subnetCount));
    if (output == OutputKind::Csv)
        command += QStringLiteral(" --csv");
    else if (output == OutputKind::Json)
        command += QStringLiteral(" --json");
    return texts::classPlanNote(ip::blockText(classNetwork), typed, command);
}

} // namespace cli

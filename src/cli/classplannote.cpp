#include "cli/classplannote.h"

#include "cli/clitexts.h"

#include "planning/addresstext.h"
#include "planning/intread.h"

std::optional<UsageError> classPlanNote(const planning::RequestTexts& request,
                                        const planning::Plan& plan, OutputKind output) {
    if (!plan.split)
        return std::nullopt;
    const planning::Block classNetwork = plan.split->block();
    const int classOctets = classNetwork.prefix().bits() / 8;
    // The plan passed the window's checks, so each octet reads as 0 to 255.
    const int octets[3] = {planning::lenientRead(request.ip1), planning::lenientRead(request.ip2),
                           planning::lenientRead(request.ip3)};
    int typedOctets = classOctets;
    for (int i = classOctets; i < 3; ++i) {
        if (octets[i] != 0)
            typedOctets = i + 1;
    }
    if (typedOctets == classOctets)
        return std::nullopt;

    const quint32 typedBits =
        quint32(octets[0]) << 24 | quint32(octets[1]) << 16 | quint32(octets[2]) << 8;
    const QString typed = planning::blockText(planning::Block::containing(
        planning::Address::v4(typedBits), planning::PrefixLength(8 * typedOctets)));
    QString command = QStringLiteral("tavrel-plan %1 --count %2")
                          .arg(typed)
                          .arg(planning::lenientRead(request.willSubNo));
    if (output == OutputKind::Csv)
        command += QStringLiteral(" --csv");
    else if (output == OutputKind::Json)
        command += QStringLiteral(" --json");
    return cli::texts::classPlanNote(planning::blockText(classNetwork), typed, command);
}

#include "cli/classplannote.h"

#include "cli/clitexts.h"

#include "planning/intread.h"

std::optional<UsageError> classPlanNote(const planning::RequestTexts& request,
                                        planning::NetClass netClass, OutputKind output) {
    // The plan passed the window's checks, so each octet reads as 0 to 255.
    const int octets[3] = {planning::lenientRead(request.ip1), planning::lenientRead(request.ip2),
                           planning::lenientRead(request.ip3)};
    const int classOctets = netClass == planning::NetClass::A   ? 1
                            : netClass == planning::NetClass::B ? 2
                                                                : 3;
    int typedOctets = classOctets;
    for (int i = classOctets; i < 3; ++i) {
        if (octets[i] != 0)
            typedOctets = i + 1;
    }
    if (typedOctets == classOctets)
        return std::nullopt;

    const auto block = [&](int kept) {
        QStringList parts;
        for (int i = 0; i < 4; ++i)
            parts << QString::number(i < kept ? octets[i] : 0);
        return parts.join(QLatin1Char('.')) + QLatin1Char('/') + QString::number(8 * kept);
    };
    const QString typed = block(typedOctets);
    QString command = QStringLiteral("tavrel-plan %1 --count %2")
                          .arg(typed)
                          .arg(planning::lenientRead(request.willSubNo));
    if (output == OutputKind::Csv)
        command += QStringLiteral(" --csv");
    else if (output == OutputKind::Json)
        command += QStringLiteral(" --json");
    return cli::texts::classPlanNote(block(classOctets), typed, command);
}

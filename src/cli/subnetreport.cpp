/*
 * Turns one subnet of a finished plan into tab-separated text by running a browser step for it and
 * reading the fields that step writes. Fields the step leaves alone are taken from the plan, so
 * both sources together make up the four lines. A position outside the plan, or a step that
 * reports an error, ends in nullopt before any text is built.
 */
#include "cli/subnetreport.h"

#include "cli/tabletexts.h"

#include "classplan/subnetbrowser.h"

#include <QStringList>

namespace cli {

using classplan::Field;

std::optional<QByteArray> subnetReport(const classplan::Plan& plan,
                                       const classplan::RequestTexts& request,
                                       classplan::SubnetPosition k) {
    if (!plan.ranges.contains(k))
        return std::nullopt;
    // An offset the plan doesn't have goes in as 0, since BroadcastOffsets takes plain values.
    const classplan::BroadcastOffsets offsets{plan.broadcastOffset2.value_or(0),
                                              plan.broadcastOffset3.value_or(0),
                                              plan.broadcastOffset4.value_or(0)};
    const classplan::BrowserStep step =
        classplan::browseSubnet({request.firstOctet, request.secondOctet, request.thirdOctet,
                                 plan.writtenText(Field::HostsPerSubnet), offsets},
                                k);
    if (step.error)
        return std::nullopt;
    // The whole list is scanned, so the last of several writes to one field wins. An empty result,
    // whether from no write or from an empty one, falls back to the plan's own text.
    const auto shown = [&](Field field) {
        QString text;
        for (const classplan::FieldWrite& w : step.writes) {
            if (w.field == field)
                text = w.text;
        }
        return text.isEmpty() ? plan.writtenText(field) : text;
    };
    // The order of `bits` is the order of the octets, highest first: fields reading 11111111,
    // 11111111, 11111111 and 11000000 come out as 11111111.11111111.11111111.11000000 in the third
    // column.
    const auto row = [&](const QString& label, Field dotted, std::initializer_list<Field> bits) {
        QStringList binary;
        for (Field f : bits)
            binary << shown(f);
        return label + QLatin1Char('\t') + shown(dotted) + QLatin1Char('\t') +
               binary.join(QLatin1Char('.')) + QLatin1Char('\n');
    };
    const QString report =
        texts::subnetLabel() + QLatin1Char('\t') + shown(Field::ShownSubnet) + QLatin1Char('\n') +
        row(texts::maskLabel(), Field::Mask,
            {Field::MaskBinary1, Field::MaskBinary2, Field::MaskBinary3, Field::MaskBinary4}) +
        row(texts::subnetAddressLabel(), Field::SubnetAddress,
            {Field::SubnetAddressBinary1, Field::SubnetAddressBinary2, Field::SubnetAddressBinary3,
             Field::SubnetAddressBinary4}) +
        row(texts::broadcastLabel(), Field::Broadcast,
            {Field::BroadcastBinary1, Field::BroadcastBinary2, Field::BroadcastBinary3,
             Field::BroadcastBinary4});
    return report.toUtf8();
}

} // namespace cli

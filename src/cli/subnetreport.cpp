#include "cli/subnetreport.h"

#include "cli/clitexts.h"

#include "classplan/subnetbrowser.h"

#include <QStringList>

using classplan::Field;

std::optional<QByteArray> subnetReport(const classplan::Plan& plan,
                                       const classplan::RequestTexts& request,
                                       classplan::SubnetPosition k) {
    if (!plan.ranges.contains(k))
        return std::nullopt;
    const classplan::BroadcastOffsets offsets{
        plan.bcOffset2.value_or(0), plan.bcOffset3.value_or(0), plan.bcOffset4.value_or(0)};
    const classplan::BrowserStep step = classplan::browseSubnet(
        {request.ip1, request.ip2, request.ip3, plan.writtenText(Field::MaxPcNo), offsets}, k);
    if (step.error)
        return std::nullopt;
    const auto shown = [&](Field field) {
        QString text;
        for (const classplan::FieldWrite& w : step.writes) {
            if (w.field == field)
                text = w.text;
        }
        return text.isEmpty() ? plan.writtenText(field) : text;
    };
    const auto row = [&](const QString& label, Field dotted, std::initializer_list<Field> bits) {
        QStringList binary;
        for (Field f : bits)
            binary << shown(f);
        return label + QLatin1Char('\t') + shown(dotted) + QLatin1Char('\t') +
               binary.join(QLatin1Char('.')) + QLatin1Char('\n');
    };
    const QString report =
        cli::texts::subnetLabel() + QLatin1Char('\t') + shown(Field::SUBNETNO) + QLatin1Char('\n') +
        row(cli::texts::maskLabel(), Field::SubNetMask,
            {Field::SubNetMaskB1, Field::SubNetMaskB2, Field::SubNetMaskB3, Field::SubNetMaskB4}) +
        row(cli::texts::subnetAddressLabel(), Field::SubNetAdd,
            {Field::SubNetAdd1, Field::SubNetAdd2, Field::SubNetAdd3, Field::SubNetAdd4}) +
        row(cli::texts::broadcastLabel(), Field::BCadd,
            {Field::BCadd1, Field::BCadd2, Field::BCadd3, Field::BCadd4});
    return report.toUtf8();
}

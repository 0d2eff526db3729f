/*
 * Splits a dotted text, checks the form of every part and then pads the first three to three
 * digits. Only the form is checked here, not the range: "999" passes as an octet.
 */
#include "cli/addressargument.h"

#include <QStringList>

namespace cli {

namespace {

bool isOctetText(const QString& part) {
    if (part.isEmpty() || part.size() > 3)
        return false;
    // Compared with ASCII digits, so digits of other scripts are refused.
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

std::optional<AddressOctets> readAddressArgument(const QString& text) {
    // Empty parts are kept, so "172.16.0." has a fourth, empty part and is refused.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    for (const QString& part : parts) {
        if (!isOctetText(part))
            return std::nullopt;
    }
    // The window's fourth octet is always 0 and cannot be typed.
    if (parts.size() == 4 && parts[3].toInt() != 0)
        return std::nullopt;
    const auto raw = [](const QString& part) { return part.rightJustified(3, QLatin1Char('0')); };
    return AddressOctets{raw(parts[0]), raw(parts[1]), raw(parts[2])};
}

} // namespace cli

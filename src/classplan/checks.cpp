#include "classplan/checks.h"

#include "classplan/intread.h"
#include "classplan/texts.h"

namespace classplan {

std::optional<Refusal> checkRequest(const RequestTexts& texts) {
    // Each check reads its field afresh, and only leniently: no check can raise an error.
    if (lenientRead(texts.willSubNo) <= 0)
        return Refusal{BoxKind::Plain, texts::countMessage(), Field::WillSubNo};
    const qint32 first = lenientRead(texts.ip1);
    if (first > 223 || first < 1)
        return Refusal{BoxKind::Error, texts::firstOctetMessage(), Field::Ip1No};
    if (first == 127)
        return Refusal{BoxKind::Error, texts::loopbackMessage(), Field::Ip1No};
    if (lenientRead(texts.ip2) > 255)
        return Refusal{BoxKind::Error, texts::secondOctetMessage(), Field::Ip2No};
    if (lenientRead(texts.ip3) > 255)
        return Refusal{BoxKind::Error, texts::thirdOctetMessage(), Field::Ip3No};
    return std::nullopt;
}

} // namespace classplan

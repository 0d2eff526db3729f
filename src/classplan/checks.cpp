/*
 * Tests the typed request step by step and returns at the first failure, so the window has one box
 * to show and one field to focus. Unreadable text reads as 0, which refuses a count or first octet
 * but lets an empty second or third octet through.
 */
#include "classplan/checks.h"

#include "classplan/intread.h"
#include "classplan/texts.h"

namespace classplan {

std::optional<RequestRefusal> checkRequest(const RequestTexts& texts) {
    // Each check reads its field afresh, and only leniently: no check can raise an error.
    using Problem = RequestRefusal::Problem;
    if (lenientRead(texts.subnetCount) <= 0)
        return RequestRefusal{Problem::CountNotPositive, BoxKind::Plain, texts::countMessage(),
                              Field::SubnetCount};
    const qint32 first = lenientRead(texts.firstOctet);
    if (first > 223 || first < 1)
        return RequestRefusal{Problem::FirstOctetOutOfRange, BoxKind::Error,
                              texts::firstOctetMessage(), Field::FirstOctet};
    // 127 lies inside the range accepted above, so it needs its own test and message.
    if (first == 127)
        return RequestRefusal{Problem::Loopback, BoxKind::Error, texts::loopbackMessage(),
                              Field::FirstOctet};
    if (lenientRead(texts.secondOctet) > 255)
        return RequestRefusal{Problem::SecondOctetOutOfRange, BoxKind::Error,
                              texts::secondOctetMessage(), Field::SecondOctet};
    if (lenientRead(texts.thirdOctet) > 255)
        return RequestRefusal{Problem::ThirdOctetOutOfRange, BoxKind::Error,
                              texts::thirdOctetMessage(), Field::ThirdOctet};
    return std::nullopt;
}

} // namespace classplan

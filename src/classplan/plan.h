#pragma once

#include "classplan/checks.h"
#include "classplan/field.h"
#include "classplan/rangelisting.h"
#include "planning/equalsplit.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace classplan {

enum class NetClass { A, B, C };

// What a compute request does once its checks have passed, as a value. The window applies it
// in member order:
//  1. refusal: when set, show it in an error box and stop (nothing else applies);
//  2. countAndMaskWrites;
//  3. askToContinue: a warning box with OK and Cancel showing continuationText(); Cancel stops;
//  4. the four headerLines;
//  5. ranges.line(1);
//  6. firstSubnetDetails; when detailsError is set, show it as a conversion error and stop;
//  7. the broadcast offsets that are set (class B sets bc3 and bc4, class A all three);
//  8. ranges.line(2) to ranges.line(ranges.count());
//  9. an empty line when endsWithEmptyLine.
struct Plan {
    // No class test held for the first octet (0 or less, or 127): the request writes nothing.
    // Such octets never pass checkRequest.
    bool nothing = false;
    NetClass netClass = NetClass::C;

    std::optional<QString> refusal;
    std::vector<FieldWrite> countAndMaskWrites;
    bool askToContinue = false;
    std::array<QString, 4> headerLines;
    RangeListing ranges;
    // The numbers behind the texts, from the block planner: the class network (the values of
    // the octets the class takes from the fields, 0 in the octets the listing computes) divided
    // by the requested count. Set whenever the plan lists (neither refused nor nothing). Its bits,
    // counts and mask are the ones the count and mask fields show.
    std::optional<planning::EqualSplit> split;
    // The class network as a 32-bit address; subnet k's addresses are network plus
    // ranges.span(k).
    quint32 network = 0;
    // Hosts per subnet as the window counts them (MaxPcNo): 2^h - 2 for h host bits, so 0 for
    // one host bit, where the split's rows count both addresses of a /31.
    qint64 hostsPerSubnet = 0;
    std::vector<FieldWrite> firstSubnetDetails;
    // Only when an octet text is no integer (never with the window's three-digit raw texts):
    // the conversion error met while writing the detail fields; firstSubnetDetails then holds
    // the writes made before it, and nothing after it applies.
    std::optional<QString> detailsError;
    std::optional<qint32> broadcastOffset2;
    std::optional<qint32> broadcastOffset3;
    std::optional<qint32> broadcastOffset4;
    bool endsWithEmptyLine = false;

    static QString continuationText();

    // The text the plan writes into a count, mask or detail field (the last write when there
    // are several); empty when it writes none.
    QString writtenText(Field field) const;
};

// Plans the request; call it only after checkRequest passed. The class is chosen from the
// lenient read of the first octet: above 191 class C, 128 to 191 class B, 1 to 126 class A.
Plan planRequest(const RequestTexts& texts);

} // namespace classplan

#pragma once

#include "classplan/boxkind.h"
#include "classplan/field.h"

#include <QString>

#include <optional>

namespace classplan {

// The entry fields as the compute request sees them: the octet fields' raw texts (three
// digits each in the window) and the subnet count exactly as typed.
struct RequestTexts {
    QString firstOctet;
    QString secondOctet;
    QString thirdOctet;
    QString subnetCount;

    friend bool operator==(const RequestTexts& a, const RequestTexts& b) {
        return a.firstOctet == b.firstOctet && a.secondOctet == b.secondOctet &&
               a.thirdOctet == b.thirdOctet && a.subnetCount == b.subnetCount;
    }
};

// A refused input check: the window shows the box, resets the outputs and focuses the field.
struct RequestRefusal {
    // What is wrong, one problem for each check.
    enum class Problem {
        CountNotPositive,
        FirstOctetOutOfRange, // not 1 to 223: no class A, B or C network
        Loopback,             // 127
        SecondOctetOutOfRange,
        ThirdOctetOutOfRange,
    };

    Problem problem;
    BoxKind kind;
    QString message;
    Field focus;
};

// The five input checks in their fixed order; the first that fails is returned.
std::optional<RequestRefusal> checkRequest(const RequestTexts& texts);

} // namespace classplan

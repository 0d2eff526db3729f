#pragma once

#include "classplan/boxkind.h"
#include "classplan/field.h"

#include <QString>

#include <optional>

namespace classplan {

// The entry fields as the compute request sees them: the octet fields' raw texts (three
// digits each in the window) and the subnet count exactly as typed.
struct RequestTexts {
    QString ip1;
    QString ip2;
    QString ip3;
    QString willSubNo;

    friend bool operator==(const RequestTexts& a, const RequestTexts& b) {
        return a.ip1 == b.ip1 && a.ip2 == b.ip2 && a.ip3 == b.ip3 && a.willSubNo == b.willSubNo;
    }
};

// A refused input check: the window shows the box, resets the outputs and focuses the field.
struct Refusal {
    BoxKind kind;
    QString message;
    Field focus;
};

// The five input checks in their fixed order; the first that fails is returned.
std::optional<Refusal> checkRequest(const RequestTexts& texts);

} // namespace classplan

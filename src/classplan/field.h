#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace classplan {

// The main window's fields that planning code reads or writes, by control name.
enum class Field {
    Ip1No,
    Ip2No,
    Ip3No,
    WillSubNo,
    SubNetMask,
    MaxPcNo,
    HostMax,
    SubNetBit,
    HostBit,
    SubNetMax,
    SubNetMaskB1,
    SubNetMaskB2,
    SubNetMaskB3,
    SubNetMaskB4,
    Ip1NoB,
    IP2NOB,
    IP3NOB,
    SubNetAdd,
    SubNetAdd1,
    SubNetAdd2,
    SubNetAdd3,
    SubNetAdd4,
    BCadd,
    BCadd1,
    BCadd2,
    BCadd3,
    BCadd4,
    SUBNETNO,
};

// Field(0) to Field(fieldCount - 1) are all the fields.
constexpr size_t fieldCount = static_cast<size_t>(Field::SUBNETNO) + 1;

// The control's objectName, spelt exactly as the control is named ("IP2NOB", "SUBNETNO").
QString objectName(Field field);

// One text written into one field; lists of these are applied front to back.
struct FieldWrite {
    Field field;
    QString text;

    bool operator==(const FieldWrite& other) const {
        return field == other.field && text == other.text;
    }
    bool operator!=(const FieldWrite& other) const { return !(*this == other); }
};

// Every output field back to its default text, in the order the reset writes them. Clearing
// the result list (unless results are kept) is left to the window.
std::vector<FieldWrite> resetOutputWrites();

} // namespace classplan

#pragma once

namespace classplan {

// The kinds of modal box the program shows. A check names the box its refusal needs; the
// window shows each kind through the MessageBoxes method of the same name.
enum class BoxKind { Plain, Error, Warning, Confirm, Question };

} // namespace classplan

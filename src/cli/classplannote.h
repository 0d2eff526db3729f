#pragma once

#include "cli/commandline.h"

#include "classplan/checks.h"
#include "classplan/plan.h"

#include <optional>

namespace cli {

// What a class plan leaves out where users of the block form stumble: ADDRESS 10.20.0 plans the
// whole class A network 10.0.0.0/8, as the window does, and takes nothing from the 20. The note
// names the class network and the block form that splits the block the octets typed name: the
// octets up to the last one that is not 0 (10.20.0 is 10.20.0.0/16, 10.0.30 is 10.0.30.0/24),
// with the same count and the same CSV or JSON output. None when every octet after the class's
// own is 0: the class network is then what was typed.
// `plan` is the class plan of `request`.
std::optional<UsageError> classPlanNote(const classplan::RequestTexts& request,
                                        const classplan::Plan& plan, OutputKind output);

} // namespace cli

#pragma once

#include <QStringView>

namespace planning {

// How many columns a terminal gives the text: two for each wide East Asian character (Chinese,
// Japanese, Korean, full-width forms) and each character outside the basic plane (most emoji),
// one for the others. A measure of names that stands for their width on screen as well.
int terminalColumns(QStringView text);

} // namespace planning

#pragma once

#include <QStringView>

namespace planning {

// How many columns a terminal gives a character: two for East Asian wide and full-width
// characters (Chinese, Japanese, Korean, full-width forms) and for emoji shown as pictures, none
// for marks that combine with the character before, format characters (joiners, directional
// marks, variation selectors) and control characters, one for the others.
int characterColumns(char32_t c);

// The columns of a text: the sum of its characters'. A measure of names that stands for their
// width on screen as well.
int terminalColumns(QStringView text);

} // namespace planning

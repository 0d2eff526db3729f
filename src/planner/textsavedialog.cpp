/*
 * Gives the base save dialog its text filter and "txt" extension.
 */
#include "planner/textsavedialog.h"

#include "planner/pagetexts.h"

namespace planner {

TextSaveDialog::TextSaveDialog()
    : resultlist::FileSaveDialog(texts::textFilter(), {true, QStringLiteral("txt")}) {}

} // namespace planner

/*
 * Sets up the shared save dialog with the CSV filter and extension.
 */
#include "planner/csvsavedialog.h"

#include "planner/plannertexts.h"

namespace planner {

CsvSaveDialog::CsvSaveDialog()
    : resultlist::FileSaveDialog(texts::csvFilter(), {true, QStringLiteral("csv")}) {}

} // namespace planner

#pragma once

#include "resultlist/filesavedialog.h"

namespace planner {

// Where the planner saves a CSV file: Qt's save dialog for CSV files, which asks before it
// replaces a file and adds ".csv" to a name typed without an extension.
class CsvSaveDialog : public resultlist::FileSaveDialog {
public:
    CsvSaveDialog();
};

} // namespace planner

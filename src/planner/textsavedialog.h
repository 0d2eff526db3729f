#pragma once

#include "resultlist/filesavedialog.h"

namespace planner {

// Where the 汇总 page saves its result: Qt's save dialog for text files, which asks before it
// replaces a file and adds ".txt" to a name typed without an extension.
class TextSaveDialog : public resultlist::FileSaveDialog {
public:
    TextSaveDialog();
};

} // namespace planner

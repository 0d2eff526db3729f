#pragma once

#include "app/savedialog.h"

namespace app {

// The save dialog of the result panel: filter "*.txt", no extension added, an existing file
// replaced without a question.
class FileSaveDialog : public SaveDialog {
public:
    std::optional<QString> choose(QWidget* parent, const QString& proposed) override;
};

} // namespace app

#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace resultlist {

// Asks the user where to save. Tests replace it with a scripted answer.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // Offers `proposed` (a file name or the path chosen last time) in the folder "./";
    // returns the chosen path, or nothing when the user cancels.
    virtual std::optional<QString> choose(QWidget* parent, const QString& proposed) = 0;
};

} // namespace resultlist

#pragma once

#include "classplan/boxkind.h"

#include <QString>

namespace app {

// The modal boxes the window shows, one method for each classplan::BoxKind. Handlers talk to
// this interface so that tests can answer the boxes.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // No icon, the application title as caption, one OK button.
    virtual void plain(const QString& text) = 0;
    // Error icon, one OK button.
    virtual void error(const QString& text) = 0;
    // Warning icon, OK and Cancel; true for OK.
    virtual bool warning(const QString& text) = 0;
    // Question icon, one OK button, in the middle of the screen.
    virtual void confirm(const QString& text) = 0;
    // Question icon, the application title as caption, Yes and No; true for Yes.
    virtual bool question(const QString& text) = 0;
};

} // namespace app

#pragma once

#include <QMessageBox>

namespace app {

// A message box that stands in the middle of its owner's screen rather than over the owner.
class ScreenCentredMessageBox : public QMessageBox {
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace app

#pragma once

#include <QObject>

class QPushButton;
class QWidget;

namespace app {

// Makes Enter (without Shift, Ctrl or Alt) press the window's default button, or the push
// button that has the focus, before the focused control or any of its parents sees the key.
// Catching it at the focused control, rather than waiting for it to reach the window, keeps
// Enter working whatever the platform theme lets other controls do with it: under some themes
// a group box claims Enter as a key that presses buttons.
class DefaultButtonFilter : public QObject {
    Q_OBJECT
public:
    DefaultButtonFilter(QPushButton* defaultButton, QObject* parent);

    // Routes Enter pressed in `control` to the default button.
    void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_defaultButton;
};

} // namespace app

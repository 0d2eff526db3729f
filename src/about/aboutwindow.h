#pragma once

#include <QDialog>
#include <QPoint>

namespace about {

// The About window. Created once, hidden, and never destroyed while the program runs: closing
// it only hides it, and it comes back where it was last.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Shows the window, brings it to the front and activates it. The first time it is centred
    // over `owner` (the screen when there is none); afterwards it reappears where it was.
    void showAbout(QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_placed = false;
    QPoint m_lastPos;
};

} // namespace about

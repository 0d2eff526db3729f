/*
 * Lays out a fixed-size, non-modal dialog by hand and keeps it for reuse. The child widgets are
 * held through Qt parenthood alone, with no member pointers. State carried between showings is a
 * placed flag and the last position: showAbout() reads both, and hideEvent() refreshes the
 * position however the window was hidden.
 */
#include "about/aboutwindow.h"

#include "buildconfig.h"
#include "picturepaths.h"
#include "sharppixmap.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace about {

namespace {

void fixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
}

// A label that takes the size of its text, anchored at its top-left corner.
void autoLabel(QWidget* parent, const char* name, const QString& text, const QPoint& at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    label->adjustSize();
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("关于..."));
    setModal(false);
    // The child rectangles below are fixed to this size: the group box ends at x = 168 + 193 = 361
    // and the button at y = 174 + 25 = 199. A change here means checking them too.
    setFixedSize(384, 211);

    // Tahoma where it exists; elsewhere a face of similar width that also has the Chinese.
    QFont face;
    face.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("DejaVu Sans")});
    face.setPixelSize(11);
    setFont(face);

    QPalette pal = palette();
    // Children created later inherit this palette, so the labels and group box share the button
    // colour as their background.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);

    // Created first, and the group box next, so that they lead the tab order in that order.
    auto* closeButton = new QPushButton(QStringLiteral("关  闭"), this);
    closeButton->setObjectName(QStringLiteral("BitBtn1"));
    closeButton->setGeometry(152, 174, 75, 25);
    // Connected straight to hide(), so no close event is involved; the position is still stored,
    // because hideEvent() follows.
    connect(closeButton, &QPushButton::clicked, this, &AboutWindow::hide);

    auto* group = new QGroupBox(QStringLiteral("Tavrel V " TAVREL_VERSION " ..."), this);
    group->setObjectName(QStringLiteral("GB1"));
    group->setGeometry(168, 24, 193, 129);

    fixedLabel(group, "Label1", QStringLiteral("版本： V " TAVREL_VERSION " Build 20051201"),
               QRect(23, 26, 154, 13));
    autoLabel(group, "Label2", QStringLiteral("© 2005-2026 Tavrel 开发组"), QPoint(23, 52));
    autoLabel(group, "Label3", QStringLiteral("http://www.tavrel.example.org"), QPoint(23, 79));
    autoLabel(group, "Label4", QStringLiteral("即时通讯：10203040"), QPoint(23, 104));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(16, 16, 120, 142);
    // A ratio of 1 uses the 120 x 142 file as it is and a ratio of 2 the 240 x 284 file; ratios in
    // between shrink the larger one.
    picture->setPixmap(sharpPixmap({picturepaths::about, picturepaths::about2x}, picture->size(),
                                   picture->devicePixelRatioF()));

    closeButton->setFocus();
}

void AboutWindow::showAbout(QWidget* owner) {
    if (!isVisible()) {
        if (!m_placed) {
            // centre the client area over the owner's client area
            QRect area;
            if (owner)
                area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
            else if (const QScreen* screen = QGuiApplication::primaryScreen())
                area = screen->availableGeometry();
            // Without an owner, a 1920 x 1040 available area at the origin has its centre at (959,
            // 519), giving a top-left corner of (768, 414).
            QRect placed(QPoint(0, 0), size());
            placed.moveCenter(area.center());
            setGeometry(placed);
            // From here on the stored position is used, even if the owner has moved since.
            m_placed = true;
        } else {
            move(m_lastPos);
        }
        show();
    }
    raise();
    activateWindow();
}

// QDialog's own handler is not called, so closing does not go through reject() and emits no
// rejected or finished signal.
void AboutWindow::closeEvent(QCloseEvent* event) {
    // The close box hides the window; it is never destroyed.
    event->accept();
    hide();
}

void AboutWindow::hideEvent(QHideEvent* event) {
    // pos() includes the frame, matching the move() in showAbout(); the client-area corner from
    // geometry() would shift the window at each showing.
    m_lastPos = pos();
    QDialog::hideEvent(event);
}

} // namespace about

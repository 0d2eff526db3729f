/*
 * Builds a fixed-size dialog at set pixel positions and reuses the one window for each showing.
 * The constructor sets font and palette before it creates the child widgets. The close button and
 * the close box both end in hide(), whose hide event stores the position that showAbout() uses the
 * next time it opens the window.
 */
#include "about/aboutform.h"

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

namespace {

QLabel* fixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    return label;
}

// A label that takes the size of its text, anchored at its top-left corner.
QLabel* autoLabel(QWidget* parent, const char* name, const QString& text, const QPoint& at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so just the title and close box named
// here are asked for.
TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("关于..."));
    setModal(false);
    setFixedSize(384, 211);

    // Tahoma where it exists; elsewhere a face of similar width that also has the Chinese.
    QFont face;
    face.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("DejaVu Sans")});
    face.setPixelSize(11);
    // Set before any label exists: autoLabel() measures its text at creation with the font
    // inherited from this window, and no layout would resize it later.
    setFont(face);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);

    // Created first, and the group box next, so that they lead the tab order in that order.
    BitBtn1 = new QPushButton(QStringLiteral("关  闭"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(152, 174, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &TAboutForm::BitBtn1Click);

    GB1 = new QGroupBox(QStringLiteral("Tavrel V " TAVREL_VERSION " ..."), this);
    GB1->setObjectName(QStringLiteral("GB1"));
    GB1->setGeometry(168, 24, 193, 129);

    // TAVREL_VERSION is joined to its neighbours by the preprocessor, so it has to be a string
    // literal.
    Label1 = fixedLabel(GB1, "Label1", QStringLiteral("版本： V " TAVREL_VERSION " Build 20051201"),
                        QRect(23, 26, 154, 13));
    Label2 = autoLabel(GB1, "Label2", QStringLiteral("© 2005-2026 Tavrel 开发组"), QPoint(23, 52));
    Label3 =
        autoLabel(GB1, "Label3", QStringLiteral("http://www.tavrel.example.org"), QPoint(23, 79));
    Label4 = autoLabel(GB1, "Label4", QStringLiteral("即时通讯：10203040"), QPoint(23, 104));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 120, 142);
    // At a screen ratio of 1.5 the label needs 180 x 213 pixels; the 120 x 142 file is too small,
    // so the 240 x 284 one is scaled down.
    Image1->setPixmap(sharpPixmap({picturepaths::about, picturepaths::about2x}, Image1->size(),
                                  Image1->devicePixelRatioF()));

    BitBtn1->setFocus();
}

void TAboutForm::showAbout(QWidget* owner) {
    if (!isVisible()) {
        if (!m_placed) {
            // centre the client area over the owner's client area
            QRect area;
            if (owner)
                area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
            else if (const QScreen* screen = QGuiApplication::primaryScreen())
                area = screen->availableGeometry();
            // An 800 x 600 owner at (100, 100) has its centre at (499, 399), which puts this 384 x
            // 211 window at (308, 294).
            QRect placed(QPoint(0, 0), size());
            placed.moveCenter(area.center());
            setGeometry(placed);
            m_placed = true;
        } else {
            // move() and pos() both count the window frame, so repeated hiding and showing does
            // not make the window drift.
            move(m_lastPos);
        }
        show();
    }
    // Also reached when the window is already visible, so a second request brings it forward
    // without moving it.
    raise();
    activateWindow();
}

void TAboutForm::BitBtn1Click() {
    hide();
}

void TAboutForm::closeEvent(QCloseEvent* event) {
    // The close box hides the window; it is never destroyed.
    event->accept();
    hide();
}

// Runs for the button, the close box and Escape alike, since all of them hide the dialog.
void TAboutForm::hideEvent(QHideEvent* event) {
    m_lastPos = pos();
    QDialog::hideEvent(event);
}

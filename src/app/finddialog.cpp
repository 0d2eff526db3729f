/*
 * Builds the find box and reports what the user chose, but does no searching: findNextClicked() is
 * the cue for a listener to read query(), searchesUp() and matchesCase(). The Close button goes
 * through reject(), which hides the box, so the widgets keep their contents. hideEvent() stores
 * the position, and the next showBox() has place() bring the box back there.
 */
#include "app/finddialog.h"

#include "app/uitexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace app {

FindDialog::FindDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(texts::findTitle());
    setModal(false);

    auto* label = new QLabel(texts::findWhat(), this);
    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("FindWhat"));
    m_query->setMinimumWidth(180);
    label->setBuddy(m_query);
    m_query->setAccessibleName(QStringLiteral("查找内容"));

    m_findNext = new QPushButton(texts::findNext(), this);
    m_findNext->setObjectName(QStringLiteral("FindNext"));
    m_findNext->setDefault(true);
    // The query starts empty. The textChanged handler below keeps the button in step from then on,
    // also when setQuery() fills the field.
    m_findNext->setEnabled(false);
    auto* close = new QPushButton(texts::findClose(), this);
    close->setObjectName(QStringLiteral("FindClose"));

    m_matchCase = new QCheckBox(texts::findMatchCase(), this);
    m_matchCase->setObjectName(QStringLiteral("FindMatchCase"));

    auto* direction = new QGroupBox(texts::findDirection(), this);
    direction->setObjectName(QStringLiteral("FindDirection"));
    m_up = new QRadioButton(texts::findUp(), direction);
    m_up->setObjectName(QStringLiteral("FindUp"));
    m_down = new QRadioButton(texts::findDown(), direction);
    m_down->setObjectName(QStringLiteral("FindDown"));
    // Radio buttons with the same parent exclude each other, so one is checked from the start and
    // searchesUp() need only ask m_up.
    m_down->setChecked(true);
    auto* directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(m_up);
    directionRow->addWidget(m_down);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_query, 0, 1, 1, 2);
    grid->addWidget(m_findNext, 0, 3);
    grid->addWidget(close, 1, 3);
    grid->addWidget(m_matchCase, 2, 0, 1, 2, Qt::AlignBottom);
    grid->addWidget(direction, 1, 2, 2, 1);
    grid->setColumnStretch(1, 1);
    // Holds the box at the layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Typing order: query, the two buttons, case, direction.
    setTabOrder(m_query, m_findNext);
    setTabOrder(m_findNext, close);
    setTabOrder(close, m_matchCase);
    setTabOrder(m_matchCase, m_up);
    setTabOrder(m_up, m_down);

    connect(m_query, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_findNext->setEnabled(!text.isEmpty()); });
    connect(m_findNext, &QPushButton::clicked, this, &FindDialog::findNextClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindDialog::query() const {
    return m_query->text();
}

void FindDialog::setQuery(const QString& query) {
    m_query->setText(query);
}

bool FindDialog::searchesUp() const {
    return m_up->isChecked();
}

bool FindDialog::matchesCase() const {
    return m_matchCase->isChecked();
}

void FindDialog::showBox() {
    // A box already on screen stays where the user has moved it.
    if (!isVisible())
        place();
    show();
    raise();
    activateWindow();
    m_query->setFocus(Qt::ShortcutFocusReason);
    m_query->selectAll();
}

void FindDialog::place() {
    // Settles the size first, since the fit and centring below depend on it.
    adjustSize();
    if (m_placed) {
        move(m_lastPos);
        return;
    }
    // Set even when there is no owner to stand beside; the next opening then uses the position
    // saved on hiding.
    m_placed = true;
    // Beside the owner, clear of the list being searched; over its top when the screen has
    // no room to its right.
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect frame = owner->frameGeometry();
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QPoint at(frame.right() + 8, frame.top());
    // An owner at x 100, 600 wide, has right() 699, so the box starts at 707. If it is 300 wide it
    // would reach 1007: on a screen whose right() is 999 it is centred over the owner instead, at
    // 100 + (600 - 300) / 2 = 250.
    if (room.isValid() && at.x() + frameSize().width() > room.right())
        at = QPoint(frame.left() + (frame.width() - frameSize().width()) / 2, frame.top() + 40);
    move(at);
}

void FindDialog::hideEvent(QHideEvent* event) {
    m_lastPos = pos();
    QDialog::hideEvent(event);
}

} // namespace app

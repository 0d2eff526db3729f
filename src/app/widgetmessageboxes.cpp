#include "app/widgetmessageboxes.h"

#include "app/apptitle.h"
#include "app/screencentredmessagebox.h"
#include "app/uitexts.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace app {

namespace {

template <typename Box = QMessageBox>
int show(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text,
         QMessageBox::StandardButtons buttons, bool chineseAnswers = false) {
    // A lone carriage return separates lines in the program's texts; the label breaks
    // lines only at line feeds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Box box(icon, caption, shown, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    // Enter answers OK, or Yes where the box asks a question.
    box.setDefaultButton(buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes);
    if (chineseAnswers) {
        box.button(QMessageBox::Yes)->setText(texts::answerYes());
        box.button(QMessageBox::No)->setText(texts::answerNo());
    }
    return box.exec();
}

} // namespace

void WidgetMessageBoxes::plain(const QString& text) {
    show(m_owner, QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
}

void WidgetMessageBoxes::error(const QString& text) {
    show(m_owner, QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok);
}

bool WidgetMessageBoxes::warning(const QString& text) {
    // Closing the box counts as Cancel.
    return show(m_owner, QMessageBox::Warning, QStringLiteral("Warning"), text,
                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void WidgetMessageBoxes::confirm(const QString& text) {
    // The note stands in the middle of the screen, wherever the window is.
    show<ScreenCentredMessageBox>(m_owner, QMessageBox::Question, QStringLiteral("Confirm"), text,
                                  QMessageBox::Ok);
}

bool WidgetMessageBoxes::question(const QString& text) {
    // Closing the box counts as No.
    return show(m_owner, QMessageBox::Question, applicationTitle(), text,
                QMessageBox::Yes | QMessageBox::No, true) == QMessageBox::Yes;
}

} // namespace app

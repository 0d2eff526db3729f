#include "widgetmessageboxes.h"

#include "apptitle.h"
#include "screencentredmessagebox.h"

#include <QMessageBox>

namespace {

template <typename Box = QMessageBox>
int show(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text,
         QMessageBox::StandardButtons buttons) {
    // A lone carriage return separates lines in the program's texts; the label breaks
    // lines only at line feeds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Box box(icon, caption, shown, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    // Enter answers OK, in every kind.
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec();
}

} // namespace

void WidgetMessageBoxes::plain(const QString& text) {
    show(owner_, QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
}

void WidgetMessageBoxes::error(const QString& text) {
    show(owner_, QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok);
}

bool WidgetMessageBoxes::warning(const QString& text) {
    // Closing the box counts as Cancel.
    return show(owner_, QMessageBox::Warning, QStringLiteral("Warning"), text,
                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void WidgetMessageBoxes::confirm(const QString& text) {
    // The note stands in the middle of the screen, wherever the window is.
    show<ScreenCentredMessageBox>(owner_, QMessageBox::Question, QStringLiteral("Confirm"), text,
                                  QMessageBox::Ok);
}

/*
 * Passes events on to QApplication and turns an exception from a handler into a text in escaped,
 * which a test reads afterwards.
 */
#include "checkingapplication.h"

#include <exception>

CheckingApplication::CheckingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CheckingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        escaped << QStringLiteral("%1, event %2: %3")
                       .arg(receiver ? receiver->objectName() : QString())
                       .arg(int(event->type()))
                       .arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        escaped << QStringLiteral("%1, event %2: an exception of unknown type")
                       .arg(receiver ? receiver->objectName() : QString())
                       .arg(int(event->type()));
    }
    // An event whose handler threw counts as handled, so the event loop goes on with the next one.
    return true;
}

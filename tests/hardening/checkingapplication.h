#pragma once

#include <QApplication>
#include <QStringList>

// An application that catches whatever escapes an event handler and records it, so that a test
// can fail on it instead of the process ending.
class CheckingApplication : public QApplication {
    Q_OBJECT
public:
    CheckingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // One entry per escaped exception: the receiver, the event type and what was thrown.
    QStringList escaped;
};

#pragma once

#include <QString>
#include <QStringList>

namespace launcher {

// Starts a program without waiting for it and without keeping a handle to it. The program is
// an executable path and the arguments a list: nothing passes through a shell. Tests replace
// the real starter with one that records the calls.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // True when the program was started.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingDirectory) = 0;
};

} // namespace launcher

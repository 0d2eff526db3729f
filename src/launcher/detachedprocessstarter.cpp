/*
 * Hands the start to Qt's static call, so the started program lives on after this one exits.
 */
#include "launcher/detachedprocessstarter.h"

#include <QProcess>

namespace launcher {

bool DetachedProcessStarter::startDetached(const QString& program, const QStringList& arguments,
                                           const QString& workingDirectory) {
    return QProcess::startDetached(program, arguments, workingDirectory);
}

} // namespace launcher

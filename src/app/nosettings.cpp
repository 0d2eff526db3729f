#include "app/nosettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace app {

void keepNoSettings() {
    // A file dialog would otherwise make the platform theme's own dialog on construction, before
    // it can be told not to, and the GTK one keeps its state in dconf and ~/.config/gtk-3.0.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Below the program's own file no folder can be made, not even by root: reads find no
    // file, writes fail quietly. On Windows the native format is the registry, which this
    // does not reach.
    const QString nowhere = QCoreApplication::applicationFilePath();
    if (nowhere.isEmpty())
        return;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}

} // namespace app

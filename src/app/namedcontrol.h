#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace app {

// The control of `window` named `name`, of type T. The names are the program's own, so a name
// without its control is a fault of the program: it stops at once, in every build.
template <class T = QWidget> T* namedControl(const QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("the window has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

} // namespace app

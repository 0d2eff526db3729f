/*
 * Turns a list of program names into one executable path. The name lists depend on the platform,
 * and findFirst walks the one it is given in order, looking either in the system PATH or in the
 * injected folders.
 */
#include "launcher/programfinder.h"

#include <QStandardPaths>
#include <utility>

namespace launcher {

ProgramFinder::ProgramFinder(QStringList searchPaths)
    : m_searchPaths(std::move(searchPaths)), m_systemPath(false) {}

QStringList ProgramFinder::textEditorNames() {
#ifdef Q_OS_WIN
    return {QStringLiteral("notepad")};
#else
    return {QStringLiteral("gnome-text-editor"),
            QStringLiteral("gedit"),
            QStringLiteral("kate"),
            QStringLiteral("kwrite"),
            QStringLiteral("mousepad"),
            QStringLiteral("pluma"),
            QStringLiteral("xed"),
            QStringLiteral("featherpad")};
#endif
}

QStringList ProgramFinder::calculatorNames() {
#ifdef Q_OS_WIN
    return {QStringLiteral("calc")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
#endif
}

// Empty on Windows, so findFileOpener gives an empty string there and ToolLauncher::openTextFile
// has nothing to fall back on.
QStringList ProgramFinder::fileOpenerNames() {
#ifdef Q_OS_WIN
    return {};
#else
    return {QStringLiteral("xdg-open")};
#endif
}

QString ProgramFinder::findFirst(const QStringList& names) const {
    // findExecutable treats an empty folder list as "the system PATH", so an injected empty
    // list must find nothing rather than fall back to it.
    if (!m_systemPath && m_searchPaths.isEmpty())
        return {};
    for (const QString& name : names) {
        // The order of names outranks the order of folders: with kate in the first folder and
        // gedit in the second, gedit is returned.
        const QString found =
            QStandardPaths::findExecutable(name, m_systemPath ? QStringList() : m_searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace launcher

#pragma once

#include <QString>
#include <QStringList>

namespace launcher {

// Finds the desktop's text editor and calculator on the search path. Each tool has a fixed
// list of well-known program names, most preferred first; the first one present wins.
class ProgramFinder {
public:
    // Searches the system PATH.
    ProgramFinder() = default;
    // Searches only these folders (used by tests with folders of fake programs).
    explicit ProgramFinder(QStringList searchPaths);

    static QStringList textEditorNames();
    static QStringList calculatorNames();
    // The desktop's opener, which opens a file in the program the desktop chose for its type.
    static QStringList fileOpenerNames();

    // Absolute path of the first name found as an executable, or an empty string.
    QString findFirst(const QStringList& names) const;
    QString findTextEditor() const { return findFirst(textEditorNames()); }
    QString findCalculator() const { return findFirst(calculatorNames()); }
    QString findFileOpener() const { return findFirst(fileOpenerNames()); }

private:
    QStringList m_searchPaths;
    bool m_systemPath = true;
};

} // namespace launcher

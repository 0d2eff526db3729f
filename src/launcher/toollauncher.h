#pragma once

#include "launcher/processstarter.h"
#include "launcher/programfinder.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace launcher {

// Starts the desktop's text editor or calculator, found by a ProgramFinder and started by a
// ProcessStarter. Every call starts another instance; nothing is waited for. A tool that is
// not found or does not start is silently ignored: the result is only for tests.
class ToolLauncher {
public:
    // The system PATH and the real detached start.
    ToolLauncher();
    ToolLauncher(ProgramFinder finder, std::unique_ptr<ProcessStarter> starter);

    void setProgramFinder(ProgramFinder finder);
    void setProcessStarter(std::unique_ptr<ProcessStarter> starter);

    // The editor with the given arguments (none: an empty document), started in the current
    // folder so that a relative file name means a file there.
    bool startTextEditor(const QStringList& arguments = {});
    bool startCalculator();
    // Opens a text file (a name relative to the current folder, or a path) in the editor; on a
    // desktop with none of the known editors, in the program the desktop's opener chooses for
    // it. A file that does not exist goes to the editor only, which can start it anew.
    bool openTextFile(const QString& file);

private:
    bool start(const QString& program, const QStringList& arguments);

    ProgramFinder m_finder;
    std::unique_ptr<ProcessStarter> m_starter;
};

} // namespace launcher

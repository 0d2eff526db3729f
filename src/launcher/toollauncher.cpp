/*
 * Looks a program up afresh on each call and hands its path to the starter. Both the editor and
 * the calculator go through start(), where an empty path, the finder's sign for nothing found,
 * ends the call with false.
 */
#include "launcher/toollauncher.h"

#include "launcher/detachedprocessstarter.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace launcher {

ToolLauncher::ToolLauncher() : m_starter(std::make_unique<DetachedProcessStarter>()) {}

ToolLauncher::ToolLauncher(ProgramFinder finder, std::unique_ptr<ProcessStarter> starter)
    : m_finder(std::move(finder)), m_starter(std::move(starter)) {}

void ToolLauncher::setProgramFinder(ProgramFinder finder) {
    m_finder = std::move(finder);
}

void ToolLauncher::setProcessStarter(std::unique_ptr<ProcessStarter> starter) {
    m_starter = std::move(starter);
}

bool ToolLauncher::startTextEditor(const QStringList& arguments) {
    return start(m_finder.findTextEditor(), arguments);
}

bool ToolLauncher::startCalculator() {
    return start(m_finder.findCalculator(), {});
}

bool ToolLauncher::openTextFile(const QString& file) {
    const QString editor = m_finder.findTextEditor();
    // The editor can take a relative name because start() sets its working folder to the current
    // one.
    if (!editor.isEmpty())
        return start(editor, {file});
    // The opener gets an absolute path, and only for a regular file that exists.
    const QFileInfo found(QDir::current(), file);
    if (!found.isFile())
        return false;
    return start(m_finder.findFileOpener(), {found.absoluteFilePath()});
}

bool ToolLauncher::start(const QString& program, const QStringList& arguments) {
    if (program.isEmpty() || !m_starter)
        return false;
    return m_starter->startDetached(program, arguments, QDir::currentPath());
}

} // namespace launcher

#pragma once

#include "app/mainwindow.h"
#include "app/messageboxes.h"
#include "filebytes.h"
#include "scriptedsavedialog.h"

#include "launcher/processstarter.h"
#include "launcher/toollauncher.h"

#include "about/aboutwindow.h"

#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QScrollBar;
namespace resultlist {
class ResultView;
}

// Answers the window's boxes from a script and records what they showed.
class ScriptedBoxes : public app::MessageBoxes {
public:
    struct Shown {
        classplan::BoxKind kind;
        QString text;
    };

    ScriptedBoxes();
    ~ScriptedBoxes() override;

    void plain(const QString& text) override;
    void error(const QString& text) override;
    bool warning(const QString& text) override;
    void confirm(const QString& text) override;
    bool question(const QString& text) override;

    // From now on each box also opens for real, modal over `owner` as the program's boxes open,
    // and is closed as soon as it is open; the scripted answer stands. What a box's coming and
    // going does to the windows' activation and focus is then the real one.
    void openRealBoxesOver(QWidget* owner);

    std::vector<Shown> shown;
    // Answers to warning boxes, front first; OK when none is left.
    std::deque<bool> warningAnswers;
    // Answers to questions, front first; Yes when none is left.
    std::deque<bool> questionAnswers;

private:
    // Records the box; returns the real boxes to show it on, if any.
    app::MessageBoxes* record(classplan::BoxKind kind, const QString& text);

    std::unique_ptr<app::MessageBoxes> m_realBoxes;
};

// Records the programs the window starts instead of starting them.
class RecordingStarter : public launcher::ProcessStarter {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };
    explicit RecordingStarter(std::vector<Start>* log) : m_log(log) {}
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory) override {
        m_log->push_back({program, arguments, workingDirectory});
        return true;
    }

private:
    std::vector<Start>* m_log;
};

// A main window shown and active, with scripted boxes, save dialog and launcher, and
// shortcuts to its controls by name.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    app::MainWindow& window() { return *m_window; }
    about::AboutWindow& aboutWindow() { return *m_aboutWindow; }

    QLineEdit* edit(const char* name) const;
    QString text(const char* name) const { return edit(name)->text(); }
    QScrollBar* scrollBar() const;
    resultlist::ResultView* result() const;
    QAbstractButton* button(const char* name) const;
    QWidget* focused() const;
    QString focusedName() const;

    // Types into the octet fields and the count, the way a user does: focus by Tab from the
    // field before, then the keys.
    void enterRequest(const QString& ip1, const QString& ip2, const QString& ip3,
                      const QString& count);
    void compute();
    // A request entered and computed.
    void request(const QString& ip1, const QString& ip2, const QString& ip3, const QString& count);
    // Ticks or clears 保存结果 and 结果可修改 with the mouse, as a user does.
    void setKeepResults(bool keep);
    void setListEditable(bool editable);

    // Compares fields with "Name=text" entries, one field each.
    void checkFields(const QStringList& expected) const;

    ScriptedBoxes boxes;
    ScriptedSaveDialog saveDialog;
    // The planner window's, once it is opened.
    ScriptedSaveDialog plannerSaveDialog;
    std::vector<RecordingStarter::Start> started;
    QTemporaryDir toolsFolder;
    QString editorPath;
    QString calculatorPath;

private:
    void tick(const char* name, bool ticked);

    std::unique_ptr<launcher::ToolLauncher> m_tools;
    std::unique_ptr<about::AboutWindow> m_aboutWindow;
    std::unique_ptr<app::MainWindow> m_window;
};

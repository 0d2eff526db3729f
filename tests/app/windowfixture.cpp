#include "windowfixture.h"

#include "app/octetedit.h"
#include "app/widgetmessageboxes.h"

#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

ScriptedBoxes::ScriptedBoxes() = default;
ScriptedBoxes::~ScriptedBoxes() = default;

void ScriptedBoxes::openRealBoxesOver(QWidget* owner) {
    m_realBoxes = std::make_unique<app::WidgetMessageBoxes>(owner);
}

// The closing timer is set before the caller opens the real box, because that call blocks until
// the box is gone. The timer fires inside the box's own event loop. Without real boxes the result
// is null and the caller shows nothing.
app::MessageBoxes* ScriptedBoxes::record(classplan::BoxKind kind, const QString& text) {
    shown.push_back({kind, text});
    if (m_realBoxes) {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
    }
    return m_realBoxes.get();
}

void ScriptedBoxes::plain(const QString& text) {
    if (app::MessageBoxes* real = record(classplan::BoxKind::Plain, text))
        real->plain(text);
}

void ScriptedBoxes::error(const QString& text) {
    if (app::MessageBoxes* real = record(classplan::BoxKind::Error, text))
        real->error(text);
}

void ScriptedBoxes::confirm(const QString& text) {
    if (app::MessageBoxes* real = record(classplan::BoxKind::Confirm, text))
        real->confirm(text);
}

bool ScriptedBoxes::warning(const QString& text) {
    if (app::MessageBoxes* real = record(classplan::BoxKind::Warning, text))
        real->warning(text);
    // The real box's own result is ignored, as closing it says nothing about the script. With
    // answers {false, true}, three warnings return false, true and then true by default.
    if (warningAnswers.empty())
        return true;
    const bool answer = warningAnswers.front();
    warningAnswers.pop_front();
    return answer;
}

bool ScriptedBoxes::question(const QString& text) {
    if (app::MessageBoxes* real = record(classplan::BoxKind::Question, text))
        real->question(text);
    // Questions have their own queue, so a warning in between does not use up an answer meant for
    // a question.
    if (questionAnswers.empty())
        return true;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

namespace {

QString makeFakeProgram(const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    file.write("#!/bin/sh\n");
    file.close();
    // The owner's execute permission lets the file pass for a program. Its content does not
    // matter, since RecordingStarter only logs the start.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

WindowFixture::WindowFixture() {
    editorPath =
        makeFakeProgram(toolsFolder.path(), launcher::ProgramFinder::textEditorNames().first());
    calculatorPath =
        makeFakeProgram(toolsFolder.path(), launcher::ProgramFinder::calculatorNames().first());
    // The starter keeps a pointer to `started`, which is declared before m_tools and therefore
    // outlives it.
    m_tools =
        std::make_unique<launcher::ToolLauncher>(launcher::ProgramFinder({toolsFolder.path()}),
                                                 std::make_unique<RecordingStarter>(&started));
    m_aboutWindow = std::make_unique<about::AboutWindow>();
    m_window = std::make_unique<app::MainWindow>(boxes, saveDialog, *m_tools);
    m_window->setAboutWindow(m_aboutWindow.get());
    m_window->setPlannerSaveDialog(&plannerSaveDialog);
    m_window->show();
    m_window->activateWindow();
    // A window that stays inactive only causes a warning, so tests that do not need the focus can
    // still run.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the main window did not become active");
}

WindowFixture::~WindowFixture() {
    // The main window goes first because it was given a plain pointer to the About window.
    m_window.reset();
    m_aboutWindow.reset();
}

QLineEdit* WindowFixture::edit(const char* name) const {
    auto* found = m_window->findChild<QLineEdit*>(QLatin1String(name));
    // A wrong name ends the run, so callers use the result unchecked. scrollBar() and result()
    // return null instead.
    if (!found)
        qFatal("no field %s", name);
    return found;
}

QScrollBar* WindowFixture::scrollBar() const {
    return m_window->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
}

resultlist::ResultView* WindowFixture::result() const {
    return m_window->findChild<resultlist::ResultView*>(QStringLiteral("Result"));
}

QAbstractButton* WindowFixture::button(const char* name) const {
    auto* found = m_window->findChild<QAbstractButton*>(QLatin1String(name));
    if (!found)
        qFatal("no button %s", name);
    return found;
}

QWidget* WindowFixture::focused() const {
    return QApplication::focusWidget();
}

QString WindowFixture::focusedName() const {
    return focused() ? focused()->objectName() : QString();
}

void WindowFixture::enterRequest(const QString& ip1, const QString& ip2, const QString& ip3,
                                 const QString& count) {
    const std::pair<const char*, QString> entries[] = {
        {"Ip1No", ip1}, {"Ip2No", ip2}, {"Ip3No", ip3}, {"WillSubNo", count}};
    for (const auto& [name, keys] : entries) {
        QLineEdit* field = edit(name);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        // Typing no keys would leave the selected old text in place, so an empty entry deletes it
        // instead.
        if (keys.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, keys);
    }
}

void WindowFixture::compute() {
    QTest::mouseClick(button("Comput"), Qt::LeftButton);
}

void WindowFixture::request(const QString& ip1, const QString& ip2, const QString& ip3,
                            const QString& count) {
    enterRequest(ip1, ip2, ip3, count);
    compute();
}

void WindowFixture::tick(const char* name, bool ticked) {
    auto* box = m_window->findChild<QCheckBox*>(QLatin1String(name));
    if (!box)
        qFatal("no check box %s", name);
    // A click toggles the box, so it is sent only when the state differs. The point lies near the
    // left edge, at half the height.
    if (box->isChecked() != ticked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

void WindowFixture::setKeepResults(bool keep) {
    tick("SavePreResult", keep);
}

void WindowFixture::setListEditable(bool editable) {
    tick("CanModify", editable);
}

void WindowFixture::checkFields(const QStringList& expected) const {
    for (const QString& entry : expected) {
        // Splits at the first equals sign: "Ip1No=010" gives the name Ip1No and the text 010.
        // Later equals signs stay in the text, and "Ip1No=" expects an empty field.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        // A failed comparison leaves this helper, not the calling test, which goes on with its
        // next statement.
        QCOMPARE(text(name.toLatin1().constData()), entry.section(QLatin1Char('='), 1));
    }
}

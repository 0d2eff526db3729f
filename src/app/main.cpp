#include "app/apptitle.h"
#include "app/mainwindow.h"
#include "app/nosettings.h"
#include "app/programicon.h"
#include "app/qttranslations.h"
#include "app/uitexts.h"
#include "app/widgetmessageboxes.h"
#include "app/windowfonts.h"

#include "about/aboutwindow.h"
#include "launcher/toollauncher.h"
#include "planner/csvsavedialog.h"
#include "planner/plannerwindow.h"
#include "resultlist/filesavedialog.h"

#include <QApplication>
#include <QLocale>

namespace {

// `tavrel --planner [FILE]`, or `tavrel FILE` (a file manager opening a plan file): the planner
// window by itself, with the plan file opened when one is named; closing it ends the program.
int runPlanner(QApplication& application, const QString& planFile) {
    planner::CsvSaveDialog saveDialog;
    planner::PlannerWindow window(saveDialog);
    window.show();
    // A file refused is named in the window's message line, the window empty.
    if (!planFile.isEmpty())
        window.openPlanFile(planFile);
    return application.exec();
}

// The plan file the command line names: its one argument that is no option.
QString planFileArgument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return arguments[i];
    }
    return QString();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::keepNoSettings();
    // The application name, not a display name: Qt would append a display name to every
    // window caption.
    QApplication::setApplicationName(app::applicationTitle());
    QApplication::setWindowIcon(app::programIcon());
    // Message boxes and the save dialog read Chinese in the same faces as the window.
    QApplication::setFont(app::windowfonts::standard(12));
    // What Qt itself shows (the save dialog, edit menus, standard buttons) in the desktop's
    // language.
    app::installQtTranslations(QLocale::system());

    const QStringList arguments = QApplication::arguments();
    const QString planFile = planFileArgument(arguments);
    if (arguments.contains(QStringLiteral("--planner")) || !planFile.isEmpty())
        return runPlanner(application, planFile);

    app::WidgetMessageBoxes boxes;
    resultlist::FileSaveDialog saveDialog(app::texts::saveFilter());
    planner::CsvSaveDialog plannerSaveDialog;
    launcher::ToolLauncher tools;
    app::MainWindow window(boxes, saveDialog, tools);
    boxes.setOwner(&window);
    window.setPlannerSaveDialog(&plannerSaveDialog);
    about::AboutWindow aboutWindow;
    window.setAboutWindow(&aboutWindow);

    window.centreOnDesktop();
    window.show();
    return application.exec();
}

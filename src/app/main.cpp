#include "apptitle.h"
#include "filesavedialog.h"
#include "nosettings.h"
#include "qttranslations.h"
#include "tmain.h"
#include "widgetmessageboxes.h"
#include "windowfonts.h"

#include "about/aboutform.h"
#include "launcher/toollauncher.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    keepNoSettings();
    // The application name, not a display name: Qt would append a display name to every
    // window caption.
    QApplication::setApplicationName(applicationTitle());
    // Message boxes and the save dialog read Chinese in the same faces as the window.
    QApplication::setFont(windowfonts::standard(12));
    // What Qt itself shows (the save dialog, edit menus, standard buttons) in the desktop's
    // language.
    installQtTranslations(QLocale::system());

    WidgetMessageBoxes boxes;
    FileSaveDialog saveDialog;
    launcher::ToolLauncher tools;
    TMain Main(boxes, saveDialog, tools);
    boxes.setOwner(&Main);
    TAboutForm AboutForm;
    Main.setAboutForm(&AboutForm);

    Main.centreOnDesktop();
    Main.show();
    return app.exec();
}

#pragma once

class QLocale;

namespace app {

// Loads Qt's own translations (qtbase) for a locale from Qt's translations folder and installs
// them in the application: the texts Qt itself supplies, such as the save dialog, the edit
// fields' context menus and the standard buttons of message boxes, then read in the desktop's
// language. The program's own texts are not looked up and stay as they are. Returns false when
// Qt has no translation for the locale (or the locale is English).
bool installQtTranslations(const QLocale& locale);

} // namespace app

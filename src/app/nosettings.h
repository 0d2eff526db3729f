#pragma once

namespace app {

// The program keeps no state between runs. Qt's own widgets do keep some (the file dialog its
// history, last folder and column widths, under the organisation "QtProject"): this sends
// their settings where no file can ever be, so that they read nothing and store nothing, and
// keeps the platform theme's own dialogs (which keep theirs elsewhere) from being made at all.
// Call once, after the application object exists and before any window is made.
void keepNoSettings();

} // namespace app

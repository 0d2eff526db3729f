/*
 * Asks for a path, remembers it and saves the text there, handing back the path with the outcome
 * of the save.
 */
#include "resultlist/chosensave.h"

#include "resultlist/busycursor.h"
#include "resultlist/savedialog.h"
#include "resultlist/savedtext.h"

#include <QDir>
#include <QFileInfo>

namespace resultlist {

QString ChosenSave::shownPath() const {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::optional<ChosenSave> chooseAndSave(QWidget* parent, SaveDialog& dialog, QString& lastPath,
                                        const SavedText& text) {
    const std::optional<QString> chosen = dialog.choose(parent, lastPath);
    if (!chosen)
        return std::nullopt;
    // Set before the save, so even a failed one leaves this path to be offered next.
    lastPath = *chosen;
    // Created once the dialog has closed; it lasts until the save returns.
    const BusyCursor busy(BusyCursor::saving(text.textSizeEstimate()));
    return ChosenSave{*chosen, saveDocument(text, *chosen)};
}

} // namespace resultlist

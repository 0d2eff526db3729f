/*
 * Runs a modal save dialog set up from the stored filter and settings and returns the one chosen
 * path, or nothing when the user cancels or no file comes back.
 */
#include "resultlist/filesavedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace resultlist {

std::optional<QString> FileSaveDialog::choose(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(m_nameFilter);
    dialog.setDefaultSuffix(m_settings.defaultSuffix);
    // Qt's own dialog keeps these settings on every platform.
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    if (!m_settings.confirmOverwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    dialog.setSizeGripEnabled(true);
    const QFileInfo offered(proposed);
    // An absolute proposal is split, so "/tmp/a.txt" opens /tmp with a.txt filled in; a relative
    // one opens the working directory and is offered as it stands.
    dialog.setDirectory(offered.isAbsolute() ? offered.absolutePath() : QStringLiteral("./"));
    dialog.selectFile(offered.isAbsolute() ? offered.fileName() : proposed);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

} // namespace resultlist

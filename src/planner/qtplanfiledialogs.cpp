/*
 * Asks the user for plan files, and for decisions about them, in modal dialogs that live only as
 * long as the call. The two file choosers set a mode and a starting place, then share one helper
 * that runs the dialog and reads its answer. A dialog closed without an answer comes back as no
 * path, as Cancel or as false, so a caller goes on only after an explicit choice.
 */
#include "planner/qtplanfiledialogs.h"

#include "planner/plannertexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace planner {

namespace {

// Qt's own dialog on every platform, so that it keeps these settings.
std::optional<QString> chooseFile(QFileDialog& dialog) {
    // With the dialog's own overwrite question off, the path of an existing file is returned
    // without a prompt; askToReplace holds that question.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

std::optional<QString> QtPlanFileDialogs::chooseOpen(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, texts::openPlanFileCaption(), folder, texts::planFileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog accepts only one file, and only one that exists when it is chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chooseFile(dialog);
}

std::optional<QString> QtPlanFileDialogs::chooseSave(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, texts::savePlanFileCaption());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name that does not exist yet must be accepted here, which ExistingFile would refuse.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(texts::planFileFilter());
    const QFileInfo offered(proposed);
    // An absolute proposal such as /data/a.txt opens /data with a.txt filled in; any other is
    // offered as it stands, from the working directory.
    dialog.setDirectory(offered.isAbsolute() ? offered.absolutePath() : QStringLiteral("./"));
    dialog.selectFile(offered.isAbsolute() ? offered.fileName() : proposed);
    return chooseFile(dialog);
}

UnsavedAnswer QtPlanFileDialogs::askToSave(QWidget* parent, const QString& name) {
    QMessageBox box(QMessageBox::Question, texts::windowTitle(), texts::unsavedQuestion().arg(name),
                    QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(texts::saveAnswer(), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(texts::discardAnswer(), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(texts::cancelAnswer(), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape, or closing the box, counts as a click on this button, so the answer is then Cancel.
    box.setEscapeButton(cancel);
    box.exec();
    // The buttons are the box's own additions, so the answer is found by comparing pointers, not
    // from what exec() returns.
    if (box.clickedButton() == save)
        return UnsavedAnswer::Save;
    return box.clickedButton() == discard ? UnsavedAnswer::Discard : UnsavedAnswer::Cancel;
}

bool QtPlanFileDialogs::askToReplace(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Warning, texts::windowTitle(), texts::replaceQuestion().arg(path),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(texts::replaceAnswer(), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(texts::cancelAnswer(), QMessageBox::RejectRole);
    // Replacing loses a file: the safe answer is the one Enter gives.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == replace;
}

} // namespace planner

/*
 * Moves one plan between the holder's document and a file, while the session itself keeps only the
 * path. New and Open first pass mayDiscard, which may run a whole save of its own. openFile reads,
 * parses and swaps in the plan; both kinds of save end in saveTo, which writes through writeFile.
 * Each step sets the path only once it has succeeded, and announces the title after that, so
 * whoever reads windowTitle on the signal sees the new state.
 */
#include "planner/planfilesession.h"

#include "planner/bytesize.h"
#include "planner/plandocumentholder.h"
#include "planner/planfiletext.h"
#include "planner/plannertexts.h"
#include "planner/saveoutcometext.h"

#include "planning/planfilereader.h"
#include "planning/planfiletexts.h"
#include "resultlist/chosensave.h"
#include "resultlist/resultfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace planner {

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// `path` with `extension` added when its name has none ("plan" and "plan." alike).
QString withExtension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    // The suffix is taken from the file name alone, so a dot in a folder's name does not count. A
    // name such as "plan.v2" already has a suffix and stays as typed.
    if (!info.suffix().isEmpty())
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + extension : path + QLatin1Char('.') + extension;
}

} // namespace

PlanFileSession::PlanFileSession(PlanDocumentHolder& holder, PlanFileDialogs& dialogs,
                                 QWidget* window)
    : m_holder(holder), m_dialogs(&dialogs), m_window(window) {}

bool PlanFileSession::isModified() const {
    const planning::PlanDocument* document = m_holder.document();
    // A plan never saved is work that closing would lose, edited or not.
    return document != nullptr && (document->isModified() || m_path.isEmpty());
}

QString PlanFileSession::windowTitle() const {
    if (m_path.isEmpty() && m_holder.document() == nullptr)
        return texts::windowTitle();
    // The two-argument arg fills both places in one pass, so a file name that contains "%1" or
    // "%2" is not itself filled in.
    return texts::planFileTitle().arg(shownName(), texts::windowTitle());
}

QString PlanFileSession::shownName() const {
    return m_path.isEmpty() ? texts::untitledPlan() : QFileInfo(m_path).fileName();
}

bool PlanFileSession::mayDiscard() {
    if (!isModified())
        return true;
    switch (m_dialogs->askToSave(m_window, shownName())) {
    case UnsavedAnswer::Save:
        // The save's own result decides: a failed save or a cancelled Save As returns false, and
        // the plan stays.
        return save();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

bool PlanFileSession::newPlan() {
    if (!mayDiscard())
        return false;
    m_holder.clearDocument();
    m_path.clear();
    emit titleChanged();
    return true;
}

bool PlanFileSession::open() {
    if (!mayDiscard())
        return false;
    // Read after mayDiscard, because a Save As made there sets m_path and with it the folder
    // offered here.
    const QString folder = m_path.isEmpty() ? QStringLiteral("./") : QFileInfo(m_path).path();
    const std::optional<QString> chosen = m_dialogs->chooseOpen(m_window, folder);
    return chosen && openFile(*chosen);
}

bool PlanFileSession::openFile(const QString& path) {
    const QString shown = shownPath(path);
    const auto cannotOpen = [&](const QString& reason) {
        emit message(texts::cannotOpenPlanFile().arg(shown, reason), true);
        return false;
    };
    if (QFileInfo(path).isDir())
        return cannotOpen(QStringLiteral("Is a directory"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(file.errorString());
    // One byte past the limit tells a file that is too large, whatever its kind.
    const QByteArray bytes = file.read(planning::MaxPlanFileBytes + 1);
    // read returns the bytes it got even when it fails partway, so the error is checked before a
    // cut-off file could be parsed as a plan.
    if (file.error() != QFileDevice::NoError)
        return cannotOpen(file.errorString());
    // A refusal built by hand lets the size limit share the message path of the reader's refusals.
    // A file of exactly MaxPlanFileBytes is still parsed; one byte more and the reader is not
    // called.
    planning::PlanFileRefusal tooLarge;
    tooLarge.problem = planning::PlanFileProblem::FileTooLarge;
    ip::Outcome<planning::AddressPlan, planning::PlanFileRefusal> plan =
        bytes.size() > planning::MaxPlanFileBytes
            ? ip::Outcome<planning::AddressPlan, planning::PlanFileRefusal>(tooLarge)
            : planning::readPlanFile(bytes);
    if (plan.isRefused()) {
        const ip::Wording place = planning::texts::filePlace(plan.refusal().place);
        const ip::Wording reason = planning::texts::planFileRefusal(plan.refusal());
        emit message(texts::planFileRefused().arg(shown, place.sentence, reason.sentence), true);
        return false;
    }
    // The first change to the session's state: every failure above has returned with the old plan
    // and path in place.
    m_holder.openDocument(planning::PlanDocument(std::move(plan.value())));
    m_path = path;
    emit titleChanged();
    emit message(texts::planFileOpened().arg(shown), false);
    return true;
}

bool PlanFileSession::save() {
    if (m_path.isEmpty())
        return saveAs();
    return saveTo(m_path);
}

bool PlanFileSession::saveAs() {
    if (m_holder.document() == nullptr) {
        emit message(texts::nothingToSave(), true);
        return false;
    }
    const std::optional<QString> chosen =
        chooseTarget(m_path.isEmpty() ? texts::defaultPlanFileName() : m_path);
    return chosen && saveTo(*chosen);
}

bool PlanFileSession::saveTo(const QString& path) {
    planning::PlanDocument* document = m_holder.document();
    // save comes here directly when there is a path, without the check saveAs makes, so a missing
    // document must be caught here too.
    if (document == nullptr) {
        emit message(texts::nothingToSave(), true);
        return false;
    }
    if (!writeFile(path, PlanFileText(document->plan())))
        return false;
    // Only after a successful write; marking earlier would let mayDiscard drop edits that never
    // reached the disk.
    document->markSaved();
    m_path = path;
    emit titleChanged();
    return true;
}

std::optional<QString> PlanFileSession::chooseTarget(const QString& proposed) {
    const std::optional<QString> chosen = m_dialogs->chooseSave(m_window, proposed);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // Added before the check for an existing file, so that the question is about the file really
    // written: "plan" typed beside an existing "plan.tavrelplan" asks.
    const QString path = withExtension(*chosen, texts::planFileExtension());
    // A link that leads nowhere is there all the same: its target would be written.
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) &&
        !m_dialogs->askToReplace(m_window, shownPath(path)))
        return std::nullopt;
    return path;
}

bool PlanFileSession::writeFile(const QString& path, const resultlist::SavedText& text) {
    // Building this value performs the save; what follows only reports its outcome.
    const resultlist::ChosenSave save{path, resultlist::saveDocument(text, path)};
    const quint64 bytes = text.exactBytes().value_or(quint64(text.textSizeEstimate()));
    const SaveOutcomeText outcome = saveOutcomeText(save, byteSizeText(ip::Count(bytes)));
    emit message(outcome.text, outcome.problem);
    // Any other outcome counts as not saved, so saveTo leaves the path and the mark of changes
    // alone.
    return save.outcome.kind == resultlist::SaveOutcome::Kind::Saved;
}

void PlanFileSession::documentChanged() {
    emit titleChanged();
}

} // namespace planner

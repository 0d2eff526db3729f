/*
 * Picks the sentence shown after a save from the kind of outcome first, then from its cause and
 * from whether the chosen file is unchanged. Success, a file that cannot be created and a lack of
 * room are answered inside the switch; both kinds of write error go on to the tests below it. Only
 * a completed save is reported as no problem.
 */
#include "planner/saveoutcometext.h"

#include "planner/bytesize.h"
#include "planner/plannertexts.h"

#include "resultlist/chosensave.h"

namespace planner {

SaveOutcomeText saveOutcomeText(const resultlist::ChosenSave& save, const QString& size) {
    using Kind = resultlist::SaveOutcome::Kind;
    using Cause = resultlist::SaveOutcome::Cause;
    const resultlist::SaveOutcome& outcome = save.outcome;
    const QString shown = save.shownPath();
    // What became of the chosen name, after a save that failed and left it as it was.
    const QString left =
        outcome.targetExisted ? texts::oldFileKept().arg(shown) : texts::noFileMade().arg(shown);
    switch (outcome.kind) {
    case Kind::Saved:
        return {texts::saved().arg(shown), false};
    case Kind::CannotCreate:
        if (outcome.cause == Cause::PipeUnread)
            return {texts::pipeUnread().arg(shown), true};
        // One arg() call fills both places at once, so a %2 within the path is not replaced by the
        // reason.
        return {texts::cannotCreateFile().arg(shown, outcome.reason), true};
    case Kind::NoRoom:
        return {texts::noRoom().arg(size, byteSizeText(ip::Count(outcome.roomBytes))) + left, true};
    case Kind::WriteError:
    case Kind::WriteErrorOldTextKept:
        break;
    }
    // Either sign is enough: the kind itself says the old text was kept, or the outcome's flag
    // does.
    const bool unchanged = outcome.kind == Kind::WriteErrorOldTextKept || outcome.targetUnchanged;
    // Tested before the other write errors because a full disk has its own sentence, followed by
    // what became of the file in either case.
    if (outcome.cause == Cause::DiskFull)
        return {texts::diskFull().arg(shown) +
                    (unchanged ? left : texts::fileIncomplete().arg(shown)),
                true};
    if (!unchanged)
        return {texts::writeFailed().arg(shown), true};
    if (outcome.kind == Kind::WriteErrorOldTextKept)
        return {texts::writeFailedOldKept().arg(shown), true};
    return {texts::writeFailedUnchanged().arg(shown) + left, true};
}

} // namespace planner

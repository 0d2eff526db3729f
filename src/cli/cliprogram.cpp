/*
 * Carries one command line from its arguments to an exit status. runTavrelPlan parses the
 * arguments and hands the result to one action; planClass and planBlock are the two that work
 * here. Both settle the refusals they check for themselves before they write any of the plan to
 * `out`, send a note to `messages` ahead of the plan, and end a written plan through finish, whose
 * result is the exit status.
 */
#include "cli/cliprogram.h"

#include "cli/addressform.h"
#include "cli/blockjson.h"
#include "cli/blockrequest.h"
#include "cli/blocktable.h"
#include "cli/classplannote.h"
#include "cli/commandline.h"
#include "cli/csvwriter.h"
#include "cli/helptext.h"
#include "cli/inputstream.h"
#include "cli/jsonwriter.h"
#include "cli/listingwriter.h"
#include "cli/messageforms.h"
#include "cli/needsource.h"
#include "cli/notetexts.h"
#include "cli/outputstream.h"
#include "cli/planfileform.h"
#include "cli/programstatus.h"
#include "cli/refusals.h"
#include "cli/setform.h"
#include "cli/subnetreport.h"
#include "cli/usageerrors.h"

#include "classplan/checks.h"
#include "classplan/plan.h"
#include "planning/plancsv.h"

#include <cerrno>
#include <unistd.h>

namespace cli {

namespace {

// Repeats the write until every byte is out, since write may take only part of them: 100 bytes of
// which 60 are taken leave 40, sent from data + 60.
void writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        // A signal interrupted the call before it wrote a byte, so the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // nowhere left to report to
        data += n;
        left -= n;
    }
}

// Two checks can refuse the request: checkRequest looks at the fields, then planRequest may still
// refuse the plan for its class.
int planClass(const CommandLine& line, ProgramOutput& out, const MessageWriter& messages) {
    if (const std::optional<classplan::RequestRefusal> refusal =
            classplan::checkRequest(line.request))
        return refuse(messages, texts::classRefusal(*refusal));
    const classplan::Plan plan = classplan::planRequest(line.request);
    if (plan.refusal)
        return refuse(messages, texts::classLimitRefusal(*plan.refusal, plan.netClass));
    // There is no continuation question: asking for the request is the answer.

    std::optional<QByteArray> report;
    // The report is built before the note and the output, so that a subnet number outside the plan
    // is refused with nothing written.
    if (line.output == OutputKind::Subnet) {
        report = subnetReport(plan, line.request, line.subnet);
        if (!report) {
            return refuse(messages,
                          texts::subnetOutOfRange(plan.ranges.count(), line.subnet.number()));
        }
    }
    if (const std::optional<UsageError> note = classPlanNote(line.request, plan, line.output))
        messages(texts::noteMessage(*note).toUtf8());

    switch (line.output) {
    case OutputKind::Text:
    case OutputKind::Saved: {
        const auto encoding =
            line.output == OutputKind::Saved ? ListingEncoding::GbkCrLf : ListingEncoding::Utf8Lf;
        // A false result is reported as the missing GBK encoder and ends the run with a failure
        // status, not with the status of a refusal.
        if (!writeListing(plan, encoding, out)) {
            messages(texts::noGbkMessage().toUtf8());
            return exitFailedOrFound;
        }
        break;
    }
    case OutputKind::Csv:
        writeCsv(plan, out);
        break;
    case OutputKind::Json:
        writeJson(plan, line.request, out);
        break;
    case OutputKind::Subnet:
        // The report holds a value here: this output kind filled it above or has already returned.
        out.write(*report);
        break;
    }
    return finish(out, messages);
}

// Reads the list if the needs name a source, reads the request, plans it, then writes. Each step
// returns at its own refusal, so the later steps can take the values as present.
int planBlock(const CommandLine& line, ProgramInput& in, ProgramOutput& out,
              const MessageWriter& messages) {
    std::optional<ListText> listText;
    if (line.block.mode == planning::PlanMode::Needs && namesListSource(line.block.value)) {
        ip::Outcome<ListText, int> text =
            readListText(line.block.value, ListFile::Needs, in, messages);
        // The refusal is already an exit status; readListText was given `messages` for what there
        // is to say.
        if (text.isRefused())
            return text.refusal();
        listText = std::move(text.value());
    }
    // A null pointer tells readBlockRequest that no list was read from a source.
    const ip::Outcome<BlockRequest, UsageError> read =
        readBlockRequest(line.block, listText ? &*listText : nullptr);
    listText.reset(); // the needs hold their names
    if (read.isRefused())
        return refuse(messages, read.refusal());
    const BlockRequest& request = read.value();
    // A request that involves a plan file leaves here, before the planning and the host bits note
    // below.
    if (line.planFile.shapesPlan() || line.planFile.save)
        return planBlockAsFile(line, request, in, out, messages);
    const ip::Outcome<planning::BlockPlan, planning::PlanRefusal> planned =
        planning::planBlock(request.block, request.request);
    if (planned.isRefused()) {
        UsageError refused = texts::planRefused(planned.refusal(), request.block.block,
                                                request.request.needs, line.block.value.trimmed());
        // A need read from a line is named by its line too.
        const size_t need = planned.refusal().need;
        // needLines is indexed by the need's place, so the index is checked against its size
        // before use. The line's place goes in front of the message in both languages.
        if (request.needsSource &&
            planned.refusal().problem == planning::PlanProblem::NeedWithoutHosts &&
            need < request.needLines.size()) {
            const UsageError place = linePlace(*request.needsSource, request.needLines[need]);
            refused = {place.chinese + refused.chinese, place.english + refused.english};
        }
        return refuse(messages, refused);
    }
    if (request.block.hostPartSet()) {
        messages(texts::noteMessage(texts::hostPartNote(request.block.text, request.block.block))
                     .toUtf8());
    }

    const planning::BlockPlan& plan = planned.value();
    switch (line.output) {
    case OutputKind::Csv:
        planning::writePlanCsv(plan, out);
        break;
    case OutputKind::Json:
        writeBlockJson(plan, out);
        break;
    default:
        writeBlockTable(plan, out);
        break;
    }
    return finish(out, messages);
}

} // namespace

// Every other action returns from the switch; only the class plan breaks out of it and reaches
// planClass.
int runTavrelPlan(const QStringList& arguments, ProgramInput& in, ProgramOutput& out,
                  const MessageWriter& messages) {
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        out.write(texts::helpText());
        return finish(out, messages);
    case CommandLine::Action::Version:
        out.write(texts::versionText());
        return finish(out, messages);
    case CommandLine::Action::Usage:
        return refuse(messages, line.error);
    case CommandLine::Action::PlanBlock:
        return planBlock(line, in, out, messages);
    case CommandLine::Action::Details:
        return showAddressDetails(line, out, messages);
    case CommandLine::Action::SetOperation:
        return runSetOperation(line, in, out, messages);
    case CommandLine::Action::OpenPlan:
        return openPlanFile(line, out, messages);
    case CommandLine::Action::CheckPlan:
        return checkPlanFile(line, out, messages);
    case CommandLine::Action::Plan:
        break;
    }
    return planClass(line, out, messages);
}

// The streams are locals that outlive the inner call, which takes them by reference. Messages
// bypass them and go straight to errFd.
int runTavrelPlan(const QStringList& arguments, int inFd, int outFd, int errFd) {
    InputStream in(inFd);
    OutputStream out(outFd);
    return runTavrelPlan(arguments, in, out,
                         [errFd](const QByteArray& bytes) { writeAll(errFd, bytes); });
}

} // namespace cli

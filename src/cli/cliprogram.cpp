#include "cli/cliprogram.h"

#include "cli/clitexts.h"
#include "cli/commandline.h"
#include "cli/csvwriter.h"
#include "cli/jsonwriter.h"
#include "cli/listingwriter.h"
#include "cli/outputstream.h"
#include "cli/subnetreport.h"

#include "planning/checks.h"
#include "planning/plan.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int exitWriteError = 1;
constexpr int exitRefused = 2;

void writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // nowhere left to report to
        data += n;
        left -= n;
    }
}

int usageError(int errFd, const UsageError& error) {
    writeAll(errFd, cli::texts::usageMessage(error).toUtf8());
    return exitRefused;
}

// The window's own message for a refused request, as it stands.
int refused(int errFd, const QString& message) {
    writeAll(errFd, (message + QLatin1Char('\n')).toUtf8());
    return exitRefused;
}

int finish(OutputStream& out, int errFd) {
    out.close();
    if (out.state() != OutputStream::State::Failed)
        return 0;
    const QString reason = QString::fromLocal8Bit(std::strerror(out.error()));
    writeAll(errFd, cli::texts::cannotWriteMessage(reason).toUtf8());
    return exitWriteError;
}

int plan(const CommandLine& line, int outFd, int errFd) {
    if (const std::optional<planning::Refusal> refusal = planning::checkRequest(line.request))
        return refused(errFd, refusal->message);
    const planning::Plan plan = planning::planRequest(line.request);
    if (plan.refusal)
        return refused(errFd, *plan.refusal);
    // There is no continuation question: asking for the request is the answer.

    OutputStream out(outFd);
    switch (line.output) {
    case OutputKind::Text:
    case OutputKind::Saved: {
        const auto encoding =
            line.output == OutputKind::Saved ? ListingEncoding::GbkCrLf : ListingEncoding::Utf8Lf;
        if (!writeListing(plan, encoding, out)) {
            writeAll(errFd, cli::texts::noGbkMessage().toUtf8());
            return exitWriteError;
        }
        break;
    }
    case OutputKind::Csv:
        writeCsv(plan, out);
        break;
    case OutputKind::Json:
        writeJson(plan, line.request, out);
        break;
    case OutputKind::Subnet: {
        const std::optional<QByteArray> report = subnetReport(plan, line.request, line.subnet);
        if (!report) {
            return usageError(
                errFd, cli::texts::subnetOutOfRange(plan.ranges.count(), line.subnet.number()));
        }
        out.write(*report);
        break;
    }
    }
    return finish(out, errFd);
}

} // namespace

int runTavrelPlan(const QStringList& arguments, int outFd, int errFd) {
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Help: {
        OutputStream out(outFd, 1 << 16);
        out.write(cli::texts::helpText());
        return finish(out, errFd);
    }
    case CommandLine::Action::Version: {
        OutputStream out(outFd, 1 << 12);
        out.write(cli::texts::versionText());
        return finish(out, errFd);
    }
    case CommandLine::Action::Usage:
        return usageError(errFd, line.error);
    case CommandLine::Action::Plan:
        break;
    }
    return plan(line, outFd, errFd);
}

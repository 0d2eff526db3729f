/*
 * Turns the way a command ends into a UTF-8 message and an exit status.
 */
#include "cli/programstatus.h"

#include "cli/messageforms.h"

namespace cli {

int refuse(const MessageWriter& messages, const UsageError& error) {
    messages(texts::usageMessage(error).toUtf8());
    return exitRefused;
}

void note(const MessageWriter& messages, const UsageError& note) {
    messages(texts::noteMessage(note).toUtf8());
}

int finish(ProgramOutput& out, const MessageWriter& messages) {
    // A reader that went away counts as success; failure() is asked only after close() reports
    // Failed.
    if (out.close() != ProgramOutput::End::Failed)
        return 0;
    messages(texts::cannotWriteMessage(out.failure()).toUtf8());
    return exitFailedOrFound;
}

} // namespace cli

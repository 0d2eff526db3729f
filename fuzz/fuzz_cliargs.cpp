// Fuzzes tavrel-plan's command line through the whole program: the input, split into arguments at
// its NUL bytes and each decoded as the program decodes its arguments, is read, checked and
// answered in any form, the output going nowhere (it stops taking bytes after a few blocks, as
// a reader that closes the pipe does); a set operation without items reads a few of both
// families as its standard input. The program must never crash, and must end with 0, 1 or 2:
// 2 with nothing written and a message in the usage errors' form, 0 with no message but notes
// and output (which a set operation may have none of), 1 where this Qt cannot encode GBK or
// --overlaps found an overlap. Command lines that name a plan file are read but not run.
#include "cli/argumenttext.h"
#include "cli/cliprogram.h"
#include "cli/commandline.h"
#include "cli/programinput.h"
#include "cli/programoutput.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

// Counts what it is given; wants no more after a few small blocks.
class NullOutput : public cli::ProgramOutput {
public:
    NullOutput() : ProgramOutput(blockBytes) {}
    qint64 bytes = 0;

    End close() override {
        flush();
        return stopped() ? End::ReaderGone : End::Written;
    }
    QString failure() const override { return QString(); }

protected:
    bool deliver(const char*, qint64 n) override {
        bytes += n;
        return bytes < 4 * blockBytes;
    }

private:
    static constexpr qint64 blockBytes = 16384;
};

// Standard input with a few items, a host part and an overlap among them.
class ItemsInput : public cli::ProgramInput {
public:
    qint64 read(char* data, qint64 size) override {
        static const QByteArray items("10.0.0.0/8\n10.1.2.3/16, 2001:db8::/32\n10.5.0.0 - "
                                      "10.5.0.9 # a range\n192.168.1.1\n");
        const qint64 n = std::min(size, items.size() - m_at);
        std::memcpy(data, items.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    QString failure() const override { return QString(); }

private:
    qint64 m_at = 0;
};

bool isNote(const QByteArray& messages) {
    const QList<QByteArray> lines = messages.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        if (!lines[i].startsWith("tavrel-plan: 注意：") ||
            !lines[i + 1].startsWith("tavrel-plan: note: "))
            return false;
    }
    return lines.size() % 2 == 1 && lines.back().isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 512)
        return 0;
    QStringList arguments;
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= input.size() && arguments.size() < 8;) {
        const size_t end = std::min(input.find('\0', start), input.size());
        arguments << cli::argumentText(input.substr(start, end - start).c_str());
        start = end + 1;
    }

    const cli::CommandLine line = cli::parseCommandLine(arguments);
    // Command lines that name a plan file to open, check or save are read, not run: the fuzzer
    // touches no file (fuzz_planfile reads plan files).
    if (line.action == cli::CommandLine::Action::OpenPlan ||
        line.action == cli::CommandLine::Action::CheckPlan || line.planFile.save)
        return 0;
    const bool setOperation = line.action == cli::CommandLine::Action::SetOperation;
    ItemsInput in;
    NullOutput out;
    QByteArray messages;
    const int status =
        cli::runTavrelPlan(arguments, in, out, [&](const QByteArray& bytes) { messages += bytes; });
    const bool answered = messages.isEmpty() || isNote(messages);
    switch (status) {
    case 0:
        require((out.bytes > 0 || setOperation) && answered);
        break;
    case 1: // where this Qt cannot encode GBK, or overlaps were found
        require(messages.contains("GBK") ||
                (line.set.operation == cli::SetOperation::Overlaps && out.bytes > 0 && answered));
        break;
    case 2:
        require(out.bytes == 0 && messages.startsWith("tavrel-plan: ") &&
                messages.endsWith("Try 'tavrel-plan --help'.\n"));
        break;
    default:
        std::abort();
    }
    return 0;
}

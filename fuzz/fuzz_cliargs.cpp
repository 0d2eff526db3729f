// Fuzzes tavrel-plan's command line through the whole program: the input, split into arguments at
// its NUL bytes and each decoded as the program decodes its arguments, is read, checked and
// planned in either form, the output going nowhere (it stops taking bytes after a few blocks, as
// a reader that closes the pipe does). The program must never crash, and must end with 0, 1 or 2:
// 2 with nothing written and a message in the usage errors' form, 0 with output and no message
// but notes.
#include "cli/argumenttext.h"
#include "cli/cliprogram.h"
#include "cli/programoutput.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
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

    NullOutput out;
    QByteArray messages;
    const int status =
        cli::runTavrelPlan(arguments, out, [&](const QByteArray& bytes) { messages += bytes; });
    switch (status) {
    case 0:
        require(out.bytes > 0 && (messages.isEmpty() || isNote(messages)));
        break;
    case 1: // only where this Qt cannot encode GBK
        require(messages.contains("GBK"));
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

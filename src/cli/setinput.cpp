#include "cli/setinput.h"

#include "cli/itemrefusals.h"
#include "cli/messageforms.h"
#include "cli/programstatus.h"

#include <QByteArray>

namespace cli {

namespace {

// The bytes read at a time: as much as a pipe holds (Linux), so that a read from a pipe fills
// the piece, and no more, since the pages of a larger one cost more to fault in than they save.
constexpr qint64 pieceBytes = qint64(1) << 16;

// Reads `in` to its end; the refusal or the failure to read, if any.
std::optional<int> readInput(ip::ItemReader* reader, ProgramInput& in,
                             const MessageWriter& messages) {
    QByteArray piece(pieceBytes, Qt::Uninitialized);
    while (true) {
        const qint64 n = in.read(piece.data(), pieceBytes);
        if (n < 0) {
            messages(texts::cannotReadMessage(in.failure()).toUtf8());
            return exitFailedOrFound;
        }
        std::optional<ip::ItemRefusal> refused =
            n == 0 ? reader->finishUtf8() : reader->readUtf8(QByteArrayView(piece.constData(), n));
        if (refused)
            return refuse(messages, texts::badItem(*refused, true));
        if (n == 0)
            return std::nullopt;
    }
}

} // namespace

ip::Outcome<SetItems, int> readSetItems(const SetArguments& arguments, ProgramInput& in,
                                        const MessageWriter& messages) {
    // Only --overlaps needs each item as given; the others need only the union.
    ip::ItemReader reader(arguments.operation == SetOperation::Overlaps
                              ? ip::AddressItems::Kept::AsGiven
                              : ip::AddressItems::Kept::ForUnion);
    if (arguments.fromInput) {
        if (const std::optional<int> status = readInput(&reader, in, messages))
            return *status;
    } else if (std::optional<ip::ItemRefusal> refused = reader.readArguments(arguments.items)) {
        return refuse(messages, texts::badItem(*refused, false));
    }
    return SetItems{reader.takeItems(), reader.hostPartCount(), reader.firstHostPart()};
}

} // namespace cli

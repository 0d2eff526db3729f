#pragma once

#include "ip/address.h"
#include "ip/addressitems.h"
#include "ip/addresstextrefusal.h"
#include "ip/block.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ip {

// Where an item of a text or a command line begins.
struct ItemPlace {
    // The line number (from 1) in a text; the argument's number on a command line.
    qint64 line = 1;
    // UTF-16 units from the start of the line or the argument.
    qsizetype column = 0;
};

// An item that could not be read, and why.
struct ItemRefusal {
    // What is wrong; its position counts from the item's start.
    AddressTextRefusal reason;
    // Where the item begins.
    ItemPlace place;
    // Where the fault itself is, where a caret goes: on the item's line, or for a range over
    // several arguments, in the argument it falls in.
    ItemPlace fault;
    // The item's text as read: for a range, from its first address to the end of its last, or
    // to where its last address was wanted.
    QString item;
};

// A command-line argument and its number, which names it in refusals.
struct NumberedArgument {
    qint64 number = 0;
    QString text;
};

// A block given with host bits set (192.168.1.77/24), taken as its network.
struct HostPartNote {
    ItemPlace place;
    QString item;
    Block block;
};

// Reads the items of an address set from text:
//   - an address (10.1.2.3, 2001:db8::1), a block (10.0.0.0/8, 2001:db8::/32) or a range
//     FIRST-LAST of addresses of one family, FIRST <= LAST, blanks around "-" allowed;
//   - items apart by blanks, commas or line ends; "#" starts a comment to the end of its line;
//     blank lines are nothing; a CR before a line end is a blank.
// Addresses and blocks are read as the block reader reads them (blockparser.h); a block with
// host bits set stands for its network, noted. Items of both families may come in any order.
// The first item that cannot be read stops the reading with its place; the items read until
// then are not to be used.
class ItemReader {
public:
    // `kept` says how the items are kept (addressitems.h): as given, or joined for a union.
    explicit ItemReader(AddressItems::Kept kept = AddressItems::Kept::AsGiven) : m_items(kept) {}

    // The next lines of the input: `text` ends at a line end or at the end of the input. Line
    // numbers go on from the last call's.
    std::optional<ItemRefusal> readLines(QStringView text);
    // The next bytes of a UTF-8 input such as standard input, cut anywhere: the whole lines
    // among them are read, the rest kept for the next call. A byte-order mark at the input's
    // start is passed over. finishUtf8() reads what is kept once the input has ended.
    std::optional<ItemRefusal> readUtf8(QByteArrayView bytes);
    std::optional<ItemRefusal> finishUtf8();
    // Command-line arguments: apart as by a blank, so that "10.0.0.1 - 10.0.0.9" may be one
    // item of three arguments; a line end inside one is a blank too. Places are an argument's
    // number and a column in it.
    std::optional<ItemRefusal> readArguments(const std::vector<NumberedArgument>& arguments);

    const AddressItems& items() const { return m_items; }
    AddressItems takeItems() { return std::move(m_items); }

    // How many blocks were given with host bits set, and the first of them.
    qint64 hostPartCount() const { return m_hostParts; }
    const std::optional<HostPartNote>& firstHostPart() const { return m_firstHostPart; }

private:
    // Whole lines of a UTF-8 input.
    std::optional<ItemRefusal> readUtf8Lines(QByteArrayView lines);
    struct ArgumentStart {
        qsizetype offset;
        qint64 number;
    };
    // Reads lines when `arguments` is empty, else the arguments joined, starting where given.
    std::optional<ItemRefusal> read(QStringView text, const std::vector<ArgumentStart>& arguments);
    // Adds an address or a block (an item that is not a range) found at `place`.
    std::optional<AddressTextRefusal> addSingle(QStringView item, ItemPlace place);

    AddressItems m_items;
    qint64 m_line = 1;
    // The bytes of a UTF-8 input after its last line end so far.
    QByteArray m_partialLine;
    bool m_utf8Started = false;
    qint64 m_hostParts = 0;
    std::optional<HostPartNote> m_firstHostPart;
};

} // namespace ip

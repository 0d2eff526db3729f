/*
 * Reads the bytes of a plan file into a plan, or tells why it cannot. `study` does the work for
 * both public functions: it parses the JSON, lets `Reader` turn it into a ReadFile, gathers the
 * faults, makes the plan from the recipe and puts the file's entries onto it. Each stage runs only
 * when the one before found nothing wrong, and later stages depend on that. ReadFile keeps the
 * line of each value beside the value, so that a problem found after the JSON is gone can still be
 * placed. `readPlanFile` turns the first fault into a refusal, while `checkPlanFile` returns the
 * whole list.
 */
#include "planning/planfilereader.h"

#include "ip/blockparser.h"
#include "ip/hostrules.h"
#include "planning/planfileentry.h"
#include "planning/planfileformat.h"
#include "planning/strictjson.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <numeric>

namespace planning {

namespace {

using json::Member;
using json::Type;
using json::Value;

// Makes a string of its own from the view, so places, names and notes stay valid after `study` has
// let the document go. It serves for string values as well as keys.
QString keyText(QByteArrayView key) {
    return QString::fromUtf8(key.data(), key.size());
}

FilePlace placeOf(const Member& member) {
    return {member.line, keyText(member.key())};
}

// A list item or entry as read, with where it was.
struct ReadExisting {
    ExistingSubnet subnet;
    // The line of the item's "block" key once that is read, which is where faults of the item are
    // reported.
    FileLine line;
    bool misaligned = false;
};
// An entry with the lines its faults point to: `line` for the block, `hostsLine` for the needed
// hosts, set only when the entry has them. Host bits set in the block are noted here and judged
// later in `faultsOf`.
struct ReadEntry {
    PlanFileEntry entry;
    FileLine line;
    FileLine hostsLine;
    bool misaligned = false;
};

// What the file says, before anything is planned.
struct ReadFile {
    // Its list of existing subnets stays empty while reading: they are kept in `existing` with
    // their lines, and `study` copies them over once there are no faults.
    PlanRecipe recipe;
    FileLine rootLine;
    FileLine blockLine;
    bool blockMisaligned = false;
    // The place of the key that holds the way's value, such as "count" or "needs", not of "way"
    // itself. Refusals of the recipe without a more exact place point here.
    FilePlace wayValue;
    // One line for each need, at the same index as in `recipe.request.needs`, so a need named by
    // index in a refusal finds its line.
    std::vector<FileLine> needLines;
    // This place, like those of "nibble" and "existing", stays empty when the file leaves the key
    // out.
    FilePlace growth;
    FilePlace nibble;
    FilePlace existingList;
    std::vector<ReadExisting> existing;
    std::vector<ReadEntry> entries;
};

// Reads the JSON values into a ReadFile, key by key, stopping at the first refusal.
class Reader {
public:
    explicit Reader(const json::Document& document) : m_doc(document) {}

    // Set whenever a reading step fails. Steps that return an empty value for more than one reason
    // leave it to the caller to look here.
    std::optional<PlanFileRefusal> refusal;

    // The format and version are judged before the other keys, so a file of a newer version is
    // reported as newer and not for a key unknown here. After that, the first step to fail ends
    // the chain and leaves its refusal.
    bool read(const Value& root, ReadFile& file) {
        file.rootLine = root.line;
        if (root.type != Type::Object)
            return refuse(PlanFileProblem::NotPlanFile, {root.line, QString()});
        const Member* format = m_doc.member(root, "format");
        // A missing "format" has no line of its own, so the place is the line of the root object.
        if (format == nullptr || format->value.type != Type::String)
            return refuse(PlanFileProblem::NotPlanFile,
                          format ? placeOf(*format) : FilePlace{root.line, "format"});
        if (format->value.text() != planfile::Format)
            return refuse(PlanFileProblem::OtherFormat, placeOf(*format));
        const Member* version = required(root, "version");
        if (version == nullptr)
            return false;
        // A version above the bound comes back as the bound itself, which is still greater than
        // the supported version, so it is refused as newer just below rather than as a bad value.
        const std::optional<quint64> number = integer(*version, 0xFFFFFFFFull, true);
        if (!number)
            return false;
        if (*number > quint64(planfile::Version))
            return refuse(PlanFileProblem::NewerVersion, placeOf(*version));
        if (*number < 1)
            return refuse(PlanFileProblem::BadValue, placeOf(*version));
        if (!onlyKeys(root, {"format", "version", "block", "way", "count", "hosts", "prefix",
                             "needs", "growth", "nibble", "existing", "entries"}))
            return false;
        return readBlock(root, file) && readWay(root, file) && readSizing(root, file) &&
               readExisting(root, file) && readEntries(root, file);
    }

private:
    const json::Document& m_doc;
    // Runs over needs, existing subnets and entries together, so three lists that each fit can
    // still go over the limit as a sum.
    std::size_t m_items = 0;

    // Returns false so that a reading step can refuse and end in one statement. It replaces the
    // whole refusal, so details such as `expected` or `blockText` must be set after the call.
    bool refuse(PlanFileProblem problem, FilePlace place) {
        PlanFileRefusal out;
        out.problem = problem;
        out.place = std::move(place);
        refusal = out;
        return false;
    }
    bool wrongType(const Member& member, ExpectedValue expected) {
        refuse(PlanFileProblem::WrongType, placeOf(member));
        refusal->expected = expected;
        return false;
    }

    // Null means that the refusal is already recorded, and the caller only has to stop. The place
    // is the line of the object, since the key has none.
    const Member* required(const Value& object, const char* key) {
        const Member* member = m_doc.member(object, key);
        if (member == nullptr)
            refuse(PlanFileProblem::MissingKey, {object.line, QString::fromLatin1(key)});
        return member;
    }

    // The first key by line that is not among `allowed`.
    bool onlyKeys(const Value& object, std::initializer_list<const char*> allowed) {
        for (const Member& member : m_doc.members(object)) {
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&](const char* key) { return member.key() == key; });
            if (!known)
                return refuse(PlanFileProblem::UnexpectedKey, placeOf(member));
        }
        return true;
    }

    // Counts a list's items towards MaxPlanFileItems.
    bool withinItems(std::size_t items, const Member& list) {
        m_items += items;
        // Exactly the limit passes, one more is refused. The callers ask this before reserving
        // room, so the size of a list in the file cannot ask for more memory than the limit
        // allows.
        return m_items <= MaxPlanFileItems || refuse(PlanFileProblem::FileTooLarge, placeOf(list));
    }

    bool isType(const Member& member, Type type, ExpectedValue expected) {
        return member.value.type == type || wrongType(member, expected);
    }

    // Turns away signs, fractions and exponents as well as an empty text: -1, 1.0 and 1e3 are JSON
    // numbers, but none of them is read as an integer or count.
    static bool allDigits(QByteArrayView text) {
        return !text.isEmpty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    // A JSON integer of plain digits up to `largest`; none when refused. Larger is BadValue, or
    // with `largerIsNewer` (a version, newer whatever its size) reads as `largest`.
    std::optional<quint64> integer(const Member& member, quint64 largest,
                                   bool largerIsNewer = false) {
        const Value& value = member.value;
        if (value.type != Type::Number || !allDigits(value.text())) {
            wrongType(member, ExpectedValue::Integer);
            return std::nullopt;
        }
        quint64 number = 0;
        for (const char c : value.text()) {
            number = number * 10 + quint64(c - '0');
            // Tested after each digit, so `number` is at most `largest` before the next
            // multiplication. The callers' bounds fit 32 bits, so the product cannot overflow.
            // With a bound of 32, the text 33 goes 3, then 33, and is refused.
            if (number > largest) {
                if (largerIsNewer)
                    return largest;
                refuse(PlanFileProblem::BadValue, placeOf(member));
                return std::nullopt;
            }
        }
        return number;
    }

    // A count: a JSON number of plain digits, or a string of them; up to 2^128.
    std::optional<ip::Count> count(const Member& member) {
        const Value& value = member.value;
        if ((value.type != Type::Number && value.type != Type::String) ||
            !allDigits(value.text())) {
            wrongType(member, ExpectedValue::Count);
            return std::nullopt;
        }
        // Up to 19 digits fit 64 bits: most counts are read where they stand, with no string.
        const QByteArrayView digits = value.text();
        if (digits.size() <= 19) {
            // No overflow check is needed: nineteen nines are just under 10^19, while 64 bits
            // reach about 1.8 * 10^19. Twenty digits may not fit and take the longer way below.
            quint64 number = 0;
            for (const char c : digits)
                number = number * 10 + quint64(c - '0');
            return ip::Count(number);
        }
        const ip::Outcome<ip::Count, ip::CountTextProblem> read =
            ip::parseCount(QString::fromLatin1(digits.data(), digits.size()));
        if (read.isRefused()) {
            refuse(PlanFileProblem::BadValue, placeOf(member));
            return std::nullopt;
        }
        return read.value();
    }

    std::optional<QString> string(const Member& member) {
        if (!isType(member, Type::String, ExpectedValue::String))
            return std::nullopt;
        return keyText(member.value.text());
    }

    // A block text; `misaligned` when it has host bits set (a fault, not a refusal).
    std::optional<ip::Block> block(const Member& member, bool& misaligned) {
        if (!isType(member, Type::String, ExpectedValue::String))
            return std::nullopt;
        // A block text is short ASCII: read from a buffer on the stack, not a new string.
        const QByteArrayView text = member.value.text();
        // Filled only for texts of up to 64 ASCII characters. Anything longer or with other
        // characters goes through `copy`, so it too reaches the parser and gets the parser's own
        // reason when refused.
        char16_t wide[64];
        const bool ascii =
            text.size() <= qsizetype(std::size(wide)) &&
            std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
        QString copy;
        if (ascii)
            std::copy(text.begin(), text.end(), wide);
        else
            copy = keyText(text);
        // The view points into `wide` or `copy`, so both must live until the parser returns; that
        // is why `copy` is declared outside the branch.
        const ip::Outcome<ip::ParsedBlock, ip::BlockTextRefusal> parsed =
            ip::parseBlock(ascii ? QStringView(wide, text.size()) : QStringView(copy));
        if (parsed.isRefused()) {
            refuse(PlanFileProblem::BadBlock, placeOf(member));
            // Set after `refuse`, which starts a fresh refusal.
            refusal->blockText = parsed.refusal();
            return std::nullopt;
        }
        misaligned = parsed.value().hostPartSet();
        return parsed.value().block;
    }

    bool readBlock(const Value& root, ReadFile& file) {
        const Member* member = required(root, "block");
        if (member == nullptr)
            return false;
        const std::optional<ip::Block> read = block(*member, file.blockMisaligned);
        if (!read)
            return false;
        file.recipe.block = *read;
        file.blockLine = member->line;
        return true;
    }

    bool readWay(const Value& root, ReadFile& file) {
        const Member* way = required(root, "way");
        if (way == nullptr || !isType(*way, Type::String, ExpectedValue::String))
            return false;
        const std::optional<PlanMode> mode = planfile::wayNamed(way->value.text());
        if (!mode)
            return refuse(PlanFileProblem::BadValue, placeOf(*way));
        PlanRequest& request = file.recipe.request;
        request.mode = *mode;
        const char* name = planfile::wayName(*mode);
        // The keys of the three other ways are refused before the value is looked for: with way
        // "count", a "hosts" at the top level is an unexpected key even if "count" is missing.
        for (const PlanMode other :
             {PlanMode::Count, PlanMode::Hosts, PlanMode::Prefix, PlanMode::Needs}) {
            const Member* member = m_doc.member(root, planfile::wayName(other));
            if (other != *mode && member != nullptr)
                return refuse(PlanFileProblem::UnexpectedKey, placeOf(*member));
        }
        const Member* value = required(root, name);
        if (value == nullptr)
            return false;
        file.wayValue = placeOf(*value);
        switch (*mode) {
        case PlanMode::Count:
        case PlanMode::Hosts: {
            const std::optional<ip::Count> amount = count(*value);
            if (!amount)
                return false;
            request.amount = *amount;
            return true;
        }
        case PlanMode::Prefix: {
            // The bound only keeps the number within an int. It is not compared with the address
            // width here.
            const std::optional<quint64> prefix = integer(*value, 0x7FFFFFFF);
            if (!prefix)
                return false;
            request.prefix = ip::PrefixLength(int(*prefix));
            return true;
        }
        case PlanMode::Needs:
            // The needs are a list and are read after the switch; the other ways have returned by
            // now.
            break;
        }
        if (!isType(*value, Type::Array, ExpectedValue::Array))
            return false;
        const json::Range<Value> items = m_doc.items(value->value);
        if (!withinItems(items.size(), *value))
            return false;
        request.needs.reserve(items.size());
        file.needLines.reserve(items.size());
        for (const Value& item : items) {
            if (item.type != Type::Object) {
                // A list item has no key of its own, so the place combines the item's line with
                // the key of the list.
                refuse(PlanFileProblem::WrongType, {item.line, keyText(value->key())});
                refusal->expected = ExpectedValue::Object;
                return false;
            }
            if (!onlyKeys(item, {"name", "hosts"}))
                return false;
            Need need;
            if (const Member* name = m_doc.member(item, "name")) {
                const std::optional<QString> text = string(*name);
                if (!text)
                    return false;
                need.name = *text;
            }
            const Member* hosts = required(item, "hosts");
            if (hosts == nullptr)
                return false;
            const std::optional<ip::Count> amount = count(*hosts);
            if (!amount)
                return false;
            need.hosts = *amount;
            request.needs.push_back(std::move(need));
            // Pushed together with the need to keep the two lists in step. The line is that of
            // "hosts", the key that refusals of a need name.
            file.needLines.push_back(hosts->line);
        }
        return true;
    }

    bool readSizing(const Value& root, ReadFile& file) {
        if (const Member* growth = m_doc.member(root, "growth")) {
            // The bound is what the cast to quint32 below can hold, so no percentage is cut short.
            const std::optional<quint64> percent = integer(*growth, 0xFFFFFFFFull);
            if (!percent)
                return false;
            file.recipe.sizing.growth = GrowthPercent(quint32(*percent));
            file.growth = placeOf(*growth);
        }
        if (const Member* nibble = m_doc.member(root, "nibble")) {
            if (!isType(*nibble, Type::Bool, ExpectedValue::Boolean))
                return false;
            file.recipe.sizing.nibble = nibble->value.boolean;
            file.nibble = placeOf(*nibble);
        }
        return true;
    }

    // The items of the list `key`, each an object; none when there is no such list or it is
    // refused.
    std::optional<json::Range<Value>> objects(const Value& root, const char* key,
                                              FilePlace* place) {
        // A missing list and a refused one both return nothing; the callers tell them apart by
        // whether `refusal` is set.
        const Member* list = m_doc.member(root, key);
        if (list == nullptr)
            return std::nullopt;
        if (place != nullptr)
            *place = placeOf(*list);
        if (!isType(*list, Type::Array, ExpectedValue::Array))
            return std::nullopt;
        const json::Range<Value> items = m_doc.items(list->value);
        if (!withinItems(items.size(), *list))
            return std::nullopt;
        // The types of all the items are checked here, so the callers can look up members in each
        // item without asking again.
        for (const Value& item : items) {
            if (item.type != Type::Object) {
                refuse(PlanFileProblem::WrongType, {item.line, keyText(list->key())});
                refusal->expected = ExpectedValue::Object;
                return std::nullopt;
            }
        }
        return items;
    }

    bool readExisting(const Value& root, ReadFile& file) {
        const std::optional<json::Range<Value>> items =
            objects(root, "existing", &file.existingList);
        // Without a refusal the list was simply absent, which is allowed and leaves no existing
        // subnets.
        if (!items)
            return !refusal;
        for (const Value& item : *items) {
            if (!onlyKeys(item, {"name", "block"}))
                return false;
            ReadExisting read;
            read.line = item.line;
            if (const Member* name = m_doc.member(item, "name")) {
                const std::optional<QString> text = string(*name);
                if (!text)
                    return false;
                read.subnet.name = *text;
            }
            const Member* blockMember = required(item, "block");
            if (blockMember == nullptr)
                return false;
            const std::optional<ip::Block> subnet = block(*blockMember, read.misaligned);
            if (!subnet)
                return false;
            read.subnet.block = *subnet;
            // Replaces the line of the item's opening with that of its "block", which differs when
            // an item is spread over several lines.
            read.line = blockMember->line;
            file.existing.push_back(read);
        }
        return true;
    }

    bool readEntries(const Value& root, ReadFile& file) {
        const std::optional<json::Range<Value>> items = objects(root, "entries", nullptr);
        if (!items)
            return !refusal;
        file.entries.reserve(items->size());
        for (const Value& item : *items) {
            ReadEntry read;
            if (!readEntry(item, read))
                return false;
            file.entries.push_back(std::move(read));
        }
        return true;
    }

    // Reads the block and kind first, because they decide which other keys may appear and which
    // split prefixes are in range. The details are read only after the combination of keys has
    // been accepted.
    bool readEntry(const Value& item, ReadEntry& read) {
        if (!onlyKeys(item, {"block", "kind", "split", "name", "note", "hosts"}))
            return false;
        const Member* blockMember = required(item, "block");
        if (blockMember == nullptr)
            return false;
        const std::optional<ip::Block> entryBlock = block(*blockMember, read.misaligned);
        if (!entryBlock)
            return false;
        PlanFileEntry& entry = read.entry;
        entry.block = *entryBlock;
        read.line = blockMember->line;
        const Member* kindMember = required(item, "kind");
        if (kindMember == nullptr || !isType(*kindMember, Type::String, ExpectedValue::String))
            return false;
        const std::optional<EntryKind> kind = planfile::kindNamed(kindMember->value.text());
        if (!kind)
            return refuse(PlanFileProblem::BadValue, placeOf(*kindMember));
        entry.kind = *kind;

        // The keys each kind takes: a split allocated block has no details, free space none.
        const Member* split = m_doc.member(item, "split");
        const Member* name = m_doc.member(item, "name");
        const Member* note = m_doc.member(item, "note");
        const Member* hosts = m_doc.member(item, "hosts");
        // True when none of the given keys is present. Otherwise the one on the earliest line is
        // refused, and for keys on the same line the order of the list decides.
        const auto unexpected = [&](std::initializer_list<const Member*> members) {
            const Member* first = nullptr;
            for (const Member* m : members) {
                if (m != nullptr && (first == nullptr || m->line < first->line))
                    first = m;
            }
            return first == nullptr || refuse(PlanFileProblem::UnexpectedKey, placeOf(*first));
        };
        if (entry.kind == EntryKind::Free && !unexpected({split, name, note, hosts}))
            return false;
        if (entry.kind == EntryKind::Existing && !unexpected({split, hosts}))
            return false;
        // Only allocated entries can get here with a split, since free and existing ones were
        // refused for it above.
        if (split != nullptr && !unexpected({name, note, hosts}))
            return false;

        if (split != nullptr) {
            const std::optional<quint64> prefix = integer(*split, quint64(entry.block.width()));
            if (!prefix)
                return false;
            // A split shorter than the block's own prefix would make parts larger than the block.
            // An equal one passes: a /24 with split 24 is a run of one subnet. The upper end, the
            // address width, was checked by `integer`.
            if (int(*prefix) < entry.block.prefix().bits())
                return refuse(PlanFileProblem::BadValue, placeOf(*split));
            entry.split = ip::PrefixLength(int(*prefix));
        }
        if (name != nullptr) {
            const std::optional<QString> text = string(*name);
            if (!text)
                return false;
            entry.name = *text;
        }
        if (note != nullptr) {
            const std::optional<QString> text = string(*note);
            if (!text)
                return false;
            entry.note = *text;
        }
        if (hosts != nullptr) {
            const std::optional<ip::Count> amount = count(*hosts);
            if (!amount)
                return false;
            // An entry sized for nothing is refused here, while leaving "hosts" out is allowed and
            // leaves `neededHosts` empty.
            if (amount->isZero())
                return refuse(PlanFileProblem::BadValue, placeOf(*hosts));
            entry.neededHosts = *amount;
            read.hostsLine = hosts->line;
        }
        return true;
    }
};

bool inside(const ip::Block& block, const ip::Block& part) {
    return part.family() == block.family() && block.prefix() <= part.prefix() &&
           block.contains(part.network());
}

PlanFault fault(PlanFileProblem problem, FileLine line, const char* key,
                std::optional<FilePlace> other = std::nullopt) {
    return PlanFault{problem, {line, QString::fromLatin1(key)}, std::move(other)};
}

// Each block that starts inside an earlier one (blocks in `order`, sorted by address and larger
// first) overlaps it: reported once, with the one reaching furthest so far.
template <class BlockOf, class Report>
void findOverlaps(const std::vector<std::size_t>& order, BlockOf blockOf, Report report) {
    std::optional<std::size_t> reaching;
    for (const std::size_t i : order) {
        if (reaching && !(blockOf(*reaching).last() < blockOf(i).network())) {
            report(i, *reaching);
            continue;
        }
        reaching = i;
    }
}

template <class BlockOf> void sortByAddress(std::vector<std::size_t>& order, BlockOf blockOf) {
    const auto before = [&](std::size_t a, std::size_t b) {
        const ip::Block& x = blockOf(a);
        const ip::Block& y = blockOf(b);
        if (x.network() != y.network())
            return x.network() < y.network();
        // A shorter prefix is a larger block and goes first, as `findOverlaps` requires. Equal
        // blocks fall back on their position in the file, so the later one is reported as
        // overlapping the earlier.
        return x.prefix() != y.prefix() ? x.prefix() < y.prefix() : a < b;
    };
    // Files are written in address order: usually nothing to sort.
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::sort(order.begin(), order.end(), before);
}

// Goes on after each fault, so one pass yields a list for the whole file. One item may have
// several faults, such as a misaligned block that is also outside the plan's block.
std::vector<PlanFault> faultsOf(const ReadFile& file) {
    std::vector<PlanFault> faults;
    const ip::Block& planBlock = file.recipe.block;
    if (file.blockMisaligned)
        faults.push_back(fault(PlanFileProblem::Misaligned, file.blockLine, "block"));

    // Existing subnets: inside the block, apart from each other.
    std::vector<std::size_t> existingOrder;
    for (std::size_t i = 0; i < file.existing.size(); ++i) {
        const ReadExisting& read = file.existing[i];
        if (read.misaligned)
            faults.push_back(fault(PlanFileProblem::Misaligned, read.line, "block"));
        // Only subnets inside the block go into the order, so those compared below are of one
        // family.
        if (!inside(planBlock, read.subnet.block))
            faults.push_back(fault(PlanFileProblem::OutsideBlock, read.line, "block"));
        else
            existingOrder.push_back(i);
    }
    const auto existingBlock = [&](std::size_t i) -> const ip::Block& {
        return file.existing[i].subnet.block;
    };
    sortByAddress(existingOrder, existingBlock);
    findOverlaps(existingOrder, existingBlock, [&](std::size_t i, std::size_t earlier) {
        faults.push_back(fault(PlanFileProblem::Overlapping, file.existing[i].line, "block",
                               FilePlace{file.existing[earlier].line, "block"}));
    });

    // Entries: inside the block, apart from each other and from the existing subnets unless
    // they are one, and holding their hosts.
    std::vector<std::size_t> entryOrder;
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const ReadEntry& read = file.entries[i];
        const PlanFileEntry& entry = read.entry;
        if (read.misaligned)
            faults.push_back(fault(PlanFileProblem::Misaligned, read.line, "block"));
        if (!inside(planBlock, entry.block)) {
            faults.push_back(fault(PlanFileProblem::OutsideBlock, read.line, "block"));
            // An entry outside the block is left out of the further checks, which would only
            // report the same mistake again in other words.
            continue;
        }
        entryOrder.push_back(i);
        // The first existing subnet (in address order) that ends at or after the entry's start.
        const auto found = std::lower_bound(
            existingOrder.begin(), existingOrder.end(), entry.block.network(),
            [&](std::size_t e, ip::Address start) { return existingBlock(e).last() < start; });
        const bool touches =
            found != existingOrder.end() && !(entry.block.last() < existingBlock(*found).network());
        if (entry.kind == EntryKind::Existing) {
            // Touching is not enough here: the entry must be exactly the existing block, neither a
            // part of it nor a larger block around it.
            if (!touches || existingBlock(*found) != entry.block)
                faults.push_back(fault(PlanFileProblem::UnlistedExisting, read.line, "block"));
        } else if (touches) {
            faults.push_back(fault(PlanFileProblem::Overlapping, read.line, "block",
                                   FilePlace{file.existing[*found].line, "block"}));
        }
        // A block that holds exactly the needed hosts passes. Split entries have no needed hosts
        // and skip this test.
        if (entry.kind == EntryKind::Allocated && entry.neededHosts &&
            ip::sizingHosts(entry.block.family(), entry.block.prefix()) < *entry.neededHosts)
            faults.push_back(fault(PlanFileProblem::BelowHosts, read.hostsLine, "hosts"));
    }
    const auto entryBlock = [&](std::size_t i) -> const ip::Block& {
        return file.entries[i].entry.block;
    };
    sortByAddress(entryOrder, entryBlock);
    findOverlaps(entryOrder, entryBlock, [&](std::size_t i, std::size_t earlier) {
        faults.push_back(fault(PlanFileProblem::Overlapping, file.entries[i].line, "block",
                               FilePlace{file.entries[earlier].line, "block"}));
    });

    // The faults were gathered group by group, and `readPlanFile` reports the first of the list,
    // so they are put in file order. The stable sort keeps faults on one line in the order they
    // were found.
    std::stable_sort(faults.begin(), faults.end(), [](const PlanFault& a, const PlanFault& b) {
        return a.place.line < b.place.line;
    });
    return faults;
}

// Where the recipe's refusal points in the file.
FilePlace placeOfRefusal(const ReadFile& file, const RecipeRefusal& refused) {
    // An index in the refusal counts needs or existing subnets in file order, because they were
    // handed to the recipe in that order. An index beyond the list falls back on the place of the
    // list itself.
    const auto needPlace = [&](std::size_t need) {
        return need < file.needLines.size() ? FilePlace{file.needLines[need], "hosts"}
                                            : file.wayValue;
    };
    const auto existingPlace = [&](std::size_t i) {
        return i < file.existing.size() ? FilePlace{file.existing[i].line, "block"}
                                        : file.existingList;
    };
    switch (refused.problem) {
    case RecipeProblem::Plan:
        // Among the refusals of the plan itself, only this one is placed at a single need; the
        // others point to the value of the way as a whole.
        if (refused.plan.problem == PlanProblem::NeedWithoutHosts)
            return needPlace(refused.plan.need);
        return file.wayValue;
    case RecipeProblem::NeedFindsNoRoom:
        return needPlace(refused.first);
    case RecipeProblem::ExistingOutsideBlock:
    case RecipeProblem::ExistingOverlap:
        return existingPlace(refused.first);
    case RecipeProblem::ExistingWithoutNeeds:
        return file.existingList;
    case RecipeProblem::GrowthWithoutNeeds:
        return file.growth;
    case RecipeProblem::NibbleWithoutNeeds:
    case RecipeProblem::NibbleOnIpv4:
        break;
    }
    return file.nibble;
}

// How far a file gets: refused, with faults, or read.
struct Study {
    // A refusal or a list with faults leaves `plan` empty. When neither is there, `plan` is set,
    // and `readPlanFile` relies on that.
    std::optional<PlanFileRefusal> refusal;
    std::vector<PlanFault> faults;
    std::optional<AddressPlan> plan;
};

Study study(QByteArrayView bytes) {
    Study out;
    // Records the refusal in `out` and returns a copy of it, so it can end the function at once
    // or, with the result dropped, only record the refusal for details to be added.
    const auto refuse = [&](PlanFileProblem problem, FilePlace place) {
        PlanFileRefusal refusal;
        refusal.problem = problem;
        refusal.place = std::move(place);
        out.refusal = refusal;
        return out;
    };
    // Asked before parsing, so a file over the limit costs no parsing time or memory. A file of
    // exactly the limit is read.
    if (bytes.size() > MaxPlanFileBytes)
        return refuse(PlanFileProblem::FileTooLarge, {});
    ReadFile file;
    {
        // The document is let go before the plan is made, whose pieces may then take its room.
        const ip::Outcome<json::Document, json::Refusal> parsed = json::parse(bytes);
        if (parsed.isRefused()) {
            const json::Refusal& bad = parsed.refusal();
            // Stays for problems of the parser that have no counterpart below, the syntax errors.
            // Too many values counts as a file that is too large, but with the line where they
            // went over.
            PlanFileProblem problem = PlanFileProblem::NotJson;
            if (bad.problem == json::Problem::NotUtf8)
                problem = PlanFileProblem::NotUtf8;
            else if (bad.problem == json::Problem::TooDeep)
                problem = PlanFileProblem::NestedTooDeep;
            else if (bad.problem == json::Problem::DuplicateKey)
                problem = PlanFileProblem::DuplicateKey;
            else if (bad.problem == json::Problem::TooManyValues)
                problem = PlanFileProblem::FileTooLarge;
            return refuse(problem, {bad.line, QString::fromUtf8(bad.key)});
        }
        // The reader holds a reference to the document and ends with it at the close of this
        // scope. What is needed later is in `file`, whose strings are copies.
        Reader reader(parsed.value());
        if (!reader.read(parsed.value().root(), file)) {
            out.refusal = reader.refusal;
            return out;
        }
    }
    out.faults = faultsOf(file);
    // Stopping here matters for the steps below: `withFileEntries` takes it for granted that the
    // entries are inside the block and apart, and that existing entries match the recipe's.
    if (!out.faults.empty())
        return out;

    // Copied rather than moved, because `placeOfRefusal` looks up the lines in `file.existing`
    // afterwards.
    for (const ReadExisting& read : file.existing)
        file.recipe.existing.push_back(read.subnet);
    // Gives the recipe away, so `file.recipe` must not be used from here on. The lines and places
    // stay in `file`.
    ip::Outcome<AddressPlan, RecipeRefusal> made = AddressPlan::make(std::move(file.recipe));
    if (made.isRefused()) {
        refuse(PlanFileProblem::PlanRefused, placeOfRefusal(file, made.refusal()));
        // Added after the call above has put a fresh refusal into `out`.
        out.refusal->recipe = made.refusal();
        return out;
    }
    // Pointers spare copying names and notes to put the entries in order. They stay valid because
    // `file.entries` does not change any more.
    std::vector<const PlanFileEntry*> entries;
    entries.reserve(file.entries.size());
    for (const ReadEntry& read : file.entries)
        entries.push_back(&read.entry);
    // The start address alone is enough to order by: two entries starting at one address would
    // overlap and have been reported as faults.
    const auto before = [](const PlanFileEntry* a, const PlanFileEntry* b) {
        return a->block.network() < b->block.network();
    };
    if (!std::is_sorted(entries.begin(), entries.end(), before))
        std::sort(entries.begin(), entries.end(), before);
    out.plan = withFileEntries(made.value(), entries);
    return out;
}

} // namespace

// A refusal goes before faults, and of the faults only the one on the earliest line is returned,
// as a refusal with its place and, for an overlap, the other place.
ip::Outcome<AddressPlan, PlanFileRefusal> readPlanFile(QByteArrayView bytes) {
    Study read = study(bytes);
    if (read.refusal)
        return *read.refusal;
    if (!read.faults.empty()) {
        const PlanFault& first = read.faults.front();
        PlanFileRefusal refusal;
        refusal.problem = first.problem;
        refusal.place = first.place;
        refusal.other = first.other;
        return refusal;
    }
    return std::move(*read.plan);
}

// An empty list means that the file also made a plan, which is dropped here. Making it is still of
// use: a recipe that yields no plan is found only then, and comes back as a refusal.
ip::Outcome<std::vector<PlanFault>, PlanFileRefusal> checkPlanFile(QByteArrayView bytes) {
    Study read = study(bytes);
    if (read.refusal)
        return *read.refusal;
    return std::move(read.faults);
}

} // namespace planning

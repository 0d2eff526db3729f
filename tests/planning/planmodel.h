#pragma once

// A plain model of a plan document for the tests: every entry kept as it is in a sorted list,
// free space worked out top-down (a block is free when no entry touches it, else its halves are
// looked at), and the edits as the plan document describes them, written the simplest way.

#include "ip/block.h"
#include "ip/count.h"
#include "planning/addressplan.h"
#include "planning/editrefusal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace planmodel {

struct Entry {
    planning::EntryKind kind = planning::EntryKind::Allocated;
    ip::Block block;
    QString name;
    QString note;
    std::optional<ip::Count> hosts;

    bool hasDetails() const { return !name.isEmpty() || !note.isEmpty() || hosts; }
};

class Model {
public:
    // The allocated and existing rows of `plan`, taken as they are.
    explicit Model(const planning::AddressPlan& plan);

    // Every row in address order, free ones included.
    std::vector<Entry> rows() const;
    // Each row as "kind number block name note hosts".
    QStringList rowTexts() const;

    // As AddressPlan's edits: nothing when done, the refusal otherwise; `changed` says whether
    // the rows changed.
    std::optional<planning::EditRefusal> split(quint64 row, int bits, bool& changed);
    std::optional<planning::EditRefusal> join(quint64 first, quint64 last, bool& changed);
    std::optional<planning::EditRefusal> rename(quint64 row, const QString& name, bool& changed);
    std::optional<planning::EditRefusal> annotate(quint64 row, const QString& note, bool& changed);
    std::optional<planning::EditRefusal> release(quint64 row, bool& changed);

private:
    void freeIn(const ip::Block& block, std::vector<Entry>& out) const;
    std::optional<std::size_t> entryOf(const ip::Block& block) const;
    void removeEntry(const ip::Block& block);
    void addEntry(Entry entry);

    ip::Block m_block;
    std::vector<Entry> m_entries;
};

// The rows of a plan in the model's text form, the first `limit` of them at most.
QStringList planRowTexts(const planning::AddressPlan& plan, int limit = 1 << 20);

} // namespace planmodel

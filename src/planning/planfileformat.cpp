/*
 * Translates ways and kinds to the words of the plan file and back, the way back by comparing with
 * the words that the forward functions give, so each word is spelled once.
 */
#include "planning/planfileformat.h"

namespace planning::planfile {

namespace {

// The lookups by name try only the values listed here, so a value missing from its list could be
// written but not read back.
constexpr PlanMode modes[] = {PlanMode::Count, PlanMode::Hosts, PlanMode::Prefix, PlanMode::Needs};
constexpr EntryKind kinds[] = {EntryKind::Allocated, EntryKind::Existing, EntryKind::Free};

} // namespace

const char* wayName(PlanMode mode) {
    switch (mode) {
    case PlanMode::Hosts:
        return "hosts";
    case PlanMode::Prefix:
        return "prefix";
    case PlanMode::Needs:
        return "needs";
    case PlanMode::Count:
        break;
    }
    return "count";
}

// The match is exact, case included; an unknown word gives no value.
std::optional<PlanMode> wayNamed(QByteArrayView name) {
    for (PlanMode mode : modes) {
        if (name == wayName(mode))
            return mode;
    }
    return std::nullopt;
}

const char* kindName(EntryKind kind) {
    switch (kind) {
    case EntryKind::Existing:
        return "existing";
    case EntryKind::Free:
        return "free";
    case EntryKind::Allocated:
        break;
    }
    return "allocated";
}

std::optional<EntryKind> kindNamed(QByteArrayView name) {
    for (EntryKind kind : kinds) {
        if (name == kindName(kind))
            return kind;
    }
    return std::nullopt;
}

} // namespace planning::planfile

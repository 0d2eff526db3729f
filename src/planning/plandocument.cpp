/*
 * Runs edits against the current plan and keeps the accepted results in the history. An edit never
 * changes the plan in place: it yields a new version or a refusal, and take() decides whether that
 * version is pushed.
 */
#include "planning/plandocument.h"

namespace planning {

std::optional<EditRefusal> PlanDocument::take(const ip::Outcome<AddressPlan, EditRefusal>& edited,
                                              PlanEdit edit) {
    // A refusal leaves the history untouched, and value() is only read after this check.
    if (edited.isRefused())
        return edited.refusal();
    // An edit that changes nothing hands back the same version and adds no history entry.
    if (!edited.value().isSameVersion(plan()))
        m_history.push(edited.value(), edit);
    return std::nullopt;
}

std::optional<EditRefusal> PlanDocument::split(RowNumber row, int bits) {
    return take(plan().split(row, bits), PlanEdit::Split);
}

std::optional<EditRefusal> PlanDocument::join(RowNumber first, RowNumber last) {
    return take(plan().join(first, last), PlanEdit::Join);
}

std::optional<EditRefusal> PlanDocument::rename(RowNumber row, const QString& name) {
    return take(plan().rename(row, name), PlanEdit::Rename);
}

std::optional<EditRefusal> PlanDocument::annotate(RowNumber row, const QString& note) {
    return take(plan().annotate(row, note), PlanEdit::Annotate);
}

std::optional<EditRefusal> PlanDocument::release(RowNumber row) {
    return take(plan().release(row), PlanEdit::Release);
}

// Bypasses take(): the refusal has another type, and a plan made afresh is pushed without
// comparing versions.
std::optional<RecipeRefusal> PlanDocument::replan(PlanRecipe recipe) {
    ip::Outcome<AddressPlan, RecipeRefusal> made = AddressPlan::make(std::move(recipe));
    if (made.isRefused())
        return made.refusal();
    m_history.push(std::move(made.value()), PlanEdit::Replan);
    return std::nullopt;
}

} // namespace planning

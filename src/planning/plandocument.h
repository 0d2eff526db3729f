#pragma once

#include "planning/addressplan.h"
#include "planning/edithistory.h"
#include "planning/editrefusal.h"
#include "planning/planrecipe.h"
#include "planning/reciperefusal.h"
#include "planning/rownumber.h"

#include <QString>

#include <optional>

namespace planning {

// What a step of a plan document did, for the Undo and Redo items.
enum class PlanEdit { Split, Join, Rename, Annotate, Release, Replan };

// A plan being edited: the current AddressPlan, each edit one step that undo takes back, and
// whether the current version is the one last saved. Every edit and every undo or redo takes
// logarithmic time at most (a re-plan takes what making the plan takes), and keeping the steps
// costs memory in the edits, not in the rows.
class PlanDocument {
public:
    // A document holding `plan`, clean (as opened, or new).
    explicit PlanDocument(AddressPlan plan) : m_history(std::move(plan)) {}

    const AddressPlan& plan() const { return m_history.current(); }

    // The edits of AddressPlan, each one step when it changes the plan (none when it does not,
    // as renaming a row to its own name), refused as AddressPlan refuses.
    std::optional<EditRefusal> split(RowNumber row, int bits);
    std::optional<EditRefusal> join(RowNumber first, RowNumber last);
    std::optional<EditRefusal> rename(RowNumber row, const QString& name);
    std::optional<EditRefusal> annotate(RowNumber row, const QString& note);
    std::optional<EditRefusal> release(RowNumber row);
    // The plan made again from `recipe` (changed needs, growth, nibble option or existing
    // subnets), dropping the hand edits: one step. Refused as AddressPlan::make refuses, the
    // plan unchanged.
    std::optional<RecipeRefusal> replan(PlanRecipe recipe);

    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    PlanEdit undoEdit() const { return m_history.undoLabel(); }
    PlanEdit redoEdit() const { return m_history.redoLabel(); }
    bool undo() { return m_history.undo(); }
    bool redo() { return m_history.redo(); }

    // The current version was saved (or opened).
    void markSaved() { m_history.markClean(); }
    // Unsaved changes: the current version is not the one last saved or opened.
    bool isModified() const { return !m_history.isClean(); }

private:
    std::optional<EditRefusal> take(const ip::Outcome<AddressPlan, EditRefusal>& edited,
                                    PlanEdit edit);

    EditHistory<AddressPlan, PlanEdit> m_history;
};

} // namespace planning

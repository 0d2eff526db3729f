#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace planning {

// Undo and redo over versions of a value, with a clean mark for the version last saved: a
// small stand-in for QUndoStack (which lives in QtGui) for values that share their unchanged
// parts between versions, so that each step costs what it changed. Label says what a step did.
template <class State, class Label> class EditHistory {
public:
    explicit EditHistory(State initial) { m_states.push_back(std::move(initial)); }

    const State& current() const { return m_states[m_at]; }

    // A new version after the current one; the versions that redo would have brought back go.
    void push(State next, Label label) {
        m_states.erase(m_states.begin() + std::ptrdiff_t(m_at) + 1, m_states.end());
        m_labels.erase(m_labels.begin() + std::ptrdiff_t(m_at), m_labels.end());
        if (m_clean && *m_clean > m_at)
            m_clean.reset();
        m_states.push_back(std::move(next));
        m_labels.push_back(std::move(label));
        ++m_at;
    }

    bool canUndo() const { return m_at > 0; }
    bool canRedo() const { return m_at + 1 < m_states.size(); }
    // What undo and redo would take back or bring back (canUndo, canRedo).
    const Label& undoLabel() const { return m_labels[m_at - 1]; }
    const Label& redoLabel() const { return m_labels[m_at]; }
    // Back or forward one step; false when there is none.
    bool undo() {
        if (!canUndo())
            return false;
        --m_at;
        return true;
    }
    bool redo() {
        if (!canRedo())
            return false;
        ++m_at;
        return true;
    }

    // The current version is the one saved; isClean() until another is current.
    void markClean() { m_clean = m_at; }
    bool isClean() const { return m_clean && *m_clean == m_at; }

private:
    std::vector<State> m_states;
    // m_labels[i] made m_states[i + 1].
    std::vector<Label> m_labels;
    std::size_t m_at = 0;
    std::optional<std::size_t> m_clean = std::size_t(0);
};

} // namespace planning

#pragma once

#include <utility>
#include <variant>

namespace ip {

// Either a value or the reason it could not be had: what the readers and planners return.
// Ask ok() before value(), or isRefused() before refusal().
template <class Value, class Refusal> class Outcome {
public:
    Outcome(Value value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Outcome(Refusal refusal) : m_state(std::in_place_index<1>, std::move(refusal)) {}

    bool ok() const { return m_state.index() == 0; }
    bool isRefused() const { return !ok(); }

    const Value& value() const { return std::get<0>(m_state); }
    Value& value() { return std::get<0>(m_state); }
    const Refusal& refusal() const { return std::get<1>(m_state); }

private:
    std::variant<Value, Refusal> m_state;
};

} // namespace ip

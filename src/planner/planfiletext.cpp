/*
 * Turns the plan into its file's bytes once, at construction, so writing needs no plan; a short
 * write counts as failure.
 */
#include "planner/planfiletext.h"

#include "planning/addressplan.h"
#include "planning/planfilewriter.h"

#include <QIODevice>

namespace planner {

PlanFileText::PlanFileText(const planning::AddressPlan& plan)
    : m_bytes(planning::planFileBytes(plan)) {}

bool PlanFileText::writeText(QIODevice& device) const {
    return device.write(m_bytes) == m_bytes.size();
}

} // namespace planner

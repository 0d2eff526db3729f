#pragma once

#include "planning/plandocument.h"

namespace planner {

// What holds the plan a PlanFileSession opens and saves: the 划分 page, or a test's stand-in.
class PlanDocumentHolder {
public:
    virtual ~PlanDocumentHolder() = default;
    // The document shown; none before anything is planned or opened.
    virtual planning::PlanDocument* document() = 0;
    // Shows `document`, read from a file, in place of the one shown.
    virtual void openDocument(planning::PlanDocument document) = 0;
    // Starts afresh, with no plan.
    virtual void clearDocument() = 0;
};

} // namespace planner

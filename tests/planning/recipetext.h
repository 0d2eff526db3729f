#pragma once

// Recipes for the tests written as one line: "BLOCK WAY VALUE [existing NAME=BLOCK,...]
// [growth G] [nibble]", WAY one of count, hosts, prefix, needs (VALUE "NAME=HOSTS,..." or "-"
// for none).

#include "planning/planrecipe.h"

#include <QString>

namespace planmodel {

planning::PlanRecipe recipeOf(const QString& text);

} // namespace planmodel

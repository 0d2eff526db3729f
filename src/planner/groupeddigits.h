#pragma once

#include <QString>

namespace planner {

// Plain decimal digits in groups of three, 4,194,302, as long counts read more easily.
QString groupedDigits(const QString& digits);

} // namespace planner

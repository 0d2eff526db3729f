#pragma once

#include "ip/block.h"

#include <QString>

#include <optional>

class QWidget;

// The small questions an edit of the result table asks, each in a dialog of its own.
namespace planner {

// Into how many parts to split `block`: 2^bits, bits from 1 to `mostBits`; none when the user
// cancels.
std::optional<int> askSplitBits(QWidget* parent, const ip::Block& block, int mostBits);

// The note of `block`, starting from `note`; none when the user cancels.
std::optional<QString> askNote(QWidget* parent, const ip::Block& block, const QString& note);

} // namespace planner

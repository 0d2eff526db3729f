#pragma once

#include <QByteArray>

#include <functional>

namespace cli {

// Where tavrel-plan's messages go: standard error.
using MessageWriter = std::function<void(const QByteArray&)>;

} // namespace cli

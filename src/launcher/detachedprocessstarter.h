#pragma once

#include "launcher/processstarter.h"

namespace launcher {

// The real starter: QProcess::startDetached with an argument list.
class DetachedProcessStarter : public ProcessStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory) override;
};

} // namespace launcher

#pragma once

#include "cli/programinput.h"

namespace cli {

// The input read from a file descriptor.
class InputStream : public ProgramInput {
public:
    explicit InputStream(int fd);

    qint64 read(char* data, qint64 size) override;
    QString failure() const override;

private:
    int m_fd;
    int m_error = 0;
};

} // namespace cli

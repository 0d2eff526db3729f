#pragma once

#include "cli/programoutput.h"

namespace cli {

// The output written to a file descriptor in large blocks; once a write fails nothing more is
// written, so the writers stop early.
class OutputStream : public ProgramOutput {
public:
    explicit OutputStream(int fd);

    // Flushes and closes the descriptor; a delayed write error reported by close() counts.
    End close() override;
    QString failure() const override;

protected:
    bool deliver(const char* data, qint64 n) override;

private:
    int m_fd;
    End m_end = End::Written;
    int m_error = 0;
};

} // namespace cli

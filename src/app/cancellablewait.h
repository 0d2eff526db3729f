#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace app {

// Keeps a long piece of work on the window's thread in the user's hands. The work asks
// keepGoing() often; once it has run for a moment, the wait cursor shows, the windows are
// repainted now and then, and Escape stops the work. Other input meanwhile is dropped, so
// nothing the work reads can change under it. Everything ends with the object.
class CancellableWait : public QObject {
public:
    explicit CancellableWait(int quietMs = 150);
    ~CancellableWait() override;

    // False once the user has pressed Escape.
    bool keepGoing();
    // Restores the cursor and stops watching input, before the caller shows its outcome.
    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_clock;
    qint64 m_nextLookMs;
    bool m_watching = false;
    bool m_cancelled = false;
};

} // namespace app

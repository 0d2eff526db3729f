#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace app {

class MessageBoxes;

// Whether a handler goes on after a step that can stop it.
enum class Flow { GoOn, Stop };

// The window's handlers run one inside another: a setter's change event runs the next handler
// before the setter returns. A handler that meets a conversion error (or a file error) stops
// where it stands and what it wrote stays; every handler around it stops after the call that ran
// it, and the outermost shows the message once, when it ends.
class NestedHandlers {
public:
    // The boxes are borrowed and must outlive this object.
    explicit NestedHandlers(MessageBoxes& boxes) : m_boxes(boxes) {}

    // Runs one handler's body, which returns Stop where it stopped and GoOn where it ended.
    template <typename Body> void run(Body body) {
        ++m_depth;
        const Flow flow = body();
        // A body that goes on past a stopped nested handler has missed a check.
        Q_ASSERT((flow == Flow::Stop) == m_message.has_value());
        Q_UNUSED(flow);
        --m_depth;
        if (m_depth == 0 && m_message)
            showMessage();
    }

    // Stops the running handler with `message`, and the handlers around it; returns Stop for
    // the body to return.
    [[nodiscard]] Flow stop(const QString& message);

    // After a call that may have run a nested handler: Stop when one stopped.
    [[nodiscard]] Flow afterNestedCall() const { return m_message ? Flow::Stop : Flow::GoOn; }

private:
    void showMessage();

    MessageBoxes& m_boxes;
    int m_depth = 0;
    std::optional<QString> m_message;
};

} // namespace app

/*
 * Keeps the first message that stops a chain of handlers, and shows it.
 */
#include "app/nestedhandlers.h"

#include "app/messageboxes.h"

namespace app {

Flow NestedHandlers::stop(const QString& message) {
    if (!m_message)
        m_message = message;
    return Flow::Stop;
}

void NestedHandlers::showMessage() {
    // Taken out first, so a handler run while the box is open starts without a stop.
    const QString message = *m_message;
    m_message.reset();
    m_boxes.error(message);
}

} // namespace app

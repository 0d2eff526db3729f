#pragma once

#include <QGroupBox>

namespace app {

// A group box whose caption sits on the frame's top line, so that the contents keep the
// coordinates they were laid out with whatever the style's own caption metrics.
class CaptionGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit CaptionGroup(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app

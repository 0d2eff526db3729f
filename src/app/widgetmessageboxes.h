#pragma once

#include "app/messageboxes.h"

#include <QPointer>
#include <QWidget>

namespace app {

// MessageBoxes shown as QMessageBox dialogs, modal to the given window.
class WidgetMessageBoxes : public MessageBoxes {
public:
    explicit WidgetMessageBoxes(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    void plain(const QString& text) override;
    void error(const QString& text) override;
    bool warning(const QString& text) override;
    void confirm(const QString& text) override;
    bool question(const QString& text) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace app

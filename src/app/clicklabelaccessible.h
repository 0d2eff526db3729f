#pragma once

#include <QAccessibleWidget>

namespace app {

class ClickLabel;

// A clickable label or picture as screen readers see it: a button that can be pressed.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel* label);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes Qt build this interface for every ClickLabel; safe to call more than once.
    static void install();
};

} // namespace app

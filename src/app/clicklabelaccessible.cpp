/*
 * Presents ClickLabel to assistive tools as a button: install() registers a factory with Qt, and
 * the interface it builds passes the press action on to the label's click().
 */
#include "app/clicklabelaccessible.h"

#include "app/clicklabel.h"

namespace app {

namespace {

QAccessibleInterface* clickLabelFactory(const QString& className, QObject* object) {
    // Qt tries the object's own class name, then those of its base classes, so classes derived
    // from ClickLabel match too.
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

} // namespace

ClickLabelAccessible::ClickLabelAccessible(ClickLabel* label)
    : QAccessibleWidget(label, QAccessible::Button) {}

QStringList ClickLabelAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ClickLabelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        static_cast<ClickLabel*>(widget())->click();
    else
        QAccessibleWidget::doAction(actionName);
}

void ClickLabelAccessible::install() {
    // The static's initialiser runs once, however many labels call this.
    static const bool installed = [] {
        QAccessible::installFactory(clickLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace app

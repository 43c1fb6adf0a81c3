// A factory of accessible interfaces for widgets that carry a role of their own.
#include "base/qt/accessible_roles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace porukano {

namespace {

// Gives widgets an accessible role of their own by storing it as a dynamic property, which a
// factory registered with Qt reads when it builds a widget's interface. The role is copied at that
// moment, so it has to be set before the interface is first asked for.
constexpr const char* kRoleProperty = "porukanoAccessibleRole";

QAccessibleInterface* interfaceWithRole(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    // Null makes Qt try its other factories, so widgets without the property keep their usual
    // interface.
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void installAccessibleRoles() {
    // The static's initializer runs once; the comma supplies a value, since installFactory returns
    // none.
    static const bool installed = (QAccessible::installFactory(interfaceWithRole), true);
    (void)installed;
}

void setAccessible(QWidget* widget, QAccessible::Role role, const QString& name) {
    widget->setProperty(kRoleProperty, static_cast<int>(role));
    widget->setAccessibleName(name);
}

void announceName(QWidget* widget, const QString& text) {
    if (widget->accessibleName() == text) return;
    // Set before the event goes out, so that a reader answering it finds the new name.
    widget->setAccessibleName(text);
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announceDescription(QWidget* widget, const QString& text) {
    if (widget->accessibleDescription() == text) return;
    widget->setAccessibleDescription(text);
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace porukano

// A factory of accessible interfaces for widgets that carry a role of their own, and the names and
// announcements screen readers hear.
#include "base/qt/accessible_roles.h"

#include "base/qt/ruby_text.h"
#include "base/speech.h"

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

QString spoken(const QString& text) { return spokenForm(text); }

}  // namespace

// Said as its readings say, with the numbers and the signs in words, whether or not the readings are drawn.
QString spokenForm(const QString& text) { return QString::fromStdString(spokenText(textWithReadings(text))); }

void installAccessibleRoles() {
    // The static's initializer runs once; the comma supplies a value, since installFactory returns
    // none.
    static const bool installed = (QAccessible::installFactory(interfaceWithRole), true);
    (void)installed;
}

void setAccessible(QWidget* widget, QAccessible::Role role, const QString& name) {
    widget->setProperty(kRoleProperty, static_cast<int>(role));
    widget->setAccessibleName(spoken(name));
}

// Qt tells the reader of a new name or description itself.
void setSpokenName(QWidget* widget, const QString& text) {
    if (widget->accessibleName() != spoken(text)) widget->setAccessibleName(spoken(text));
}

void setSpokenDescription(QWidget* widget, const QString& text) {
    if (widget->accessibleDescription() != spoken(text)) widget->setAccessibleDescription(spoken(text));
}

void announce(QWidget* notice, const QString& text) {
    if (text.isEmpty()) return;
    notice->setAccessibleName(spoken(text));
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) { setAccessible(this, QAccessible::Notification, {}); }

}  // namespace porukano

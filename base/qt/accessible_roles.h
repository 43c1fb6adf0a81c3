// The roles screen readers are told for the program's own widgets: a picture or label that works as a
// button is a button, a window's drawing a canvas.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace porukano {

// Before any window is made; a second call does nothing.
void installAccessibleRoles();

// The role and the name a screen reader gives the widget.
void setAccessible(QWidget* widget, QAccessible::Role role, const QString& name);

// Tells screen readers that the widget's name or description has become `text`, when it has.
void announceName(QWidget* widget, const QString& text);
void announceDescription(QWidget* widget, const QString& text);

}  // namespace porukano

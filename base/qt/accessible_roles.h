// What screen readers are told of the program's widgets: their roles (a picture or label that works as
// a button is a button, a window's drawing a canvas, the status line a notification), their names,
// and the texts they read out as the game goes. Every name and announcement is made here, once.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QString>

class QWidget;

namespace porukano {

// What a screen reader is given for a text the windows show: every name and announcement below is it.
QString spokenForm(const QString& text);

// Before any window is made; a second call does nothing.
void installAccessibleRoles();

// The role and the name a screen reader gives the widget; the role before any text of the widget's
// own, since the reader learns it when the widget first speaks.
void setAccessible(QWidget* widget, QAccessible::Role role, const QString& name);

// The widget's name or description becomes `text`; the screen reader hears of a change once, and of
// no change at all. A reader speaks such a change of the widget that has the focus (the cursor's cell
// on the board), not of others.
void setSpokenName(QWidget* widget, const QString& text);
void setSpokenDescription(QWidget* widget, const QString& text);

// A widget with the role of a notification says `text`: its name becomes the text, and it tells the
// reader that it shows, which a reader speaks wherever the focus is (Orca speaks a notification as it
// appears). An empty text says nothing.
void announce(QWidget* notice, const QString& text);

// A label that tells screen readers what changes on it: the status line, what たしかめる said, the
// newest line of the record (unseen). Qt's own labels cannot take another role.
class NoticeLabel : public QLabel {
    Q_OBJECT

public:
    explicit NoticeLabel(QWidget* parent = nullptr);
};

}  // namespace porukano

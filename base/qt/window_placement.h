// The size and place of a window on its screen: as large as asked where it fits, never smaller than
// legible, in the middle of the screen.
#pragma once

#include <QSize>
#include <QSizeF>

class QWidget;

namespace porukano {

// The largest scale, up to `wanted` pixels per twip, at which a top-level window whose client area
// shows `twips`, with `extra` pixels of its own beside them (a menu bar), fits with its frame in the
// available area of the screen it opens on.
double scaleThatFits(const QWidget* window, QSizeF twips, QSize extra, double wanted);

// Three quarters of the design size in the screen's own pixels: below it the 9-point texts would drop
// under 9 device pixels.
double legibleScale(const QWidget* window);

// The smallest scale a window may be made: the legible scale, or the scale it opened at where that is
// smaller.
double smallestScale(const QWidget* window, double opensAt);

// Puts a top-level window in the middle of the screen it is on, its frame inside the available area.
void centreOnScreen(QWidget* window);

}  // namespace porukano

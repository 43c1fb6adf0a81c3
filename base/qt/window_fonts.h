// The two Japanese faces of the windows with their stand-ins, and the placing of windows on the screen.
#pragma once

#include "base/controls.h"

#include <QFont>

class QWidget;

namespace porukano {

// A font of the given size in points, drawn at `pixelsPerTwip` (1/15 at design size on a 96-dpi screen).
// The family list names Japanese stand-ins in order, so that digits and Latin letters stay in a
// Japanese face instead of falling back to a Latin one.
QFont windowFont(FontFace face, double points, double pixelsPerTwip, bool bold = false, bool italic = false);
QFont windowFont(const ControlFont& font, double pixelsPerTwip);

// Puts a top-level window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);

}  // namespace porukano

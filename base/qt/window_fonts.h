// The two Japanese faces of the windows with their stand-ins, and the placing of windows on the screen.
#pragma once

#include "base/controls.h"

#include <QFont>
#include <QSize>
#include <QStringList>

class QWidget;

namespace porukano {

// The two faces the windows are designed for (IPAGothic and MotoyaLMaru, or the faces of Windows)
// that are not installed, and an installed face with Japanese glyphs that then serves in their place,
// empty when there is none. Found once, after the application has started.
struct JapaneseFaces {
    QStringList missing;
    QString standIn;
};
const JapaneseFaces& japaneseFaces();
// What a teacher must know when a face is missing, in Japanese and in English; empty when none is.
QString missingFacesMessage();

// A font of the given size in points, drawn at `pixelsPerTwip` (1/15 at design size on a 96-dpi screen).
// The family list names Japanese stand-ins in order, so that digits and Latin letters stay in a
// Japanese face instead of falling back to a Latin one.
QFont windowFont(FontFace face, double points, double pixelsPerTwip, bool bold = false, bool italic = false);
QFont windowFont(const ControlFont& font, double pixelsPerTwip);

// The largest scale, up to `wanted` pixels per twip, at which a top-level window whose client area
// shows `twips`, with `extra` pixels of its own beside them (a menu bar), fits with its frame in the
// available area of the screen it opens on.
double scaleThatFits(const QWidget* window, QSizeF twips, QSize extra, double wanted);

// The smallest scale a window may be made: three quarters of its design size in the screen's own
// pixels, so that its 9-point texts stay legible, or the scale it opened at where that is smaller.
double smallestScale(const QWidget* window, double opensAt);

// Puts a top-level window in the middle of the screen it is on, its frame inside the available area.
void centreOnScreen(QWidget* window);

}  // namespace porukano

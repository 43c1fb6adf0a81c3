// The two Japanese faces of the windows with their stand-ins, and the fonts of every size.
#pragma once

#include "base/controls.h"

#include <QFont>
#include <QStringList>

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

}  // namespace porukano

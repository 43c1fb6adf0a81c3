// Texts drawn with their readings (ふりがな) above the kanji: which shown texts have readings, whether
// the windows draw them, and how a text is laid out with them.
#pragma once

#include "base/ruby.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>
#include <vector>

class QPainter;

namespace porukano {

// Whether the windows draw the readings: ふりがな on.
void setReadingsShown(bool shown);
bool readingsShown();

// A text the windows show, given with its readings: from now on wherever it is drawn its readings
// can stand over it. A text without readings is not kept.
void keepReadings(std::string_view withReadings);
void keepReadings(const Wording& wording);

// The readings' font: the same face at half the size.
QFont readingFont(const QFont& base);
// How much taller a line of that font is with readings above it.
int readingsHeight(const QFont& base);

// One line of a text laid out with its readings: where each piece's base and reading stand, from the
// line's left and from the top of its reading row.
struct RubyPiece {
    QString base;
    QString reading;
    QRectF baseBox;
    QRectF readingBox;  // empty for plain text
};
struct RubyLine {
    std::vector<RubyPiece> pieces;
    qreal width = 0;
    qreal height = 0;
};

// The text `shown` (which may carry the invisible joiners of a wrapping label) laid out in `font` into
// lines no wider than `width` where it may wrap, breaking between phrases; empty where no readings
// were kept for it.
std::vector<RubyLine> rubyLines(const QString& shown, const QFont& font, qreal width, bool wrap);

// Draws the lines inside `rect` as the alignment flags say, in the painter's pen; false where `shown`
// has no readings kept, and nothing is drawn then.
bool drawWithReadings(QPainter& painter, const QRect& rect, int flags, const QString& shown);

}  // namespace porukano

// Texts drawn with their readings (ふりがな) above the kanji: which shown texts have readings, whether
// the windows draw them, and how a text is laid out with them.
#pragma once

#include "base/ruby.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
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
// Every fixed text of the design table: the windows', the menus' and the message boxes'. Once, before
// any window is made.
void keepFixedReadings();
// A sentence of the game for a widget: its readings are kept, its text is what the widget shows.
QString shownText(const Sentence& sentence);

// A shown text with the readings kept for it, or as it is where none were.
std::string textWithReadings(const QString& shown);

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
    qreal readingRow = 0;  // the top of its height that the readings take
};

// The text `shown` (which may carry the invisible joiners of a wrapping label) laid out in `font` into
// lines no wider than `width` where it may wrap, breaking between phrases; empty where no readings
// were kept for it.
std::vector<RubyLine> rubyLines(const QString& shown, const QFont& font, qreal width, bool wrap);
// The same for a text with its readings given.
std::vector<RubyLine> layoutRuby(std::string_view withReadings, const QFont& font, qreal width, bool wrap);

// Draws the lines inside `rect` as the alignment flags say, in the painter's pen; false where `shown`
// has no readings kept, and nothing is drawn then.
bool drawWithReadings(QPainter& painter, const QRect& rect, int flags, const QString& shown);
// The same for a text with its readings given (a printed page's).
void drawRuby(QPainter& painter, const QRectF& rect, int flags, std::string_view withReadings);
// A text that a window paints itself: with its readings while the windows draw them, else as it is.
void drawSentence(QPainter& painter, const QRect& rect, int flags, const Sentence& text);

// Where a text drawn through the windows' style went, in the coordinates of what is painted on (a
// window's picture when a window is grabbed): each reading's box, each box of the text itself, and the
// clip that bounds them. For the tests that measure the readings from the drawing.
struct DrawnText {
    QString text;
    std::vector<QRectF> readings;
    std::vector<QRectF> bases;
    QRectF clip;
};
// Every text drawn from now on is told to `watch`; none is for no one.
void watchDrawnTexts(std::function<void(const DrawnText&)> watch);
// A text drawn without readings, in `rect` with those flags.
void noteDrawnText(const QPainter& painter, const QRect& rect, int flags, const QString& text);

}  // namespace porukano

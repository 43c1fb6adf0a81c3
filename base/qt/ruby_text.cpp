// The readings kept for the texts the windows show, and their layout above the bases.
#include "base/qt/ruby_text.h"

#include "base/controls.h"
#include "base/phrases.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>

namespace porukano {

namespace {

bool gShown = false;
std::function<void(const DrawnText&)> gWatch;

// The boxes in the painted device's coordinates, with the clip the painter keeps them in.
void tellDrawn(const QPainter& painter, const QString& text, const std::vector<QRectF>& readings, const std::vector<QRectF>& bases) {
    if (!gWatch) return;
    // Logical pixels of what is painted on, wherever a widget lies in it.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform to = painter.deviceTransform() * QTransform::fromScale(1 / ratio, 1 / ratio);
    DrawnText drawn{text, {}, {}, {}};
    for (const QRectF& box : readings) drawn.readings.push_back(to.mapRect(box));
    for (const QRectF& box : bases) drawn.bases.push_back(to.mapRect(box));
    // A widget is painted inside its own rectangle, which the paint engine keeps in device pixels.
    const QRegion widget = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    drawn.clip = widget.isEmpty() ? QRectF(QPointF(), QSizeF(painter.device()->width(), painter.device()->height()))
                                  : QRectF(QRectF(widget.boundingRect()).topLeft() / ratio, QRectF(widget.boundingRect()).size() / ratio);
    if (painter.hasClipping()) {
        drawn.clip = drawn.clip.intersected(to.mapRect(painter.clipBoundingRect()));
    }
    gWatch(drawn);
}

// The shown text of each text given with readings, and that text.
std::unordered_map<std::string, std::string>& keptReadings() {
    static std::unordered_map<std::string, std::string> kept;
    return kept;
}

// A wrapping label's text holds invisible joiners and break opportunities between its characters.
std::string withoutJoiners(const QString& shown) {
    QString text = shown;
    text.remove(QChar(0x2060));
    text.remove(QChar(0x200B));
    return text.toStdString();
}

// Where a line may break: after each phrase but the last.
std::set<std::size_t> phraseEnds(const std::string& plain) {
    std::set<std::size_t> ends;
    std::size_t at = 0;
    for (const std::string& phrase : phrasesOf(plain)) ends.insert(at += phrase.size());
    return ends;
}

// A piece that a line may not break before, unless it starts a phrase; a line break is a piece of its own.
struct Atom {
    RubySegment segment;
    bool startsPhrase = false;
};

// The plain pieces cut at the phrases' ends and at line breaks; a base with its reading stays whole.
std::vector<Atom> atomsOf(const std::string& withReadings) {
    const std::string plain = plainText(withReadings);
    const std::set<std::size_t> ends = phraseEnds(plain);
    std::vector<Atom> atoms;
    std::size_t at = 0;
    for (const RubySegment& segment : rubySegments(withReadings)) {
        if (!segment.reading.empty()) {
            atoms.push_back({segment, ends.count(at) > 0});
            at += segment.base.size();
            continue;
        }
        std::size_t from = 0;
        for (std::size_t i = 1; i <= segment.base.size(); ++i) {
            const bool cut = i == segment.base.size() || ends.count(at + i) || segment.base[i] == '\n' || segment.base[i - 1] == '\n';
            if (!cut) continue;
            atoms.push_back({{segment.base.substr(from, i - from), ""}, ends.count(at + from) > 0});
            from = i;
        }
        at += segment.base.size();
    }
    return atoms;
}

}  // namespace

void setReadingsShown(bool shown) { gShown = shown; }
bool readingsShown() { return gShown; }

void keepReadings(std::string_view withReadings) {
    std::string plain = plainText(withReadings);
    if (plain == withReadings) return;
    keptReadings().insert_or_assign(std::move(plain), std::string(withReadings));
}

void keepReadings(const Wording& wording) { keepReadings(wording.withReadings()); }

void keepFixedReadings() {
    for (const WindowDesign* design : {&splashDesign(), &mainDesignWithAids(), &popupDesign(), &conversionDesignWithAids(),
                                       &settingsDesign()}) {
        keepReadings(design->caption);
        for (const MenuEntry& menu : design->menus) keepReadings(menu.text);
        for (const Control& c : design->controls) {
            for (const Wording& w : {c.textWording(), c.toolTipWording(), c.spokenWording()}) keepReadings(w);
        }
    }
    const MessageBoxDesign& box = messageBoxDesign();
    for (const Wording& w : {box.caption, box.ok, box.cancel}) keepReadings(w);
}

QString shownText(const Sentence& sentence) {
    keepReadings(sentence.ruby());
    return QString::fromStdString(sentence.text());
}

std::string textWithReadings(const QString& shown) {
    const std::string plain = withoutJoiners(shown);
    const auto kept = keptReadings().find(plain);
    return kept == keptReadings().end() ? rubyLiteral(plain) : kept->second;
}

QFont readingFont(const QFont& base) {
    QFont font = base;
    if (base.pixelSize() > 0) {
        font.setPixelSize(std::max(1, base.pixelSize() / 2));
    } else {
        font.setPointSizeF(std::max(1.0, base.pointSizeF() / 2));
    }
    font.setBold(false);
    return font;
}

int readingsHeight(const QFont& base) { return static_cast<int>(std::ceil(QFontMetricsF(readingFont(base)).height())); }

std::vector<RubyLine> rubyLines(const QString& shown, const QFont& font, qreal width, bool wrap) {
    const auto kept = keptReadings().find(withoutJoiners(shown));
    if (kept == keptReadings().end()) return {};
    return layoutRuby(kept->second, font, width, wrap);
}

std::vector<RubyLine> layoutRuby(std::string_view withReadings, const QFont& font, qreal width, bool wrap) {
    const QFontMetricsF baseMetrics(font);
    const QFontMetricsF readingMetrics(readingFont(font));
    const qreal readingRow = std::ceil(readingMetrics.height());
    const qreal lineHeight = readingRow + std::ceil(baseMetrics.height());
    const RubyLine blankLine{{}, 0, lineHeight, readingRow};
    std::vector<RubyLine> lines(1, blankLine);
    std::vector<RubyPiece> phrase;  // the pieces since the last place a line may break
    qreal phraseWidth = 0;
    const auto endPhrase = [&] {
        RubyLine& line = lines.back();
        if (wrap && !line.pieces.empty() && line.width + phraseWidth > width) lines.push_back(blankLine);
        for (RubyPiece& piece : phrase) {
            piece.baseBox.translate(lines.back().width, 0);
            piece.readingBox.translate(lines.back().width, 0);
            lines.back().pieces.push_back(piece);
        }
        lines.back().width += phraseWidth;
        phrase.clear();
        phraseWidth = 0;
    };
    for (const Atom& atom : atomsOf(std::string(withReadings))) {
        if (atom.startsPhrase) endPhrase();
        if (atom.segment.base == "\n") {
            endPhrase();
            lines.push_back(blankLine);
            continue;
        }
        const QString base = QString::fromStdString(atom.segment.base);
        const QString reading = QString::fromStdString(atom.segment.reading);
        const qreal baseWidth = baseMetrics.horizontalAdvance(base);
        const qreal readingWidth = reading.isEmpty() ? 0 : readingMetrics.horizontalAdvance(reading);
        // A reading longer than its base spreads the base rather than running over its neighbours.
        const qreal pieceWidth = std::max(baseWidth, readingWidth);
        RubyPiece piece{base, reading,
                        QRectF(phraseWidth + (pieceWidth - baseWidth) / 2, readingRow, baseWidth, lineHeight - readingRow),
                        reading.isEmpty() ? QRectF() : QRectF(phraseWidth + (pieceWidth - readingWidth) / 2, 0, readingWidth, readingRow)};
        phrase.push_back(piece);
        phraseWidth += pieceWidth;
    }
    endPhrase();
    return lines;
}

bool drawWithReadings(QPainter& painter, const QRect& rect, int flags, const QString& shown) {
    const auto kept = keptReadings().find(withoutJoiners(shown));
    if (kept == keptReadings().end()) return false;
    drawRuby(painter, rect, flags, kept->second);
    return true;
}

void drawRuby(QPainter& painter, const QRectF& rect, int flags, std::string_view withReadings) {
    const std::vector<RubyLine> lines = layoutRuby(withReadings, painter.font(), rect.width(), (flags & Qt::TextWordWrap) != 0);
    qreal height = 0;
    for (const RubyLine& line : lines) height += line.height;
    // Where the place holds the text with its readings, they stand in it as aligned; where it has room
    // for the text alone (a menu bar's item), the text stays where it would stand and the readings go
    // above it, into the room the item leaves there.
    const qreal readingRow = lines.front().readingRow;
    const bool fits = height <= rect.height();
    const qreal aligned = fits ? height : height - readingRow;
    qreal top = rect.top();
    if (flags & Qt::AlignBottom) top = rect.top() + rect.height() - aligned;
    if (flags & Qt::AlignVCenter) top = rect.top() + (rect.height() - aligned) / 2;
    if (!fits) top -= readingRow;
    const QFont baseFont = painter.font();
    const QFont smallFont = readingFont(baseFont);
    std::vector<QRectF> readingBoxes;
    std::vector<QRectF> baseBoxes;
    painter.save();
    for (const RubyLine& line : lines) {
        qreal left = rect.left();
        if (flags & Qt::AlignRight) left = rect.left() + rect.width() - line.width;
        if (flags & Qt::AlignHCenter) left = rect.left() + (rect.width() - line.width) / 2;
        for (const RubyPiece& piece : line.pieces) {
            painter.setFont(baseFont);
            baseBoxes.push_back(piece.baseBox.translated(left, top));
            painter.drawText(baseBoxes.back(), Qt::AlignCenter | Qt::TextSingleLine, piece.base);
            if (piece.reading.isEmpty()) continue;
            painter.setFont(smallFont);
            readingBoxes.push_back(piece.readingBox.translated(left, top));
            painter.drawText(readingBoxes.back(), Qt::AlignCenter | Qt::TextSingleLine, piece.reading);
        }
        top += line.height;
    }
    painter.restore();
    tellDrawn(painter, QString::fromStdString(plainText(withReadings)), readingBoxes, baseBoxes);
}

void drawSentence(QPainter& painter, const QRect& rect, int flags, const Sentence& text) {
    if (readingsShown() && text.ruby() != text.text()) {
        drawRuby(painter, rect, flags, text.ruby());
    } else {
        painter.drawText(rect, flags, QString::fromStdString(text.text()));
    }
}

void watchDrawnTexts(std::function<void(const DrawnText&)> watch) { gWatch = std::move(watch); }

void noteDrawnText(const QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (gWatch) tellDrawn(painter, text, {}, {QFontMetricsF(painter.font()).boundingRect(QRectF(rect), flags, text)});
}

}  // namespace porukano

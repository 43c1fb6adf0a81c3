// The conversion window: its opening, the selection state machine on the mouse events, the redraw
// after every release, and leaving it. No sequence of events changes how many red cells it holds.
#include "screens/form3.h"

#include "base/question_box.h"
#include "screens/printed_pages.h"
#include "settings/settings.h"

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

constexpr int kBaseAreaCells = 21;
constexpr int kWideExtra = 5;
constexpr double kAreaBorder = 10;  // the grey area and its frame reach 10 twips past the outer lines
constexpr double kInset = 10;       // a red cell leaves its right and bottom grid lines visible

// Whole cells that a length in twips spans, as the selection's 300n + 10 twips gives n; a block carried
// far beyond the window counts as a million cells away.
int cellsIn(double twips) {
    const double far = CellGeometry::kFarCells;
    return static_cast<int>(std::clamp(std::floor(twips / kConversionArea.pitch), -far, far));
}
// Hundreds of twips in a length, for the edges of the lifted and the put-down rectangle.
double hundredsIn(double twips) { return 100 * std::floor(twips / 100); }

}  // namespace

ConversionState Form3::state() const {
    if (view_.shape1.opaque) return ConversionState::Carrying;
    if (anchorcol_ != 0 && anchorrow_ != 0) return ConversionState::Selecting;
    return ConversionState::Idle;
}

int Form3::areaCells() const { return kBaseAreaCells + grid_.widthextra; }

double Form3::areaEnd() const { return kConversionArea.lineAt(areaCells()); }

bool Form3::insideArea(int column, int row) const {
    return column >= 1 && column <= areaCells() && row >= 1 && row <= areaCells();
}

void Form3::open() {
    grid_.widthextra = settings_.dankai4 ? kWideExtra : 0;
    canvas_.clear();
    const double outer = kConversionArea.origin - kAreaBorder;
    canvas_.fill(outer, outer, areaEnd() + kAreaBorder, areaEnd() + kAreaBorder, kLightGrey);
    drawGridIfChosen();
    const KeptScreen& screen = record_.history[static_cast<std::size_t>(pickedscreen_)];
    for (int i = 1; i <= kFieldCells; ++i) {
        for (int j = 1; j <= kFieldCells; ++j) {
            if (screen[i][j] != kRed) continue;
            canvas_.fill(kConversionArea.lineAt(i - 1) + kInset, kConversionArea.lineAt(j - 1) + kInset,
                         kConversionArea.lineAt(i) - kInset, kConversionArea.lineAt(j) - kInset, kRedPaint);
        }
    }
    drawFrame();
    for (auto& column : grid_.shapegrid) column.fill(kEmpty);
    // Yellow codes come along unchanged; they are never drawn and count as free.
    for (int i = 1; i <= kFieldCells; ++i) {
        for (int j = 1; j <= kFieldCells; ++j) grid_.shapegrid[i][j] = screen[i][j];
    }
    view_.visible = true;
}

void Form3::mousePress(MouseButton button, double x, double y) {
    const double start = kConversionArea.origin;
    if (!(x > start && x < areaEnd() && y > start && y < areaEnd())) return;
    Rectangle& shape = view_.shape1.place;
    if (button == MouseButton::Right) {
        // Turning a selection while it is dragged would lift cells that were never selected.
        if (state() == ConversionState::Selecting) return;
        const double turned = std::round(shape.width);
        shape.width = shape.height;
        shape.height = turned;
        return;
    }
    const int column = kConversionArea.cellAt(x);
    const int row = kConversionArea.cellAt(y);
    if (grid_.shapegrid[column][row] == kRed && !view_.shape1.opaque) startSelection(column, row);
    const double reach = areaEnd() + 150;  // the snap brings a block that ends before this inside
    if (state() == ConversionState::Carrying && x > shape.width / 2 + start && y > shape.height / 2 + start &&
        x < reach - shape.width / 2 && y < reach - shape.height / 2) {
        putDown();
    }
}

void Form3::startSelection(int column, int row) {
    anchorcol_ = column;
    anchorrow_ = static_cast<std::uint8_t>(row);
    view_.shape1.visible = true;
    view_.shape1.place = {kConversionArea.lineAt(column - 1), kConversionArea.lineAt(row - 1), 0, 0};
}

// The block snaps to the nearest grid lines; it stays carried where it would cover red or leave the area.
void Form3::putDown() {
    const Rectangle& shape = view_.shape1.place;
    const int c0 = cellsIn(shape.left + 50);
    const int r0 = cellsIn(shape.top + 50);
    const int columns = cellsIn(shape.width);
    const int rows = cellsIn(shape.height);
    if (columns > 0 && rows > 0 && !(insideArea(c0 + 1, r0 + 1) && insideArea(c0 + columns, r0 + rows))) return;
    for (int i = c0 + 1; i <= c0 + columns; ++i) {
        for (int j = r0 + 1; j <= r0 + rows; ++j) {
            if (grid_.shapegrid[i][j] == kRed) return;
        }
    }
    // An empty block (pressed and released without a move) ends carrying and draws nothing.
    if (columns > 0 && rows > 0) {
        const double left = kConversionArea.lineAt(c0);
        const double top = kConversionArea.lineAt(r0);
        canvas_.fill(left, top, left - kInset + hundredsIn(shape.width), top - kInset + hundredsIn(shape.height),
                     kRedPaint);
    }
    view_.shape1.opaque = false;
    view_.shape1.visible = false;
    for (int i = c0 + 1; i <= c0 + columns; ++i) {
        for (int j = r0 + 1; j <= r0 + rows; ++j) grid_.shapegrid[i][j] = kRed;
    }
}

void Form3::mouseMove(double x, double y) {
    const int column = kConversionArea.cellAt(x);
    const int row = kConversionArea.cellAt(y);
    if (state() == ConversionState::Selecting && x > kConversionArea.lineAt(anchorcol_ - 1) &&
        y > kConversionArea.lineAt(anchorrow_ - 1)) {
        stretchSelection(column, row);
    } else if (view_.shape1.visible && view_.shape1.opaque) {
        Rectangle& shape = view_.shape1.place;
        shape.left = x - shape.width / 2;
        shape.top = y - shape.height / 2;
    }
}

// Grows to the right and downwards over red cells only; a free cell or the area's edge freezes it.
void Form3::stretchSelection(int column, int row) {
    if (!insideArea(column, row)) return;
    for (int i = anchorcol_; i <= column; ++i) {
        for (int j = anchorrow_; j <= row; ++j) {
            if (grid_.shapegrid[i][j] != kRed) return;
        }
    }
    const double pitch = kConversionArea.pitch;
    view_.shape1.place.width = pitch * (column - anchorcol_) + pitch + kInset;
    view_.shape1.place.height = pitch * (row - anchorrow_) + pitch + kInset;
}

void Form3::mouseRelease(double, double) {
    if (state() == ConversionState::Selecting) lift();
    redraw();
}

// The selection becomes the carried block: its cells turn grey and free.
void Form3::lift() {
    const Rectangle& shape = view_.shape1.place;
    const int columns = cellsIn(shape.width);
    const int rows = cellsIn(shape.height);
    if (columns > 0 && rows > 0) {
        const double left = kConversionArea.lineAt(anchorcol_ - 1);
        const double top = kConversionArea.lineAt(anchorrow_ - 1);
        canvas_.fill(left + kInset, top + kInset, left - kInset + hundredsIn(shape.width),
                     top - kInset + hundredsIn(shape.height), kLightGrey);
    }
    for (int i = 1; i <= columns; ++i) {
        for (int j = 1; j <= rows; ++j) grid_.shapegrid[anchorcol_ + i - 1][anchorrow_ + j - 1] = kEmpty;
    }
    anchorcol_ = 0;
    anchorrow_ = 0;
    view_.shape1.opaque = true;
    drawFrame();
}

// Paints every red cell again over what the picture shows; free cells keep their grey.
void Form3::redraw() {
    drawGridIfChosen();
    for (int i = 1; i <= areaCells(); ++i) {
        for (int j = 1; j <= areaCells(); ++j) {
            if (grid_.shapegrid[i][j] != kRed) continue;
            canvas_.fill(kConversionArea.lineAt(i - 1), kConversionArea.lineAt(j - 1),
                         kConversionArea.lineAt(i) - kInset, kConversionArea.lineAt(j) - kInset, kRedPaint);
        }
    }
    drawFrame();
}

// The inner lines only: the frame stands in for the outer ones.
void Form3::drawGridIfChosen() {
    if (!settings_.dankai2) return;
    const double start = kConversionArea.origin;
    for (int b = 1; b < areaCells(); ++b) {
        const double at = kConversionArea.lineAt(b);
        canvas_.line(start, at, areaEnd(), at, kBlack);
        canvas_.line(at, start, at, areaEnd(), kBlack);
    }
}

void Form3::drawFrame() {
    const double outer = kConversionArea.origin - kAreaBorder;
    canvas_.rect(outer, outer, areaEnd() + kAreaBorder, areaEnd() + kAreaBorder, kBlack);
}

void Form3::cancel() { end(); }

void Form3::close() {
    end();
    view_.shape1 = ConversionShape{};
}

void Form3::end() {
    anchorcol_ = 0;
    anchorrow_ = 0;
    view_.shape1.opaque = false;
    view_.shape1.visible = false;
    for (auto& column : grid_.shapegrid) column.fill(kEmpty);
    view_.visible = false;
}

void Form3::askToPrint() {
    questions_.ask(Question::PrintConversion, kPrintQuestion);
}

// The window may have closed while the box waited: then nothing is printed.
void Form3::printAnswered(bool ok) {
    if (!ok || !view_.visible) return;
    shell_.print(conversionPage(grid_.shapegrid, grid_.widthextra, settings_.dankai2));
}

// The box is told also when the window has closed since: the teacher learns where the page is.
void Form3::printFinished(const PrintOutcome& outcome) {
    if (outcome.kind != PrintOutcome::Kind::Printed) shell_.tell(printOutcomeMessage(outcome));
}

}  // namespace porukano

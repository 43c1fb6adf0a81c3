// The conversion window: its opening, the selection state machine on the mouse events, the redraw
// after every release, leaving it, and what 学習サポート adds. No sequence of events changes how many
// red cells it holds.
#include "screens/form3.h"

#include "base/question_box.h"
#include "screens/printed_pages.h"
#include "screens/shape_judgement.h"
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

int Form3::redCells() const {
    int red = 0;
    for (int i = 1; i <= areaCells(); ++i) {
        for (int j = 1; j <= areaCells(); ++j) red += grid_.shapegrid[i][j] == kRed;
    }
    if (state() == ConversionState::Carrying) red += cellsIn(view_.shape1.place.width) * cellsIn(view_.shape1.place.height);
    return red;
}

double Form3::areaEnd() const { return kConversionArea.lineAt(areaCells()); }

bool Form3::insideArea(int column, int row) const {
    return column >= 1 && column <= areaCells() && row >= 1 && row <= areaCells();
}

void Form3::open() {
    grid_.widthextra = settings_.dankai4 ? kWideExtra : 0;
    const KeptScreen& screen = record_.history[static_cast<std::size_t>(pickedscreen_)];
    for (auto& column : grid_.shapegrid) column.fill(kEmpty);
    // Yellow codes come along unchanged; they are never drawn and count as free.
    for (int i = 1; i <= kFieldCells; ++i) {
        for (int j = 1; j <= kFieldCells; ++j) grid_.shapegrid[i][j] = screen[i][j];
    }
    view_.keyCursor.reset();
    paintArea();
    aids_ = settings_.aids;
    steps_.clear();
    view_.aids = ConversionAids{};
    view_.aids.shown = aids_;
    view_.visible = true;
    showAids();
}

void Form3::paintArea() {
    canvas_.clear();
    const double outer = kConversionArea.origin - kAreaBorder;
    canvas_.fill(outer, outer, areaEnd() + kAreaBorder, areaEnd() + kAreaBorder, kLightGrey);
    drawGridIfChosen();
    for (int i = 1; i <= areaCells(); ++i) {
        for (int j = 1; j <= areaCells(); ++j) {
            if (grid_.shapegrid[i][j] == kRed) paintCellInset(i, j, kRedPaint);
        }
    }
    drawFrame();
}

void Form3::paintCellInset(int column, int row, int colour) {
    canvas_.fill(kConversionArea.lineAt(column - 1) + kInset, kConversionArea.lineAt(row - 1) + kInset,
                 kConversionArea.lineAt(column) - kInset, kConversionArea.lineAt(row) - kInset, colour);
}

void Form3::mousePress(MouseButton button, double x, double y) {
    press(button, x, y);
    showAids();
}

void Form3::press(MouseButton button, double x, double y) {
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
    if (state() == ConversionState::Idle) shapeBeforeSelection_ = view_.shape1;
    anchorcol_ = column;
    anchorrow_ = static_cast<std::uint8_t>(row);
    view_.shape1.visible = true;
    // With the aids the pressed cell is selected at once, so that a click without a move lifts it.
    const double size = aids_ ? kConversionArea.pitch + kInset : 0;
    view_.shape1.place = {kConversionArea.lineAt(column - 1), kConversionArea.lineAt(row - 1), size, size};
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
    beginStep(view_.shape1);
    // An empty block (pressed and released without a move) ends carrying and draws nothing. With the
    // aids every cell keeps the lines round it.
    if (columns > 0 && rows > 0 && !aids_) {
        const double left = kConversionArea.lineAt(c0);
        const double top = kConversionArea.lineAt(r0);
        canvas_.fill(left, top, left - kInset + hundredsIn(shape.width), top - kInset + hundredsIn(shape.height),
                     kRedPaint);
    }
    view_.shape1.opaque = false;
    view_.shape1.visible = false;
    for (int i = c0 + 1; i <= c0 + columns; ++i) {
        for (int j = r0 + 1; j <= r0 + rows; ++j) {
            if (aids_) paintCellInset(i, j, kRedPaint);
            writeCell(i, j, kRed);
        }
    }
}

void Form3::mouseMove(double x, double y) {
    move(x, y);
    showAids();
}

void Form3::move(double x, double y) {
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
    showAids();
}

// The selection becomes the carried block: its cells turn grey and free.
void Form3::lift() {
    const Rectangle& shape = view_.shape1.place;
    const int columns = cellsIn(shape.width);
    const int rows = cellsIn(shape.height);
    beginStep(shapeBeforeSelection_);
    // With the aids each cell is erased alone, so that the grid lines between them stay.
    if (columns > 0 && rows > 0 && !aids_) {
        const double left = kConversionArea.lineAt(anchorcol_ - 1);
        const double top = kConversionArea.lineAt(anchorrow_ - 1);
        canvas_.fill(left + kInset, top + kInset, left - kInset + hundredsIn(shape.width),
                     top - kInset + hundredsIn(shape.height), kLightGrey);
    }
    for (int i = 1; i <= columns; ++i) {
        for (int j = 1; j <= rows; ++j) {
            if (aids_) paintCellInset(anchorcol_ + i - 1, anchorrow_ + j - 1, kLightGrey);
            writeCell(anchorcol_ + i - 1, anchorrow_ + j - 1, kEmpty);
        }
    }
    anchorcol_ = 0;
    anchorrow_ = 0;
    view_.shape1.opaque = true;
    drawFrame();
}

// Paints every red cell again over what the picture shows; free cells keep their grey. Without the
// aids a cell covers its left and top lines, so that neighbouring cells merge.
void Form3::redraw() {
    drawGridIfChosen();
    for (int i = 1; i <= areaCells(); ++i) {
        for (int j = 1; j <= areaCells(); ++j) {
            if (grid_.shapegrid[i][j] != kRed) continue;
            if (aids_) {
                paintCellInset(i, j, kRedPaint);
            } else {
                canvas_.fill(kConversionArea.lineAt(i - 1), kConversionArea.lineAt(j - 1),
                             kConversionArea.lineAt(i) - kInset, kConversionArea.lineAt(j) - kInset, kRedPaint);
            }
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
    view_.keyCursor.reset();
    anchorcol_ = 0;
    anchorrow_ = 0;
    view_.shape1.opaque = false;
    view_.shape1.visible = false;
    for (auto& column : grid_.shapegrid) column.fill(kEmpty);
    view_.visible = false;
    aids_ = false;
    steps_.clear();
    view_.aids = ConversionAids{};
    carriedCells_.clear();
}

void Form3::pressKey(Key key) {
    std::optional<Cell>& cursor = view_.keyCursor;
    // The first key shows the cursor, on the first red cell column by column.
    if (!cursor) {
        cursor = firstRedCell();
        return;
    }
    const std::optional<CellStep> step = arrowStep(key);
    if (step) {
        cursor = Cell{std::clamp(cursor->column + step->columns, 1, areaCells()),
                      std::clamp(cursor->row + step->rows, 1, areaCells())};
    }
    const auto [x, y] = keyPointer();
    if (step) {
        mouseMove(x, y);
    } else if (key == Key::R) {
        mousePress(MouseButton::Right, x, y);
    } else if (key == Key::Space || key == Key::Enter) {
        actOnKey(x, y);
    }
}

// Space or Enter: starts a selection, lifts it, or puts the carried block down.
void Form3::actOnKey(double x, double y) {
    switch (state()) {
        case ConversionState::Idle:
            // A selection started by a key holds its cell at once, as a drag over it would.
            mousePress(MouseButton::Left, x, y);
            mouseMove(x, y);
            break;
        case ConversionState::Selecting: {
            // The block stays where it was lifted; the cursor stands on its top-left cell.
            const Cell anchor{anchorcol_, anchorrow_};
            mouseRelease(x, y);
            view_.keyCursor = anchor;
            break;
        }
        case ConversionState::Carrying:
            mouseMove(x, y);
            mousePress(MouseButton::Left, x, y);
            mouseRelease(x, y);
            break;
    }
}

// Where the keys put the pointer: on the cursor cell's centre, or while a block is carried where the
// block, centred on the pointer, has its top-left corner just inside the cursor cell, so that it snaps
// onto that cell as the mouse's put-down would.
std::pair<double, double> Form3::keyPointer() const {
    const Cell& cursor = *view_.keyCursor;
    const double left = kConversionArea.lineAt(cursor.column - 1);
    const double top = kConversionArea.lineAt(cursor.row - 1);
    if (state() != ConversionState::Carrying) return {left + kConversionArea.pitch / 2, top + kConversionArea.pitch / 2};
    const Rectangle& block = view_.shape1.place;
    return {left + block.width / 2 + 1, top + block.height / 2 + 1};
}

Sentence Form3::cursorText() const {
    const std::optional<Cell>& cursor = view_.keyCursor;
    if (!cursor) return Sentence("");
    std::string text = cellName(*cursor) + "、" + colourName(grid_.shapegrid[cursor->column][cursor->row] == kRed ? kRed : kEmpty);
    if (state() == ConversionState::Carrying) {
        const Rectangle& block = view_.shape1.place;
        text += "、" + std::to_string(cellsIn(block.width)) + " × " + std::to_string(cellsIn(block.height)) +
                " のブロックを運んでいます";
    }
    return Sentence(text);
}

Cell Form3::firstRedCell() const {
    for (int i = 1; i <= areaCells(); ++i) {
        for (int j = 1; j <= areaCells(); ++j) {
            if (grid_.shapegrid[i][j] == kRed) return {i, j};
        }
    }
    return {1, 1};
}

void Form3::askToPrint() {
    questions_.ask(Question::PrintConversion);
}

// The window may have closed while the box waited: then nothing is printed.
void Form3::printAnswered(bool ok) {
    if (!ok || !view_.visible) return;
    shell_.print(conversionPage(grid_.shapegrid, grid_.widthextra, settings_.dankai2));
}

// The box is told also when the window has closed since: the teacher learns where the page is.
void Form3::printFinished(const PrintOutcome& outcome) {
    if (outcome.kind != PrintOutcome::Kind::Printed) shell_.tell(printOutcomeMessage(outcome).text());
}

// --- what 学習サポート adds

void Form3::writeCell(int column, int row, int code) {
    if (aids_) steps_.back().cells.push_back({column, row, grid_.shapegrid[column][row]});
    grid_.shapegrid[column][row] = code;
}

// A lift or a put-down begins: what it writes can be taken back, and what was said no longer holds.
void Form3::beginStep(const ConversionShape& shapeTakenBack) {
    if (!aids_) return;
    steps_.push_back({{}, shapeTakenBack});
    view_.aids.label3.clear();
}

void Form3::check() {
    if (!aids_) return;
    view_.aids.label3 = state() == ConversionState::Carrying ? std::string(kPutDownFirst.text)
                                                             : judgementText(judgeShape(grid_.shapegrid, areaCells())).text();
}

void Form3::hint() {
    if (aids_) view_.aids.label3 = hintText(redCells(), areaCells()).text();
}

// The cells come back in the reverse order of their writing; a selection being dragged is dropped.
void Form3::undo() {
    if (!aids_ || steps_.empty()) return;
    const Step step = std::move(steps_.back());
    steps_.pop_back();
    for (auto cell = step.cells.rbegin(); cell != step.cells.rend(); ++cell) {
        grid_.shapegrid[cell->column][cell->row] = cell->code;
    }
    view_.shape1 = step.shape1;
    anchorcol_ = 0;
    anchorrow_ = 0;
    view_.aids.label3.clear();
    paintArea();
    showAids();
}

void Form3::showAids() {
    if (!aids_) return;
    view_.aids.label2 = redCellsText(redCells()).text();
    view_.aids.command5Enabled = !steps_.empty();
    if (state() != ConversionState::Carrying) {
        if (carriedCells_.drawnCount() > 0) carriedCells_.clear();
        return;
    }
    carriedCells_.clear();
    const Rectangle& block = view_.shape1.place;
    const double pitch = kConversionArea.pitch;
    for (int a = 0; a < cellsIn(block.width); ++a) {
        for (int b = 0; b < cellsIn(block.height); ++b) {
            const double left = block.left + pitch * a;
            const double top = block.top + pitch * b;
            carriedCells_.fill(left + kInset, top + kInset, left + pitch - kInset, top + pitch - kInset, kRedPaint);
        }
    }
}

}  // namespace porukano

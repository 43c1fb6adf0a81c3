// The conversion window: its opening, the mouse events on the selection and carry, the redraw after
// every release, leaving it, and what 学習サポート adds. No sequence of events changes how many red
// cells it holds.
#include "screens/form3.h"

#include "base/question_box.h"
#include "screens/printed_pages.h"
#include "screens/shape_judgement.h"
#include "settings/settings.h"

#include <algorithm>

namespace porukano {

int Form3::redCells() const {
    int red = 0;
    for (int i = 1; i <= areaCells(); ++i) {
        for (int j = 1; j <= areaCells(); ++j) red += grid_.shapegrid[i][j] == kRed;
    }
    return red + carry_.carriedCells();
}

// Strictly inside: a press on the area's outer lines is outside it.
bool Form3::insideArea(double x, double y) const {
    const double start = kConversionArea.origin;
    const double end = kConversionArea.lineAt(areaCells());
    return x > start && x < end && y > start && y < end;
}

AreaLook Form3::look() const { return {areaCells(), settings_.dankai2, aids_}; }

int Form3::screenGame() const { return record_.gamesKept - pickedscreen_; }

void Form3::open() {
    aids_ = settings_.aids;
    game_ = screenGame();
    records_.try_emplace(game_);
    const int widthextra = settings_.dankai4 ? kWideAreaExtra : 0;
    std::optional<KeptArrangement> kept;
    if (aids_) kept = kept_.take(game_);
    if (kept) {
        // Shown in the area it was made in, or in the wider one if that is chosen since.
        grid_ = kept->grid;
        grid_.widthextra = static_cast<std::uint8_t>(std::max<int>(widthextra, grid_.widthextra));
        history_ = std::move(kept->history);
    } else {
        grid_.widthextra = static_cast<std::uint8_t>(widthextra);
        const KeptScreen& screen = record_.history[static_cast<std::size_t>(pickedscreen_)];
        for (auto& column : grid_.shapegrid) column.fill(kEmpty);
        // Yellow codes come along unchanged; they are never drawn and count as free.
        for (int i = 1; i <= kFieldCells; ++i) {
            for (int j = 1; j <= kFieldCells; ++j) grid_.shapegrid[i][j] = screen[i][j];
        }
        history_.clear();
    }
    view_.keyCursor.reset();
    finger_ = {};
    paintArea(canvas_, grid_.shapegrid, look());
    view_.aids = ConversionAids{};
    view_.aids.shown = aids_;
    view_.visible = true;
    show();
}

void Form3::mousePress(MouseButton button, double x, double y) {
    press(button, x, y);
    show();
}

void Form3::press(MouseButton button, double x, double y) {
    // A press beside the area does nothing; one that meant to put a block down there is told why not.
    if (!insideArea(x, y)) {
        if (button != MouseButton::Right && state() == ConversionState::Carrying) refuse(PutDownRefusal::OutsideArea);
        return;
    }
    if (button == MouseButton::Right) return turn();
    carry_.select({kConversionArea.cellAt(x), kConversionArea.cellAt(y)}, grid_, aids_);
    if (state() == ConversionState::Carrying) putDown();
}

// A right press. Turning a selection while it is dragged would lift cells that were never selected.
// With the aids a carried block turns round its middle, under the pointer, and stays inside the frame.
void Form3::turn() {
    if (state() == ConversionState::Selecting) return;
    if (aids_ && state() == ConversionState::Carrying) return turnRoundItsMiddle();
    carry_.turn();
}

void Form3::turnRoundItsMiddle() {
    const Rectangle before = carry_.shape1().place;
    carry_.turn();
    carryTo(before.left + before.width / 2, before.top + before.height / 2);
}

void Form3::turnCarried() {
    if (state() != ConversionState::Carrying) return;
    turnRoundItsMiddle();
    show();
}

// The block snaps to the nearest grid lines and goes down wherever all its cells are inside the area
// and free, at every edge alike; the pointer only has to be inside the area.
void Form3::putDown() {
    const PutDownRefusal why = carry_.refusalOn(grid_);
    if (why != PutDownRefusal::None) return refuse(why);
    const CellBlock block = carry_.target();
    if (aids_) {
        history_.puttingDown(block, carry_.shape1(), grid_.shapegrid);
        view_.aids.label3.clear();
    }
    paintPutDown(canvas_, block, carry_.shape1().place, look());
    carry_.putDown();
    block.forEachCell([&](int i, int j) { grid_.shapegrid[i][j] = kRed; });
}

void Form3::refuse(PutDownRefusal why) {
    view_.refusal = why;
    ++view_.refusals;
    if (aids_) view_.aids.label3 = putDownRefusalText(why).text();
}

void Form3::mouseMove(double x, double y) {
    move(x, y);
    show();
}

void Form3::move(double x, double y) {
    const ConversionShape& shape = carry_.shape1();
    if (state() == ConversionState::Selecting) {
        carry_.stretchTowards(x, y, grid_);
    } else if (shape.visible && shape.opaque) {
        carryTo(x, y);
    }
}

// With the aids the block shows only where it can go down.
void Form3::carryTo(double x, double y) {
    carry_.carryTo(x, y);
    if (aids_) carry_.keepInside(areaFrame(areaCells()));
}

// As a press inside the area and its release would put it down.
void Form3::putDownWhereItShows() {
    putDown();
    redrawArea(canvas_, grid_.shapegrid, look());
}

// With its top-left corner on that of the cell, as far as the frame lets it with the aids.
void Form3::showBlockAt(int column, int row) {
    const Rectangle& block = carry_.shape1().place;
    carryTo(kConversionArea.lineAt(column - 1) + block.width / 2, kConversionArea.lineAt(row - 1) + block.height / 2);
}

void Form3::putDownAt(int column, int row) {
    if (state() != ConversionState::Carrying) return;
    showBlockAt(column, row);
    const CellBlock target = carry_.target();
    // Kept inside the frame, the block shows elsewhere than asked: that place lies outside the area.
    if (target.column != column || target.row != row) {
        refuse(PutDownRefusal::OutsideArea);
    } else {
        putDownWhereItShows();
    }
    show();
}

// --- a finger on the area

class AreaFinger : public FingerTarget {
public:
    explicit AreaFinger(Form3& form3) : f_(form3) {}

    bool carries() const override { return f_.state() == ConversionState::Carrying; }

    bool showForTap(double x, double y) override {
        const Cell tapped{kConversionArea.cellAt(x), kConversionArea.cellAt(y)};
        const int cells = f_.areaCells();
        if (tapped.column < 1 || tapped.column > cells || tapped.row < 1 || tapped.row > cells) return false;
        const CellBlock size = f_.carry_.target();
        f_.showBlockAt(firstCellAround(tapped.column, size.columns, cells), firstCellAround(tapped.row, size.rows, cells));
        f_.show();
        return true;
    }

    void showAbove(double x, double y) override { f_.mouseMove(x, y - f_.carry_.shape1().place.height / 2); }

    void putDownWhereShown() override {
        f_.putDownWhereItShows();
        f_.show();
    }

    // Turning is 90°回転's: a finger that rests on a red cell before it drags still selects.
    bool holdIsRightButton() const override { return false; }

    void press(MouseButton button, double x, double y) override { f_.mousePress(button, x, y); }
    void move(double x, double y) override { f_.mouseMove(x, y); }
    void release(MouseButton, double x, double y) override { f_.mouseRelease(x, y); }

private:
    Form3& f_;
};

void Form3::touch(const FingerEvent& event) {
    AreaFinger target(*this);
    handleFinger(finger_, target, event);
}

void Form3::mouseRelease(double, double) {
    if (state() == ConversionState::Selecting) lift();
    redrawArea(canvas_, grid_.shapegrid, look());
    show();
}

// The selection becomes the carried block: its cells turn grey and free.
void Form3::lift() {
    const Rectangle place = carry_.shape1().place;
    const CellBlock block = carry_.lift();
    ++records_[game_].lifts;
    if (aids_) {
        history_.lifted(block, carry_.shapeBeforeSelection());
        view_.aids.label3.clear();
    }
    paintLifted(canvas_, block, place, look());
    block.forEachCell([&](int i, int j) { grid_.shapegrid[i][j] = kEmpty; });
    drawAreaFrame(canvas_, areaCells());
}

void Form3::cancel() {
    keepArrangement();
    end();
}

void Form3::close() {
    keepArrangement();
    end();
    carry_.restore(ConversionShape{});
    show();
}

// A timer may end a game while the window is open: the arrangement belongs to the game it opened for.
void Form3::keepArrangement() {
    if (!aids_) return;
    if (state() == ConversionState::Carrying) takeBack();
    if (!history_.empty()) kept_.keep({game_, grid_, std::move(history_)}, record_.gamesKept);
}

void Form3::end() {
    view_.keyCursor.reset();
    finger_ = {};
    ConversionShape hidden = carry_.shape1();
    hidden.visible = false;
    hidden.opaque = false;
    carry_.restore(hidden);
    for (auto& column : grid_.shapegrid) column.fill(kEmpty);
    view_.visible = false;
    aids_ = false;
    history_.clear();
    view_.aids = ConversionAids{};
    carriedCells_.clear();
    show();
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
            const Cell anchor{carry_.anchorcol(), carry_.anchorrow()};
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
    const Rectangle& block = carry_.shape1().place;
    return {left + block.width / 2 + 1, top + block.height / 2 + 1};
}

Sentence Form3::cursorText() const {
    const std::optional<Cell>& cursor = view_.keyCursor;
    if (!cursor) return Sentence("");
    std::string text = cellName(*cursor) + "、" + colourName(grid_.shapegrid[cursor->column][cursor->row] == kRed ? kRed : kEmpty);
    if (state() == ConversionState::Carrying) {
        const CellBlock block = carry_.target();
        text += "、" + std::to_string(block.columns) + " × " + std::to_string(block.rows) + " のブロックを運んでいます";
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

// The window may have closed while the box waited: then nothing is printed. With the aids the page
// also says how many red cells there are, carried ones too, and what たしかめる says of them now.
void Form3::printAnswered(bool ok) {
    if (!ok || !view_.visible) return;
    std::vector<std::string> lines;
    if (aids_) lines = {view_.aids.label2, checkText().text()};
    shell_.print(conversionPage(grid_, settings_.dankai2, lines));
}

// The box is told also when the window has closed since: the teacher learns where the page is.
void Form3::printFinished(const PrintOutcome& outcome) {
    if (outcome.kind != PrintOutcome::Kind::Printed) shell_.tell(printOutcomeMessage(outcome));
}

// --- what 学習サポート adds

Sentence Form3::checkText() const {
    if (state() == ConversionState::Carrying) return putDownFirstText();
    return judgementText(judgeShape(grid_.shapegrid, areaCells()));
}

void Form3::check() {
    if (!aids_) return;
    view_.aids.label3 = checkText().text();
    // What it says of a carried block is no judgement of the board: the last one stands.
    if (state() != ConversionState::Carrying) records_[game_].judged = judgeShape(grid_.shapegrid, areaCells());
}

std::optional<ConversionRecord> Form3::record(int game) const {
    const auto found = records_.find(game);
    if (found == records_.end()) return std::nullopt;
    return found->second;
}

void Form3::hint() {
    if (aids_) view_.aids.label3 = hintText(redCells(), areaCells()).text();
}

// A selection being dragged is dropped.
void Form3::takeBack() { carry_.restore(history_.takeBack(grid_.shapegrid)); }

void Form3::undo() { takeBackMoves(false); }

void Form3::restart() { takeBackMoves(true); }

void Form3::takeBackMoves(bool all) {
    if (!aids_ || history_.empty()) return;
    do {
        takeBack();
    } while (all && !history_.empty());
    view_.aids.label3.clear();
    paintArea(canvas_, grid_.shapegrid, look());
    show();
}

void Form3::show() {
    view_.shape1 = carry_.shape1();
    if (state() != ConversionState::Carrying) view_.refusal = PutDownRefusal::None;
    if (!aids_) return;
    view_.aids.label2 = redCellsText(redCells()).text();
    view_.aids.command5Enabled = !history_.empty();
    if (state() != ConversionState::Carrying) {
        if (carriedCells_.drawnCount() > 0) carriedCells_.clear();
        return;
    }
    drawCarriedCells(carriedCells_, carry_.shape1().place, carry_.target());
}

}  // namespace porukano

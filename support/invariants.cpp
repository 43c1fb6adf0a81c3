// The checks of what every state keeps, and the probe that play can always start again.
#include "support/invariants.h"

#include "base/board_drawing.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace porukano {

namespace {

// The four codes a board cell may hold; checkCodesAndRing reports any other number as a broken
// board.
bool isCellCode(int code) { return code == kEmpty || code == kRed || code == kYellow || code == kBorder; }

// Also true for a cell such as (0, y) with y past kRingIndex, so the caller sorts out the cells
// beyond the ring before it asks.
bool onRing(int x, int y) { return x == 0 || y == 0 || x == kRingIndex || y == kRingIndex; }

// A Bonus press on the frame's right or bottom line paints the ring cell beyond it.
bool paintableFromTheFrameLine(int x, int y) {
    // The left column and the top row are left out, the top-right corner included, because its y
    // is 0; the bottom-right corner counts as paintable.
    return (x == kRingIndex && y >= 1) || (y == kRingIndex && x >= 1);
}

std::string cellName(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Counts the playing area only, indices 1 to kFieldCells, so whatever the kept screen has at index
// 0 or past the area does not matter.
int redCellsOf(const KeptScreen& screen) {
    int count = 0;
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) count += screen[x][y] == kRed;
    }
    return count;
}

}  // namespace

// snapshot() reads program_, which is declared before last_ and so is already bound here. The
// first check() therefore compares with the state at construction, not with an empty one.
InvariantChecker::InvariantChecker(const Program& program) : program_(program), last_(snapshot()) {}

// From here on the ring must hold the border code, and the area and record checks apply again,
// since the new game's squares all come from events.
void InvariantChecker::beforeModeStart() {
    ringSet_ = true;
    setUpInGame_ = false;
    // A new game drops the final tick of a stop that has not come yet.
    stopWaiting_ = false;
}

// Must run before the click is played, because it judges the state the click will meet. Only a
// click on a rolling die, in the player's turn and with no square waiting, is a stop; a start
// click finds rollvalue 0 and leaves the flag as it was.
void InvariantChecker::beforeDieClick() {
    const GameState& game = program_.form1().state();
    if (game.turn == kPlayersTurn && !program_.form1().view().shape1.visible && game.rollvalue != 0) stopWaiting_ = true;
}

void InvariantChecker::before(const Event& event) {
    // An event that does not reach the program changes nothing in it, so it must not set a flag
    // either: a die click that is held off would otherwise excuse a later post-roll step.
    if (!program_.reaches(event)) return;
    if (std::holds_alternative<DieClick>(event)) beforeDieClick();
    // Space or Enter on the board clicks the die when no square waits to be placed.
    const auto* key = std::get_if<KeyPress>(&event);
    if (key && (key->key == Key::Space || key->key == Key::Enter) && program_.topWindow() == TopWindow::Main) {
        beforeDieClick();
    }
    const auto* menu = std::get_if<MenuChoice>(&event);
    if (menu && (menu->item == MenuItem::L1 || menu->item == MenuItem::L2 || menu->item == MenuItem::Omake)) {
        beforeModeStart();
    }
}

// Setting a single value leaves ringSet_ alone, as only a written board puts the border on the
// ring. The area and record checks stay off until the next mode start.
void InvariantChecker::afterSetUp(bool boardWritten) {
    setUpInGame_ = true;
    if (boardWritten) ringSet_ = true;
}

InvariantChecker::Snapshot InvariantChecker::snapshot() const {
    const GameState& game = program_.form1().state();
    const PreviewSquare& preview = program_.form1().view().shape1;
    const GameRecord& record = program_.module1().game;
    Snapshot s;
    s.turn = game.turn;
    s.phase = game.phase;
    s.preview = preview.visible;
    s.previewWidth = preview.place.width;
    s.previewHeight = preview.place.height;
    // Sums red's counts over the die faces, so the total grows by one with each square, whatever
    // its side.
    for (const int count : record.usedcount[0]) s.usedSquares += count;
    // A rectangle counts both its dice.
    if (game.rectangles) s.usedSquares /= 2;
    s.conversionShown = program_.form3().view().visible;
    // All kept screens are counted at every check, because which one the conversion window will
    // open with is known only after it has opened, and the count needed is the one from before.
    for (int k = 0; k < kKeptScreens; ++k) {
        s.keptRedCells[static_cast<std::size_t>(k)] = redCellsOf(record.history[static_cast<std::size_t>(k)]);
    }
    return s;
}

// Meant to run once after each event: the checks that take `now` compare it with last_, so last_
// may be replaced only after them. If a check is left out between two events, their transitions
// merge into one.
std::vector<std::string> InvariantChecker::check() {
    std::vector<std::string> broken;
    const Snapshot now = snapshot();
    checkCodesAndRing(broken);
    checkAreas(broken);
    checkRecord(broken);
    checkConversion(now, broken);
    checkPreview(broken);
    checkPostRollSteps(now, broken);
    checkRanges(broken);
    last_ = now;
    return broken;
}

void InvariantChecker::checkCodesAndRing(std::vector<std::string>& broken) const {
    const Board& board = program_.form1().state().board;
    const bool bonus = program_.form1().state().playmode == kBonus;
    // Walks the whole array, not just the ring, so that a write past the ring is noticed too;
    // those cells must stay kEmpty in every mode.
    for (int x = 0; x < kBoardCells; ++x) {
        for (int y = 0; y < kBoardCells; ++y) {
            const int code = board[x][y];
            if (!isCellCode(code)) broken.push_back("board" + cellName(x, y) + " holds code " + std::to_string(code));
            if (x > kRingIndex || y > kRingIndex) {
                if (code != kEmpty) broken.push_back("board" + cellName(x, y) + " beyond the ring is written");
                continue;
            }
            if (!onRing(x, y)) continue;
            // Before any mode start or board set-up the ring is still empty; afterwards it is all
            // border, except for the cells that Bonus can paint.
            if (!ringSet_ && code != kEmpty) {
                broken.push_back("ring cell " + cellName(x, y) + " holds " + std::to_string(code) + " before any game");
            } else if (ringSet_ && code != kBorder && !(bonus && paintableFromTheFrameLine(x, y))) {
                broken.push_back("ring cell " + cellName(x, y) + " holds " + std::to_string(code));
            }
        }
    }
}

void InvariantChecker::checkAreas(std::vector<std::string>& broken) const {
    const int playmode = program_.form1().state().playmode;
    // Only the two Level modes tie the areas to the cells on the board, and a set-up line may have
    // changed either without the other.
    if ((playmode != kLevel1 && playmode != kLevel2) || setUpInGame_) return;
    const GameRecord& m = program_.module1().game;
    const Board& board = program_.form1().state().board;
    const int red = countCells(board, kRed);
    const int yellow = countCells(board, kYellow);
    if (red != m.redarea) {
        broken.push_back("redarea " + std::to_string(m.redarea) + " but " + std::to_string(red) + " red cells");
    }
    if (yellow != m.yellowarea) {
        broken.push_back("yellowarea " + std::to_string(m.yellowarea) + " but " + std::to_string(yellow) +
                         " yellow cells");
    }
    const GameState& game = program_.form1().state();
    if (game.rectangles) return checkDiceOfRectangles(broken);
    int fromSquares = 0;
    // Index f stands for face f + 1, and a square of that side covers (f + 1) squared cells: one
    // square of side 2 and one of side 3 give 4 + 9 = 13, which redarea must equal.
    for (int f = 0; f < kDieFaces; ++f) fromSquares += m.usedcount[0][static_cast<std::size_t>(f)] * (f + 1) * (f + 1);
    if (fromSquares != m.redarea) {
        broken.push_back("redarea " + std::to_string(m.redarea) + " but usedcount gives " + std::to_string(fromSquares));
    }
}

// A game of rectangles counts both dice of every red rectangle on the panel.
void InvariantChecker::checkDiceOfRectangles(std::vector<std::string>& broken) const {
    const GameState& game = program_.form1().state();
    const auto& counts = program_.module1().game.usedcount[0];
    // usedcount does not tell which two dice formed a rectangle, so the area cannot be worked out
    // from it; only the number of dice is compared. Three red rectangles must give 6.
    const int dice = std::accumulate(counts.begin(), counts.end(), 0);
    const auto red = std::count_if(game.squares.begin(), game.squares.end(), [](const PlacedSquare& s) { return s.code == kRed; });
    if (dice != 2 * red) broken.push_back("usedcount counts " + std::to_string(dice) + " dice for " + std::to_string(red) + " red rectangles");
}

// The record of a Level game holds every square and rectangle on the board: its cells are of its side,
// each after the first of its side shares an edge with its side, and the たて × よこ of each side add
// up to that side's area.
void InvariantChecker::checkRecord(std::vector<std::string>& broken) const {
    const GameState& game = program_.form1().state();
    if ((game.playmode != kLevel1 && game.playmode != kLevel2) || setUpInGame_) return;
    const GameRecord& m = program_.module1().game;
    int red = 0;
    int yellow = 0;
    for (const PlacedSquare& square : game.squares) {
        // A reference to the running total of the square's side. While that total is 0 no earlier
        // square of the side has been seen, so this one is the first and needs no neighbour.
        int& area = square.code == kRed ? red : yellow;
        const bool first = area == 0;
        area += square.area();
        bool onBoard = true;
        for (int x = square.column; x < square.column + square.sides.columns; ++x) {
            for (int y = square.row; y < square.row + square.sides.rows; ++y) onBoard = onBoard && game.board[x][y] == square.code;
        }
        if (!onBoard) broken.push_back("the record's square at " + cellName(square.column, square.row) + " is not on the board");
        // The board read here already holds the whole record, so contact with a square placed
        // later counts as well.
        if (!first && ringContact(game.board, square.column, square.row, square.sides, square.code) == 0) {
            broken.push_back("the record's square at " + cellName(square.column, square.row) + " touches nothing of its colour");
        }
    }
    if (red != m.redarea || yellow != m.yellowarea) {
        broken.push_back("the record adds up to " + std::to_string(red) + " red and " + std::to_string(yellow) +
                         " yellow, the areas are " + std::to_string(m.redarea) + " and " + std::to_string(m.yellowarea));
    }
    // Compares only the number of lines shown with the number of squares recorded, not their text.
    if (program_.form1().view().aids.list1.size() != game.squares.size()) broken.push_back("the record shown is not the record");
}

void InvariantChecker::checkConversion(const Snapshot& now, std::vector<std::string>& broken) {
    const Form3& conversion = program_.form3();
    const ShapeGrid& grid = program_.module1().conversion.shapegrid;
    const int size = conversion.areaCells();
    int red = 0;
    for (int i = 0; i < kShapeGridCells; ++i) {
        for (int j = 0; j < kShapeGridCells; ++j) {
            if (grid[i][j] != kRed) continue;
            // The area runs from 1 to areaCells() both ways. Red outside it is reported even while
            // the window is hidden.
            if (i >= 1 && i <= size && j >= 1 && j <= size) {
                ++red;
            } else {
                broken.push_back("shapegrid" + cellName(i, j) + " is red outside the area");
            }
        }
    }
    // -1 means that no count is held, so the next opening takes a fresh one.
    if (!now.conversionShown) {
        conversionRedCells_ = -1;
        return;
    }
    // Opened since the last check: it starts with the red cells that its kept screen held just before.
    if (!last_.conversionShown || conversionRedCells_ < 0) {
        // Uses the previous snapshot's count for the picked screen. The test for a negative count
        // also covers a checker that was built while the window was already open.
        conversionRedCells_ = last_.keptRedCells[static_cast<std::size_t>(program_.module1().pickedscreen)];
    }
    // Cells being carried are added to those in the grid, so lifting and dropping keep the sum: a
    // window opened with 9 red cells may show 5 while 4 are carried.
    red += conversion.carry().carriedCells();
    if (red != conversionRedCells_) {
        broken.push_back("the conversion window holds " + std::to_string(red) + " red cells, carried ones included, "
                         "but opened with " + std::to_string(conversionRedCells_));
    }
}

void InvariantChecker::checkPreview(std::vector<std::string>& broken) const {
    const GameState& game = program_.form1().state();
    if (!program_.form1().view().shape1.visible) return;
    // A waiting square needs the player's turn, the opening over, a mode other than Bonus, and
    // both Timer1 and Timer4 stopped. The message gives all five values because it does not say
    // which condition failed.
    if (game.turn != kPlayersTurn || game.phase < kNormalPlay || game.playmode == kBonus ||
        game.interval(TimerId::Timer1) != 0 || game.interval(TimerId::Timer4) != 0) {
        broken.push_back("the preview square shows with turn " + std::to_string(game.turn) + ", phase " +
                         std::to_string(game.phase) + ", playmode " + std::to_string(game.playmode) + ", Timer1 " +
                         std::to_string(game.interval(TimerId::Timer1)) + ", Timer4 " +
                         std::to_string(game.interval(TimerId::Timer4)));
    }
}

// A post-roll step shows the preview square (or gives it the new side), ends the turn for want of a
// place, or in the opening gives red its corner square; nothing else does any of these.
void InvariantChecker::checkPostRollSteps(const Snapshot& now, std::vector<std::string>& broken) {
    // These flags look for changes between two checks; a state that merely lasts, such as a
    // preview still showing, is no new step.
    const bool previewShown = !last_.preview && now.preview;
    // A rectangle that waits may turn, which swaps its width and height; it is resized by nothing else.
    const bool previewTurned = last_.previewWidth == now.previewHeight && last_.previewHeight == now.previewWidth;
    // A change from 2 × 5 to 5 × 2 is a turn and needs no stop click; from 3 × 3 to 4 × 4 is a new
    // side and does.
    const bool previewResized = last_.preview && now.preview && !previewTurned &&
                                (last_.previewWidth != now.previewWidth || last_.previewHeight != now.previewHeight);
    const bool noPlace = last_.turn != kNoPlaceForPlayer && now.turn == kNoPlaceForPlayer;
    // In the opening red's square is placed without a preview, so the step is recognised by one
    // more used square together with the end of the opening or the turn passing to the computer.
    const bool cornerSquare = last_.phase == kOpening && last_.turn == kPlayersTurn &&
                              now.usedSquares == last_.usedSquares + 1 &&
                              (now.phase == kNormalPlay || now.turn == kComputersTurn);
    // Each stop click pays for one step: the flag is cleared here, so a second step without
    // another stop click is reported.
    if (previewShown || previewResized || noPlace || cornerSquare) {
        if (!stopWaiting_) broken.push_back("a post-roll step that no stop click asked for");
        stopWaiting_ = false;
    }
    // Comes after the test above, so a step in the same event that ends the game is still judged;
    // a stop left over must not excuse a step in a later game.
    if (now.turn == kNoGame) stopWaiting_ = false;
}

void InvariantChecker::checkRanges(std::vector<std::string>& broken) const {
    const GameState& game = program_.form1().state();
    const int turn = game.turn;
    if (turn != kPlayersTurn && turn != kComputersTurn && turn != kNoGame && turn != kNoPlaceForPlayer) {
        broken.push_back("turn " + std::to_string(turn));
    }
    if (game.side < 0 || game.side > kDieFaces) broken.push_back("side " + std::to_string(game.side));
    // In a game of squares the second side must stay 0; with rectangles it may be 0 or a die face.
    if (game.secondSide < 0 || game.secondSide > kDieFaces || (!game.rectangles && game.secondSide != 0)) {
        broken.push_back("second side " + std::to_string(game.secondSide));
    }
    if (game.rollvalue < 0 || game.rollvalue > kDieFaces) broken.push_back("rollvalue " + std::to_string(game.rollvalue));
}

// The checker must have been built on played.program, since check() reads the program given to the
// constructor.
std::vector<std::string> InvariantChecker::probeNeverStuck(PlayedProgram& played) {
    std::vector<std::string> broken;
    const Program& program = played.program;
    auto checkAfter = [&](const std::string& step) {
        for (const std::string& b : check()) broken.push_back(step + ": " + b);
    };
    // before() has to see the state that the event will meet, so it runs ahead of play(); check()
    // then compares the outcome with the last snapshot.
    auto play = [&](const Event& event, const std::string& step) {
        before(event);
        played.play(event);
        checkAfter(step);
    };
    if (program.hasEnded()) return broken;
    // Closing one window may bring up another, so this repeats; the limit of 8 ends the probe with
    // a report when a window will not go away.
    for (int tries = 0; tries < 8 && program.topWindow() != TopWindow::Main; ++tries) {
        switch (program.topWindow()) {
            case TopWindow::MessageBox: play(Answer{false}, "closing the message box"); break;
            case TopWindow::Conversion: play(ConversionButtonClick{ConversionButton::Cancel}, "closing the conversion window"); break;
            case TopWindow::Popup: play(PopupClick{PopupEntry::Cancel}, "closing the popup"); break;
            case TopWindow::Settings: play(SettingsOkClick{}, "closing the settings"); break;
            case TopWindow::Main: break;
        }
    }
    if (program.topWindow() != TopWindow::Main) {
        broken.push_back("a modal window or message box stays open");
        return broken;
    }
    const auto afterTick = [&] { checkAfter("a tick"); };
    play(MenuChoice{MenuItem::L1}, "レベル１");
    play(DieClick{played.shell.clock.now()}, "the die's start click");
    // Ticks are played without before(), which has nothing to note for them, but each is followed
    // by a check.
    played.wait(200, afterTick);
    play(DieClick{played.shell.clock.now()}, "the die's stop click");
    // Zero milliseconds still deliver the stop's further tick, which wait() plays first, along
    // with any tick already due, without moving the clock on.
    played.wait(0, afterTick);
    if (!redHasItsFirstSquare(program)) broken.push_back("after レベル１ and one roll red has no first square");
    return broken;
}

bool InvariantChecker::redHasItsFirstSquare(const Program& program) {
    const GameState& game = program.form1().state();
    const Sides sides = game.rolled();
    // The opening must be over with the turn still the player's and no square waiting, and red's
    // area must be exactly the rolled sides, such as 3 × 3 = 9.
    if (game.playmode != kLevel1 || game.turn != kPlayersTurn || game.phase != kNormalPlay || sides.rows < 1 ||
        sides.rows > kDieFaces || sides.columns < 1 || sides.columns > kDieFaces || program.form1().view().shape1.visible ||
        program.module1().game.redarea != sides.rows * sides.columns) {
        return false;
    }
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) {
            // x grows to the right and y downwards: 2 rows and 5 columns fill the last five
            // columns of the first two rows. The comparison fails both for a missing red cell
            // inside and for a red cell elsewhere.
            const bool inCorner = x > kFieldCells - sides.columns && y <= sides.rows;
            if ((game.board[x][y] == kRed) != inCorner) return false;
        }
    }
    return true;
}

}  // namespace porukano

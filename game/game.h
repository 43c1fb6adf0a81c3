// A game in play and the rules that work on it: the modes, the die, the player's squares, the
// computer's turn and the end of a game.
#pragma once

#include "base/display_list.h"
#include "base/event.h"
#include "base/module1.h"
#include "base/mouse_button.h"
#include "base/random_source.h"
#include "base/ruby.h"
#include "base/shell.h"
#include "game/game_state.h"
#include "game/main_view.h"
#include "settings/settings.h"

#include <optional>
#include <string>

namespace porukano {

// What the rules work on: the state of the game, the record it adds to, what the main window shows of
// it, the settings it reads and the world it asks for timers.
struct Game {
    GameState& state;
    GameRecord& record;
    MainView& view;
    DisplayList& canvas;
    const Settings& settings;
    RandomSource& random;
    Shell& shell;

    // A timer ticks every ms milliseconds from now on; 0 stops it.
    void setTimer(TimerId timer, int ms);
    // The board's grid lines, when 直線を表示 is checked.
    void drawGridIfChosen();
    // The thumbnails of the kept screens, marked as 色に模様をつける says now.
    void drawKeptScreens();
};

// Timer intervals: the die of either side, and the two countdowns before a game ends.
constexpr int kDieTickMs = 50;
constexpr int kCountdownTickMs = 50;

// --- game modes

// An item of ニューゲーム: the board is reset, then the mode starts. Whatever an earlier game left
// running or waiting stops first.
void startGame(Game& game, GameMode mode);
// Every timer stops and a rolling die comes to rest without a post-roll step.
void stopTimersAndDie(Game& game);

// --- the die

// One tick's roll: the die's number, as a square's sides, or with 長方形サイコロ both dice's, たて
// first, each 1..dicelimit of the side that rolls; `stops` for the tick that ends the roll, which a
// class code decides. Every number of a roll comes from here.
Sides rollDice(Game& game, bool stops);
// The die's last roll shows large in Image2, both dice of a game of rectangles.
void showLastRoll(MainView& view);
// The preview takes the size of the rectangle that waits, as it stands.
void sizePreview(Game& game);
// The player's click on the die at a time of day (ms): starts a roll, reseeded from the time, or stops it.
void clickDie(Game& game, long long timeOfDay);
// One tick of Timer1: the die of either side rolls once more.
void dieTick(Game& game);
// The one further tick of a stop click, which rolls once more and runs the post-roll step.
void finalDieTick(Game& game);

// --- the player's squares

// The pointer moved over the board: its cell is kept, where keyboard play starts, and the preview
// square follows it, cell by cell.
void movePointer(Game& game, double x, double y);
// The preview square follows a place on the board, cell by cell.
void followPointer(Game& game, double x, double y);
// A rolled square waits to be placed: its preview shows.
bool squareWaits(const Game& game);
// A press on the board: places the rolled square, or paints a cell in the Bonus mode.
void pressOnBoard(Game& game, MouseButton button, double x, double y);
// The rectangle that waits turns about its top-left cell: たて and よこ swap. Only in a game of
// rectangles, while one waits to be placed.
void turnWaitingRectangle(Game& game);
// banme: red's first square, in the top-right corner.
void placeFirstRedSquare(Game& game);
// A finger or a pen on the board (base/finger.h): the rolled square shows where it would go and goes
// down where the finger lifts; otherwise the finger is the mouse.
void touchBoard(Game& game, const FingerEvent& event);
// The rolled square goes down with its top-left cell at (column, row), or stays waiting there.
void putSquareDownAt(Game& game, int column, int row);

// --- keyboard play on the board

// A key on the board, at a time of day (ms). Space and Enter roll and stop the die, or place the
// square that waits where its preview shows; the arrows move the preview cell by cell (it first
// appears at the cell a pointer was over last, or else next to red's territory). In the Bonus mode a
// cell cursor moves with the arrows, and Space, Enter or R paint red, Y yellow, and Delete clears, as
// the mouse buttons do.
void pressKeyOnBoard(Game& game, Key key, long long timeOfDay);

// What a screen reader says of the board's cursor: the cell and its colour in the Bonus mode, the
// square that waits and where it stands; empty when there is none.
Sentence boardCursorText(const GameState& state, const MainView& view);

// --- the computer's turn

// com2: the turn passes to the computer, whose die starts and stops by itself.
void handOverToComputer(Game& game);
// ccom1: the computer's die has stopped; a comment on the number, then the pause.
void commentOnComputersRoll(Game& game);
// One tick of Timer2, the pause; its last one carries out the computer's move.
void computersPauseTick(Game& game);

// --- the end of a game

// One tick of Timer3 or Timer4, the countdowns after no place was found.
void countdownTick(Game& game, TimerId timer);
// The cells are counted, the winner announced, the board moves into the kept screens.
void endGame(Game& game);

// The cells of each colour on the board when a game ends.
struct CellCount {
    int red;
    int yellow;
};

// --- the record of a game, which 学習サポート shows and prints

// A game starts with an empty record.
void startRecord(Game& game);
// A square or rectangle of `code` is placed with its top-left cell at `at` and these sides.
void recordSquare(Game& game, int code, Place at, Sides sides);
// A roll of the side of `code` found no place: the game will end for it.
void noteNoPlace(Game& game, int code);
// At the end of a game, after the count: why it ended and what each side holds.
void tellWhyTheGameEnded(Game& game, const CellCount& count);
// The record's lines: "1. 赤 4 × 4 ＝ 16 → あわせて 16", the running total of each side's own squares.
std::vector<RecordLine> recordLines(const std::vector<PlacedSquare>& squares);
// One of them: the square `order` of the game, 1 first, which brings its side's total to `total`.
Sentence recordLine(int order, const PlacedSquare& square, int total);
// Why a game ended, for the square that found no place (none: 強制終了), and on a second line what each
// side holds: "6 の正方形をおく場所がもうありません\n赤 73 ます、黄色 40 ます".
Sentence endSentence(const UnplacedSquare& unplaced, int red, int yellow, int playmode);
// The first line of the record sheet, naming the game's mode: "記録（レベル２）".
Sentence recordHeading(int playmode);

}  // namespace porukano

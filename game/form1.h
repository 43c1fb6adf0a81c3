// Form1, the main window's core: the board and the state of a game, and a handler for every event of
// the main window and its timers.
#pragma once

#include "game/board.h"
#include "game/display_list.h"
#include "game/main_view.h"
#include "game/module1.h"
#include "game/mouse_button.h"
#include "game/shell.h"

#include <array>
#include <cstdint>
#include <optional>

namespace porukano {

class Form2;
class Form4;
class QuestionBox;
class RandomSource;
struct Place;

// turn
constexpr std::uint8_t kPlayersTurn = 0;
constexpr std::uint8_t kComputersTurn = 2;
constexpr std::uint8_t kNoGame = 3;
constexpr std::uint8_t kNoPlaceForPlayer = 10;

// phase
constexpr int kOpening = 1;
constexpr int kNormalPlay = 2;

// playmode
constexpr int kLevel2 = 0;
constexpr int kLevel1 = 253;
constexpr int kBonus = 254;

// Timer intervals: the die of either side, and the two countdowns before a game ends.
constexpr int kDieTickMs = 50;
constexpr int kCountdownTickMs = 50;

constexpr int kWorkSlots = 10;

enum class GameMode { Level1, Level2, Bonus };

class Form1 {
public:
    Form1(Module1& module1, Form2& popup, Form4& settings, QuestionBox& questions, RandomSource& random,
          Shell& shell);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The main window loads once the splash has gone.
    void load();

    // Menus. Choosing an item of ニューゲーム resets the board and starts that mode.
    void chooseNewGame(GameMode mode);
    void openSettings();
    void quitMenu();
    void closeBox();
    // An item 画面１..画面４ of the Print menu (1..4).
    void printMenu(int screen);

    // The die, the board, the 強制終了 button and the captions of the kept screens. A caption press
    // carries the press position inside the caption and the window's outer top-left, in screen twips.
    void clickDie();
    void mouseMove(double x, double y);
    void mousePress(MouseButton button, double x, double y);
    void clickQuitButton();
    void captionPress(int k, double x, double y, double windowLeft, double windowTop);

    // A tick of one of the four timers, and the one tick that follows a stop click.
    void tick(TimerId timer);
    void deliverFinalDieTick();

    // The answers to the questions this window asks.
    void quitAnswered(bool ok);
    void printAnswered(bool ok);

    // What other windows change on this one: the settings' OK and the popup's "画面１に映す".
    void showAreaLabels(bool shown);
    void showUsedDicePanel(bool shown);
    void showKeptScreen(int k);

    // Read by the shells and the tests.
    const Board& board() const { return board_; }
    std::uint8_t turn() const { return turn_; }
    int phase() const { return phase_; }
    int playmode() const { return playmode_; }
    int rollvalue() const { return rollvalue_; }
    int side() const { return side_; }
    int countdown() const { return countdown_; }
    const MainView& view() const { return view_; }
    const DisplayList& canvas() const { return canvas_; }
    int timerInterval(TimerId timer) const { return intervals_[static_cast<int>(timer)]; }
    bool hasEnded() const { return ended_; }

private:
    friend class SetUp;

    // Game modes.
    void stopTimersAndDie();
    void newGameReset();
    void l1();
    void l2();
    void omake();
    void drawGridIfChosen();
    void setTimer(TimerId timer, int ms);

    // The die.
    void dieTick();
    void postRollStep();

    // Placement.
    void paintBonusCell(MouseButton button, double x, double y);
    void placeRedSquare(double x, double y);
    void banme();
    void countRedSquare();

    // The computer's turn.
    void com2();
    void ccom1();
    void timer2Tick();
    void placeFirstYellowSquare();
    void placeYellowSquare(const Place& place);
    void handBack();
    void showYellowArea();

    // End of a game.
    void countdownTick(TimerId timer);
    void endGame();

    // Printing.
    void insatu1();

    Module1& m_;
    Form2& popup_;
    Form4& settings_;
    QuestionBox& questions_;
    RandomSource& random_;
    Shell& shell_;

    Board board_{};
    std::uint8_t turn_ = 0;
    int phase_ = 0;
    int playmode_ = kLevel2;
    int rollvalue_ = 0;
    int side_ = 0;
    int countdown_ = 0;
    int touchcount_ = 0;
    std::uint8_t dicelimit_ = 0;
    std::array<int, kWorkSlots> work_{};
    std::uint8_t printscreen_ = 0;

    MainView view_;
    DisplayList canvas_;
    std::array<int, kTimerCount> intervals_{};
    bool finalTickPending_ = false;
    bool ended_ = false;
};

}  // namespace porukano

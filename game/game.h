// The game's core: all state of the main window and the program, and a handler for every event.
#pragma once

#include "game/board.h"
#include "game/display_list.h"
#include "game/main_view.h"
#include "game/random_source.h"
#include "game/shell.h"
#include "opponent/computer_turn.h"
#include "settings/settings.h"

#include <array>
#include <cstdint>

namespace porukano {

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

enum class GameMode { Level1, Level2, Bonus };
enum class MouseButton { Left, Right, Middle };

constexpr int kDieFaces = 6;
constexpr int kUsedCountScreens = 4;  // the main board and the three kept screens
constexpr int kWorkSlots = 10;
constexpr int kShapeGridCells = 28;

class Game {
public:
    explicit Game(Shell& shell);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up: the splash window loads, then 2000 ms later the main window.
    void splashLoad();
    void mainWindowLoad();

    // Menus of the main window. Choosing an item of ニューゲーム resets the board and starts that mode.
    void chooseNewGame(GameMode mode);
    void openSettings();
    void quitMenu();
    void closeBox();

    // The settings window's OK.
    void confirmSettings();

    // The die, the board and the 強制終了 button.
    void clickDie();
    void mouseMove(double x, double y);
    void mousePress(MouseButton button, double x, double y);
    void clickQuitButton();

    // A tick of one of the four timers, and the one tick that follows a stop click.
    void tick(TimerId timer);
    void deliverFinalDieTick();

    int timerInterval(TimerId timer) const { return intervals_[static_cast<int>(timer)]; }
    bool hasEnded() const { return ended_; }

    // Operations the computer's turn shares with the player's side.
    void setTimer(TimerId timer, int ms);
    void drawBoardFrame();

    // The state of the main window (Form1) and of the program (Module1).
    Board board{};
    std::array<KeptScreen, kKeptScreens> history{};
    std::array<std::array<int, kDieFaces>, kUsedCountScreens> usedcount{};
    int redarea = 0;
    std::int16_t yellowarea = 0;
    std::uint8_t turn = 0;
    int phase = 0;
    int playmode = kLevel2;
    int rollvalue = 0;
    int side = 0;
    int countdown = 0;
    int touchcount = 0;
    std::uint8_t dicelimit = 0;
    std::array<int, kWorkSlots> work{};
    std::uint8_t printscreen = 0;
    int pickedscreen = 0;
    std::uint8_t widthextra = 0;
    std::array<std::array<int, kShapeGridCells>, kShapeGridCells> shapegrid{};

    MainView view;
    DisplayList canvas;
    Settings settings;
    RandomSource random;
    Shell& shell;

private:
    // Game modes.
    void stopTimersAndDie();
    void newGameReset();
    void l1();
    void l2();
    void omake();
    void drawGridIfChosen();

    // The die.
    void dieTick();
    void postRollStep();
    bool anyPlaceForRed();

    // Placement.
    void paintBonusCell(MouseButton button, double x, double y);
    void placeRedSquare(double x, double y);
    void banme();
    void countRedSquare();

    // End of a game.
    void countdownTick(TimerId timer);
    void endGame();

    ComputerTurn computer_;
    std::array<int, kTimerCount> intervals_{};
    bool finalTickPending_ = false;
    bool ended_ = false;
};

}  // namespace porukano

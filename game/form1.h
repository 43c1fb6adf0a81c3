// Form1, the main window's core: the game on its board, what the window shows of it, and a handler for
// every event of the main window and its timers.
#pragma once

#include "base/display_list.h"
#include "base/module1.h"
#include "base/mouse_button.h"
#include "base/shell.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/main_view.h"

#include <cstdint>
#include <deque>
#include <string>

namespace porukano {

class QuestionBox;
class RandomSource;
struct Settings;

class Form1 {
public:
    // The game adds to the record of games; it reads the settings and asks its questions in the box.
    Form1(GameRecord& record, const Settings& settings, QuestionBox& questions, RandomSource& random, Shell& shell);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The main window loads once the splash has gone.
    void load() { state_.turn = kNoGame; }

    // An item of ニューゲーム: the board is reset and that mode starts.
    void chooseNewGame(GameMode mode) { startGame(game_, mode); }
    // 終了 and the close box ask before the program ends.
    void askToQuit();
    // An item 画面１..画面４ of the Print menu (1..4) asks first; the answer prints, and the status
    // line says so once the page is done with when no printer took it.
    void askToPrint(int screen);
    void printAnswered(bool ok);
    // 記録 of the Print menu, there only with 学習サポート: the board and the record of the game on one
    // page, asked first like the other prints.
    void askToPrintRecord();
    void printRecordAnswered(bool ok);
    void printFinished(const PrintOutcome& outcome);
    // The result card's picture saved, or not: the status line says so, its tool tip where.
    void resultCardSaved(bool saved, const std::string& file);
    // The page that printing screen 1..4 puts on paper now: the board of the game or a kept screen.
    Page printedPage(int screen) const;

    void clickDie(long long timeOfDay) { porukano::clickDie(game_, timeOfDay); }
    void mouseMove(double x, double y);
    // A key while the board has the focus.
    void pressKey(Key key, long long timeOfDay) { pressKeyOnBoard(game_, key, timeOfDay); }
    void mousePress(MouseButton button, double x, double y) { pressOnBoard(game_, button, x, y); }
    void touch(const FingerEvent& event) { touchBoard(game_, event); }
    void putDownAt(int column, int row) { putSquareDownAt(game_, column, row); }
    void clickQuitButton();
    // 90°回転 of a game of rectangles.
    void clickTurnButton() { turnWaitingRectangle(game_); }
    // A tick of one of the four timers, and the one tick that follows a stop click.
    void tick(TimerId timer);
    void deliverFinalDieTick() { finalDieTick(game_); }

    // What other windows change on this one: the settings' OK and the popup's "画面１に映す".
    void showAreaLabels(bool shown) { view_.areaLabelsVisible = shown; }
    void showUsedDicePanel(bool shown) { view_.frame1Visible = shown; }
    void showAids(bool shown) { view_.aids.shown = shown; }
    void showClassCode(std::optional<int> code);
    // 色に模様をつける confirmed: thumbnails drawn with the other choice are drawn again at once.
    void showMarks(bool marks);
    void showKeptScreen(int k);

    const GameState& state() const { return state_; }
    const MainView& view() const { return view_; }
    const DisplayList& canvas() const { return canvas_; }

private:
    friend class SetUp;

    // What the status line said and where the game stood when a page went off to the printer.
    struct PrintMoment {
        std::string label1;
        GameState game;
    };
    void sendToPrinter(const Page& page);

    GameState state_;
    MainView view_;
    DisplayList canvas_;
    QuestionBox& questions_;
    Game game_;
    std::deque<PrintMoment> printsAway_;  // the pages whose outcome has not come back yet, oldest first
    std::optional<PrintMoment> lastPageSent_;
};

}  // namespace porukano

// The computer's turn in Level 2: its die, its comment, the pause and its yellow square.
#pragma once

namespace porukano {

class Game;

class ComputerTurn {
public:
    explicit ComputerTurn(Game& game) : g_(game) {}

    // The turn passes to the computer: its die starts and stops by itself after 30 ticks.
    void com2();
    // The computer's die has stopped: a comment on the number, then the pause.
    void ccom1();
    // One tick of the pause; the last one carries out the move.
    void timer2Tick();

    // The search: work slot 2 gets the number of valid yellow places, or 255 for none.
    void hantei();
    // The random strategy for one contact target (touchcount): a place with exactly that own contact.
    void hante1();
    // The obstructing strategy: the first place in scan order that touches the most red cells.
    void hantei2();

private:
    void placeFirstSquare();
    void handBack();
    void placeYellowSquare(int x, int y);

    Game& g_;
};

}  // namespace porukano

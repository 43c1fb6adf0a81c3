// The record of a game for 学習サポート: every square in order with its equation and the running total
// of its side, the equations inside the squares on the board, and why the game ended.
#include "game/game.h"

#include "base/board_drawing.h"

#include <string>

namespace porukano {

namespace {

std::string number(int n) { return std::to_string(n); }

std::string sideName(int code) { return code == kRed ? "赤" : "黄"; }

BoardText equationOf(const PlacedSquare& square) {
    const Rectangle place{kMainBoard.lineAt(square.column - 1), kMainBoard.lineAt(square.row - 1),
                          kCellTwips * square.side, kCellTwips * square.side};
    return {place, equationPoints(square.side), equationText(square.side)};
}

}  // namespace

Sentence recordLine(int order, const PlacedSquare& square, int total) {
    const int area = square.side * square.side;
    return Sentence(number(order) + ". " + sideName(square.code) + " " + number(square.side) + " × " +
                    number(square.side) + " ＝ " + number(area) + " → あわせて " + number(total));
}

std::vector<RecordLine> recordLines(const std::vector<PlacedSquare>& squares) {
    std::vector<RecordLine> lines;
    int red = 0;
    int yellow = 0;
    for (const PlacedSquare& square : squares) {
        int& total = square.code == kRed ? red : yellow;
        total += square.side * square.side;
        lines.push_back({square.code, recordLine(static_cast<int>(lines.size()) + 1, square, total).text()});
    }
    return lines;
}

void recordSquare(Game& g, int code, int column, int row) {
    const PlacedSquare square{code, column, row, g.state.side};
    g.state.squares.push_back(square);
    if (equationPoints(square.side) > 0) g.view.aids.equations.push_back(equationOf(square));
    g.view.aids.list1 = recordLines(g.state.squares);
}

void startRecord(Game& g) {
    g.state.squares.clear();
    g.state.unplaced = {};
    g.view.aids.equations.clear();
    g.view.aids.list1.clear();
    g.view.aids.label8 = {};
}

void noteNoPlace(Game& g, int code) { g.state.unplaced = {code, g.state.side}; }

Sentence endSentence(const UnplacedSquare& unplaced, int red, int yellow, int playmode) {
    const std::string who = unplaced.code == kYellow ? "黄色の " : "赤の ";
    const std::string why = unplaced.code == kEmpty ? "「｜強制《きょうせい》｜終了《しゅうりょう》」でおわりました"
                                                    : who + number(unplaced.side) + " の正方形をおく場所がもうありません";
    std::string held = "赤 " + number(red) + " ます";
    if (yellow > 0 || playmode == kLevel2) held += "、黄色 " + number(yellow) + " ます";
    return Sentence(why + "\n" + held);
}

// The board's drawing is gone with the end: so are the equations. The counts are those of the tally.
void tellWhyTheGameEnded(Game& g, const CellCount& count) {
    g.view.aids.label8 = endSentence(g.state.unplaced, count.red, count.yellow, g.state.playmode);
    g.view.aids.equations.clear();
    g.state.unplaced = {};
}

}  // namespace porukano

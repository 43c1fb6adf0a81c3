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
                          kCellTwips * square.sides.columns, kCellTwips * square.sides.rows};
    return {place, equationPoints(square.sides), equationText(square.sides)};
}

// A square by its side twice, a rectangle by its たて and よこ: "4 × 4", "たて 3 × よこ 5".
std::string sidesText(Sides sides) {
    if (sides.isSquare()) return number(sides.rows) + " × " + number(sides.columns);
    return "たて " + number(sides.rows) + " × よこ " + number(sides.columns);
}

// A square by its side, "6 の正方形", a rectangle by both, "3 × 5 の長方形".
std::string unplacedText(Sides sides) {
    if (sides.isSquare()) return number(sides.rows) + " の正方形";
    return number(sides.rows) + " × " + number(sides.columns) + " の長方形";
}

}  // namespace

Sentence recordLine(int order, const PlacedSquare& square, int total) {
    return Sentence(number(order) + ". " + sideName(square.code) + " " + sidesText(square.sides) + " ＝ " +
                    number(square.area()) + " → あわせて " + number(total));
}

std::vector<RecordLine> recordLines(const std::vector<PlacedSquare>& squares) {
    std::vector<RecordLine> lines;
    int red = 0;
    int yellow = 0;
    for (const PlacedSquare& square : squares) {
        int& total = square.code == kRed ? red : yellow;
        total += square.area();
        lines.push_back({square.code, recordLine(static_cast<int>(lines.size()) + 1, square, total).text()});
    }
    return lines;
}

void recordSquare(Game& g, int code, Place at, Sides sides) {
    const PlacedSquare square{code, at.x, at.y, sides};
    g.state.squares.push_back(square);
    if (equationPoints(square.sides) > 0) g.view.aids.equations.push_back(equationOf(square));
    g.view.aids.list1 = recordLines(g.state.squares);
}

void startRecord(Game& g) {
    g.state.squares.clear();
    g.state.unplaced = {};
    g.view.aids.equations.clear();
    g.view.aids.list1.clear();
    g.view.aids.label8.clear();
}

void noteNoPlace(Game& g, int code) { g.state.unplaced = {code, g.state.rolled()}; }

Sentence endSentence(const UnplacedSquare& unplaced, int red, int yellow, int playmode) {
    const std::string who = unplaced.code == kYellow ? "黄色の " : "赤の ";
    const std::string why = unplaced.code == kEmpty ? "「｜強制《きょうせい》｜終了《しゅうりょう》」でおわりました"
                                                    : who + unplacedText(unplaced.sides) + "をおく場所がもうありません";
    std::string held = "赤 " + number(red) + " ます";
    if (yellow > 0 || playmode == kLevel2) held += "、黄色 " + number(yellow) + " ます";
    return Sentence(why + "\n" + held);
}

// The board's drawing is gone with the end: so are the equations. The counts are those of the tally.
void tellWhyTheGameEnded(Game& g, const CellCount& count) {
    g.view.aids.label8 = endSentence(g.state.unplaced, count.red, count.yellow, g.state.playmode).text();
    g.view.aids.equations.clear();
    g.state.unplaced = {};
}

}  // namespace porukano

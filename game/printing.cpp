// The Print menu of the main window: 画面１ prints the board of the game, 画面２..４ a kept screen,
// and with 学習サポート 記録 the board with the record of the game.
#include "game/form1.h"

#include "base/question_box.h"
#include "screens/printed_pages.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace porukano {

namespace {

const std::array<std::string, 4> kScreenNames{"画面１", "画面２", "画面３", "画面４"};

KeptScreen playingArea(const Board& board) {
    KeptScreen cells{};
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) cells[x][y] = board[x][y];
    }
    return cells;
}

std::string modeName(int playmode) {
    if (playmode == kLevel1) return "レベル１";
    if (playmode == kBonus) return "おまけ";
    return "レベル２";
}

// Whether the game stands where it stood: the pointer aside, since a move of the mouse is no step of it.
bool sameStep(const GameState& a, const GameState& b) {
    return a.board == b.board && a.turn == b.turn && a.phase == b.phase && a.playmode == b.playmode &&
           a.rollvalue == b.rollvalue && a.side == b.side && a.countdown == b.countdown && a.intervals == b.intervals &&
           a.squares == b.squares;
}

// The lines of a label's text, which a line break divides.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

}  // namespace

Sentence recordHeading(int playmode) { return Sentence("｜記録《きろく》（" + modeName(playmode) + "）"); }

void Form1::askToPrint(int screen) {
    if (screen < 1 || screen > 4) return;
    state_.printscreen = static_cast<std::uint8_t>(screen);
    questions_.ask(Question::PrintBoard);
}

// printscreen is read at the answer: what the board holds then is what goes on paper.
void Form1::printAnswered(bool ok) {
    const std::uint8_t printscreen = state_.printscreen;
    if (!ok || printscreen < 1 || printscreen > 4) return;
    sendToPrinter(printedPage(printscreen));
}

void Form1::sendToPrinter(const Page& page) {
    printsAway_.push_back({view_.label1, state_});
    lastPageSent_ = printsAway_.back();
    game_.shell.print(page);
}

Page Form1::printedPage(int screen) const {
    const KeptScreen cells = screen == 1 ? playingArea(state_.board) : game_.record.history[static_cast<std::size_t>(screen - 2)];
    return boardPage(cells, kScreenNames[static_cast<std::size_t>(screen - 1)], game_.settings.dankai2, game_.settings.marks);
}

void Form1::askToPrintRecord() {
    if (view_.aids.shown) questions_.ask(Question::PrintRecord);
}

// The game of the board: the one in play, or the last one until the next starts.
void Form1::printRecordAnswered(bool ok) {
    if (!ok) return;
    std::vector<Sentence> heading{recordHeading(state_.playmode)};
    for (const std::string& line : linesOf(view_.aids.label8.ruby())) heading.emplace_back(line);
    sendToPrinter(recordSheetPage(playingArea(state_.board), state_.squares, heading, view_.aids.list1, game_.settings.marks,
                                  game_.settings.furigana));
}

// The pages come back in the order they went; an outcome that comes when none is awaited is taken for
// the last page's. A short sentence takes the status line only while the status line and the game are
// as they were when the page went off; once the game has moved on, the status line keeps its next
// step and the sentence is the tool tip alone. The tool tip always holds the whole of it, with the
// file's path.
void Form1::printFinished(const PrintOutcome& outcome) {
    std::optional<PrintMoment> sent = lastPageSent_;
    if (!printsAway_.empty()) {
        sent = std::move(printsAway_.front());
        printsAway_.pop_front();
    }
    if (outcome.kind == PrintOutcome::Kind::Printed) return;
    view_.printNote = {printOutcomeMessage(outcome).text()};
    if (sent && sent->label1 == view_.label1 && sameStep(sent->game, state_)) view_.label1 = printOutcomeSummary(outcome);
}

// Over a game under way the status line keeps its next step, and the tool tip alone says it.
void Form1::resultCardSaved(bool saved, const std::string& file) {
    view_.printNote = {cardSavedMessage(file, saved).text()};
    if (state_.turn == kNoGame) view_.label1 = cardSavedSummary(saved);
}

}  // namespace porukano

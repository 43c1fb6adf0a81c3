// The Print menu of the main window: 画面１ prints the board of the game, 画面２..４ a kept screen.
#include "game/form1.h"

#include "base/question_box.h"
#include "screens/printed_pages.h"

#include <array>
#include <string>

namespace porukano {

namespace {

const std::array<std::string, 4> kScreenNames{"画面１", "画面２", "画面３", "画面４"};

}  // namespace

void Form1::askToPrint(int screen) {
    if (screen < 1 || screen > 4) return;
    state_.printscreen = static_cast<std::uint8_t>(screen);
    questions_.ask(Question::PrintBoard, kPrintQuestion);
}

// printscreen is read at the answer: what the board holds then is what goes on paper.
void Form1::printAnswered(bool ok) {
    const std::uint8_t printscreen = state_.printscreen;
    if (!ok || printscreen < 1 || printscreen > 4) return;
    KeptScreen cells{};
    if (printscreen == 1) {
        for (int x = 1; x <= kFieldCells; ++x) {
            for (int y = 1; y <= kFieldCells; ++y) cells[x][y] = state_.board[x][y];
        }
    } else {
        cells = game_.record.history[printscreen - 2u];
    }
    game_.shell.print(boardPage(cells, kScreenNames[printscreen - 1u], game_.settings.dankai2));
}

// A short sentence fits the status line; its tool tip holds the whole of it, with the file's path.
void Form1::printFinished(const PrintOutcome& outcome) {
    if (outcome.kind == PrintOutcome::Kind::Printed) return;
    view_.label1 = printOutcomeSummary(outcome);
    view_.printNote = {view_.label1, printOutcomeMessage(outcome)};
}

}  // namespace porukano

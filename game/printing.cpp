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
    const PrintOutcome outcome = game_.shell.print(printedPage(printscreen));
    if (outcome.kind != PrintOutcome::Kind::Printed) view_.label1 = printOutcomeMessage(outcome);
}

Page Form1::printedPage(int screen) const {
    KeptScreen cells{};
    if (screen == 1) {
        for (int x = 1; x <= kFieldCells; ++x) {
            for (int y = 1; y <= kFieldCells; ++y) cells[x][y] = state_.board[x][y];
        }
    } else {
        cells = game_.record.history[static_cast<std::size_t>(screen - 2)];
    }
    return boardPage(cells, kScreenNames[static_cast<std::size_t>(screen - 1)], game_.settings.dankai2);
}

}  // namespace porukano

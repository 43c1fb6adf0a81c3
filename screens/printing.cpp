// The Print menu of the main window: 画面１ prints the board of the game, 画面２..４ a kept screen.
#include "game/form1.h"

#include "game/question_box.h"
#include "screens/printed_pages.h"
#include "settings/settings.h"

namespace porukano {

namespace {

const std::string kPrintQuestion = "印刷をしていいですか？";
const std::array<std::string, 4> kScreenNames{"画面１", "画面２", "画面３", "画面４"};

}  // namespace

void Form1::printMenu(int screen) {
    if (screen < 1 || screen > 4) return;
    printscreen_ = static_cast<std::uint8_t>(screen);
    insatu1();
}

void Form1::insatu1() { questions_.ask(Question::PrintBoard, kPrintQuestion); }

// printscreen is read at the answer: what the board holds then is what goes on paper.
void Form1::printAnswered(bool ok) {
    if (!ok || printscreen_ < 1 || printscreen_ > 4) return;
    KeptScreen cells{};
    if (printscreen_ == 1) {
        for (int x = 1; x <= kFieldCells; ++x) {
            for (int y = 1; y <= kFieldCells; ++y) cells[x][y] = board_[x][y];
        }
    } else {
        cells = m_.history[printscreen_ - 2u];
    }
    const Page page = boardPage(cells, kScreenNames[printscreen_ - 1u], settings_.values().dankai2);
    const PrintOutcome outcome = shell_.print(page);
    if (outcome.kind != PrintOutcome::Kind::Printed) view_.label1 = printOutcomeMessage(outcome);
}

}  // namespace porukano

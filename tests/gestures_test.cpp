// A finger on the main window, as the lines of its events: a tap puts the rolled square down round the
// tapped cell, a drag shows it above the finger and puts it down where it lifts, a hold only rests,
// and otherwise the finger is the mouse; the popup's place beside a pressed caption.
#include "base/event_text.h"
#include "rule_tables.h"
#include "support/played_program.h"
#include "support/set_up.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace porukano {
namespace {

// The twips of a cell's middle on the board, as "x y" for a line.
std::string middleOf(int column, int row) {
    return std::to_string(100 + 300 * (column - 1) + 150) + ' ' + std::to_string(100 + 300 * (row - 1) + 150);
}

struct Played : PlayedProgram {
    void lines(const std::vector<std::string>& script) {
        for (const std::string& line : script) {
            const EventReading reading = readEventLine(line, shell.clock.now());
            ASSERT_TRUE(reading.event) << line << ": " << reading.refusal;
            play(*reading.event);
        }
    }
    // A Level 1 game on `rows` (red's opening corner among them) whose roll of `side` waits.
    void rolled(const std::vector<std::string>& rows, int side) {
        play(MenuChoice{MenuItem::L1});
        SetUp(program).board(fieldFrom(rows));
        SetUp(program).set("phase", kNormalPlay);
        program.random().queueFixed((side - 0.5) / 6);
        program.random().queueFixed((side - 0.5) / 6);
        clickDie();
        wait(kDieTickMs);
        clickDie();
        deliverFinalTick();
    }
    const Board& board() const { return program.form1().state().board; }
    const PreviewSquare& preview() const { return program.form1().view().shape1; }
};

// Red's opening square of 6 in the top-right corner: columns 11..16, rows 1..6.
const std::vector<std::string> kOpening(6, "..........RRRRRR");

struct Placement {
    int column;
    int row;
};

// A place in twips; cornerOf gives the top-left corner of a cell.
struct Twips {
    double left;
    double top;
};
constexpr Twips cornerOf(int column, int row) { return {100.0 + 300 * (column - 1), 100.0 + 300 * (row - 1)}; }

struct BoardCase {
    const char* name;
    int side;
    std::vector<std::string> lines;
    std::optional<Placement> placed;  // the red square's top-left cell, if one went down
    Twips previewAt{};                // else where the preview waits
    int refusals = 0;
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

class FingerOnTheBoard : public testing::TestWithParam<BoardCase> {};

TEST_P(FingerOnTheBoard, PutsTheSquareWhereItShows) {
    const BoardCase& c = GetParam();
    Played p;
    p.rolled(kOpening, c.side);
    ASSERT_TRUE(p.preview().visible);
    p.lines(c.lines);
    EXPECT_EQ(p.preview().refusals, c.refusals);
    if (c.placed) {
        EXPECT_FALSE(p.preview().visible);
        // The set-up board was not counted: the area is the square's alone.
        EXPECT_EQ(p.program.module1().game.redarea, c.side * c.side);
        for (int i = 0; i < c.side; ++i) {
            for (int j = 0; j < c.side; ++j) EXPECT_EQ(p.board()[c.placed->column + i][c.placed->row + j], kRed);
        }
        return;
    }
    EXPECT_TRUE(p.preview().visible);
    EXPECT_EQ(p.program.module1().game.redarea, 0);
    EXPECT_EQ(p.preview().place.left, c.previewAt.left);
    EXPECT_EQ(p.preview().place.top, c.previewAt.top);
}

// Dragged to (3700, 2800) pointing a cell above its tip, the finger stands in cell (13, 10) and points
// at (3700, 2500): a square of 2 centred over x = 3700 hangs from the cell under (3550, 2050), so its
// top-left is (12, 7), its lower edge at 2500, touching red along row 6.
const BoardCase kBoardCases[] = {
    {"a tap in the middle of the place puts the square there: (7, 3) is the third of columns 5..10",
     6, {"finger down " + middleOf(7, 3), "finger lift"}, Placement{5, 1}},
    {"a tap beside the edge keeps the square on the board", 3, {"finger down " + middleOf(16, 8), "finger lift"},
     Placement{14, 7}},
    {"a tap whose place covers red leaves the square waiting there, refused", 3,
     {"finger down " + middleOf(12, 7), "finger lift"}, std::nullopt, cornerOf(11, 6), 1},
    {"a tap off the board is the mouse's press there: the square hangs from that cell, refused", 3,
     {"finger down 50 850", "finger lift"}, std::nullopt, {-200, 700}, 1},
    {"holding still only rests: the lift puts the square down round the tapped cell", 6,
     {"finger down " + middleOf(7, 3), "finger hold", "finger lift"}, Placement{5, 1}},
    {"a drag shows the square above the finger and puts it down where it lifts", 2,
     {"finger down " + middleOf(2, 14), "finger move 3700 2800 300", "finger lift"}, Placement{12, 7}},
    {"a drag that lifts where the square cannot go leaves it waiting there", 2,
     {"finger down " + middleOf(12, 7), "finger move 2050 4000 300", "finger lift"}, std::nullopt, cornerOf(7, 11), 1},
    {"a pen points at its tip: the square's lower edge there", 2,
     {"finger down " + middleOf(2, 14), "finger move 3700 2500 0", "finger lift"}, Placement{12, 7}},
    {"a finger that the device takes over puts nothing down", 2,
     {"finger down " + middleOf(2, 14), "finger move 3700 2800 300", "finger cancel"}, std::nullopt, cornerOf(12, 7)},
    {"put names the top-left cell", 6, {"put 5 1"}, Placement{5, 1}},
    {"put where the square covers red leaves it waiting there", 6, {"put 7 1"}, std::nullopt, cornerOf(7, 1), 1},
    {"the mouse refused counts as the finger does", 3, {"move 850 850", "press 850 850"}, std::nullopt, cornerOf(3, 3), 1},
};
INSTANTIATE_TEST_SUITE_P(Rows, FingerOnTheBoard, testing::ValuesIn(kBoardCases),
                         [](const testing::TestParamInfo<BoardCase>& row) { return caseName(row.param.name); });

// In おまけ nothing waits: a tap paints red, a hold yellow, and a drag paints the cell it began on.
TEST(FingerOnTheBoard, IsTheMouseInTheBonusMode) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int code;  // of cell (3, 3)
    } cases[] = {
        {"a tap", {"finger down " + middleOf(3, 3), "finger lift"}, kRed},
        {"a hold", {"finger down " + middleOf(3, 3), "finger hold", "finger lift"}, kYellow},
        {"a drag", {"finger down " + middleOf(3, 3), "finger move 2050 2050 300", "finger lift"}, kRed},
        {"a hold that moves on", {"finger down " + middleOf(3, 3), "finger hold", "finger move 2050 2050 300", "finger lift"}, kYellow},
        {"a lift with no touch", {"finger lift"}, kEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Played p;
        p.play(MenuChoice{MenuItem::Omake});
        p.lines(c.lines);
        EXPECT_EQ(p.board()[3][3], c.code);
        EXPECT_EQ(countCells(p.board(), kRed) + countCells(p.board(), kYellow), c.code == kEmpty ? 0 : 1);
    }
}

// The keys go on from the cell where the finger last showed the square, as from the mouse's.
TEST(FingerOnTheBoard, LeavesThePointerWhereTheKeysStart) {
    Played p;
    p.rolled(kOpening, 2);
    p.lines({"finger down " + middleOf(2, 14), "finger move 3700 2800 300", "finger cancel", "key left"});
    EXPECT_EQ(p.preview().place.left, 100 + 300 * 10);
    EXPECT_EQ(p.preview().place.top, 100 + 300 * 6);
}

// The popup's outer corner stands from the main window's outer corner, 60 twips left of and 630
// above its client area, as far as the press stands from it, and 800 lower: in client twips, the
// press inside the caption plus the caption's place, less the frame, plus the drop.
TEST(CaptionPress, PlacesThePopupInTheClientArea) {
    const struct {
        std::string line;
        double left;
        double top;
    } cases[] = {
        {"caption 0", 6840 - 60, 0 + 800 - 630},
        {"caption 1 10 20 right", 6840 + 10 - 60, 1920 + 20 + 800 - 630},
        {"caption 2 -5.5 195", 6840 - 5.5 - 60, 3960 + 195 + 800 - 630},
        {"caption 2 0 0 left 1230 -630", 6840 - 60, 3960 + 800 - 630},  // a window's corner is the shell's
    };
    for (const auto& c : cases) {
        Played p;
        p.lines({c.line});
        const PopupView& popup = p.program.form2().view();
        EXPECT_TRUE(popup.visible) << c.line;
        EXPECT_EQ(popup.left, c.left) << c.line;
        EXPECT_EQ(popup.top, c.top) << c.line;
    }
}

}  // namespace
}  // namespace porukano

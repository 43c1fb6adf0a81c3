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
    using PlayedProgram::PlayedProgram;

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

// --- a finger on the conversion area: a kept screen with red in columns 1..3 of rows 1..2 and in
// columns 1..2 of rows 5..6. Cell (c, r) spans x from 300c - 200 to 300c + 100, y likewise.

const std::vector<std::string> kKept{"RRR", "RRR", "", "", "RR", "RR"};

// Played till the conversion window is open on that screen.
struct Converting : Played {
    explicit Converting(bool aids) : Played(StartOptions{.learningAids = aids}) {
        play(MenuChoice{MenuItem::L1});
        SetUp(program).board(fieldFrom(kKept));
        lines({"quit-button", "caption 0", "popup convert"});
    }
};

// The 3 x 2 block lifted by a drag from cell (1, 1) to the finger at (850, 850), which points a cell
// higher, at (850, 550) in cell (3, 2).
const std::vector<std::string> kLiftByDrag{"conv finger down 250 250", "conv finger move 850 850 300", "conv finger lift"};

std::vector<std::string> afterLift(std::vector<std::string> more) {
    more.insert(more.begin(), kLiftByDrag.begin(), kLiftByDrag.end());
    return more;
}

struct ConversionCase {
    const char* name;
    bool aids;
    std::vector<std::string> lines;
    std::vector<Block> red;  // every red cell of the grid afterwards
    std::optional<Rectangle> carried = std::nullopt;  // the block still carried, and its place
    int refusals = 0;
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class FingerOnTheConversionArea : public testing::TestWithParam<ConversionCase> {};

TEST_P(FingerOnTheConversionArea, CarriesTheBlockWhereItShows) {
    const ConversionCase& c = GetParam();
    Converting p(c.aids);
    ASSERT_TRUE(p.program.form3().view().visible);
    p.lines(c.lines);
    const auto wantsRed = [&](int i, int j) {
        for (const Block& b : c.red) {
            if (i >= b.x && i < b.x + b.sides.columns && j >= b.y && j < b.y + b.sides.rows) return true;
        }
        return false;
    };
    const ShapeGrid& grid = p.program.module1().conversion.shapegrid;
    for (int i = 1; i <= p.program.form3().areaCells(); ++i) {
        for (int j = 1; j <= p.program.form3().areaCells(); ++j) {
            EXPECT_EQ(grid[i][j] == kRed, wantsRed(i, j)) << "cell " << i << ", " << j;
        }
    }
    EXPECT_EQ(p.program.form3().state() == ConversionState::Carrying, c.carried.has_value());
    if (c.carried) {
        EXPECT_EQ(p.program.form3().view().shape1.place, *c.carried);
    }
    EXPECT_EQ(p.program.form3().view().refusals, c.refusals);
}

constexpr Block kLower{kRed, 1, 5, {2, 2}};  // the red that stays on the grid
// The lifted 3 x 2 block, 910 x 610 twips, where the lift leaves it: at its anchor's corner.
constexpr Rectangle kLifted{100, 100, 910, 610};

const ConversionCase kConversionCases[] = {
    {"a drag selects from where it began to the cell it points at; the lift carries it", false, kLiftByDrag, {kLower},
     kLifted},
    {"without the aids a tap on red lifts an empty block", false, {"conv finger down 250 250", "conv finger lift"},
     {{kRed, 1, 1, {2, 3}}, kLower}, Rectangle{100, 100, 0, 0}},
    {"with the aids a tap on red lifts that cell", true, {"conv finger down 250 250", "conv finger lift"},
     {{kRed, 2, 1, {1, 2}}, {kRed, 1, 2, {1, 3}}, kLower}, Rectangle{100, 100, 310, 310}},
    {"a tap puts the carried block down round the tapped cell: (10, 10) the middle column, the upper row", false,
     afterLift({"conv finger down 2950 2950", "conv finger lift"}), {kLower, {kRed, 9, 10, {2, 3}}}},
    {"a tap at the area's corner keeps the block inside", false,
     afterLift({"conv finger down 6250 6250", "conv finger lift"}), {kLower, {kRed, 19, 20, {2, 3}}}},
    {"a tap where the block covers red leaves it carried there, refused", false,
     afterLift({"conv finger down 550 1450", "conv finger lift"}), {kLower}, Rectangle{100, 1300, 910, 610}, 1},
    {"a tap beside the area puts nothing down, refused", false,
     afterLift({"conv finger down 50 2950", "conv finger lift"}), {kLower}, Rectangle{50 - 455, 2950 - 305, 910, 610}, 1},
    {"holding still only rests: the lift puts the block down round the tapped cell", false,
     afterLift({"conv finger down 2950 2950", "conv finger hold", "conv finger lift"}), {kLower, {kRed, 9, 10, {2, 3}}}},
    // Centred over x = 2950 with its lower edge a cell above the tip, at 3700: left 2495, top 3090,
    // which snap to column 9 and row 11.
    {"a drag shows the block above the finger and puts it down where it lifts", false,
     afterLift({"conv finger down 2950 2950", "conv finger move 2950 4000 300", "conv finger lift"}),
     {kLower, {kRed, 9, 11, {2, 3}}}},
    {"a finger that the device takes over leaves the block carried where it shows", false,
     afterLift({"conv finger down 2950 2950", "conv finger move 2950 4000 300", "conv finger cancel"}), {kLower},
     Rectangle{2495, 3090, 910, 610}},
    // Round its middle (555, 405): 610 wide and 910 high.
    {"90°回転 turns the carried block round its middle", false, afterLift({"conv turn"}), {kLower},
     Rectangle{250, -50, 610, 910}},
    {"with the aids 90°回転 keeps the turned block inside the frame", true, afterLift({"conv turn"}), {kLower},
     Rectangle{250, 90, 610, 910}},
    {"90°回転 turns nothing that is not carried", false, {"conv turn"}, {{kRed, 1, 1, {2, 3}}, kLower}},
    {"put names the top-left cell", false, afterLift({"conv put 5 5"}), {kLower, {kRed, 5, 5, {2, 3}}}},
    {"put where the block leaves the area is refused", false, afterLift({"conv put 20 20"}), {kLower},
     Rectangle{5800, 5800, 910, 610}, 1},
    {"with the aids put beyond the area is refused where the block stays inside", true, afterLift({"conv put 20 20"}),
     {kLower}, Rectangle{5500, 5800, 910, 610}, 1},
};
INSTANTIATE_TEST_SUITE_P(Rows, FingerOnTheConversionArea, testing::ValuesIn(kConversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& row) { return caseName(row.param.name); });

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

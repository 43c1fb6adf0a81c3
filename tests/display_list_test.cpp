// Unit tests of the display list: the order a window replays it in, and where a repaint starts.
#include "base/display_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace porukano {
namespace {

// Operations named by letters, each letter a fill of its own place.
void draw(DisplayList& list, const std::string& letters) {
    for (const char letter : letters) {
        const double at = 100 * (letter - 'A');
        list.fill(at, at, at + 50, at + 50, kRedPaint);
    }
}

char letterOf(const DrawOp& op) { return static_cast<char>('A' + static_cast<int>(op.x1 / 100)); }

// The letters that a replay from index `from` of ops() draws.
std::string replayedFrom(const DisplayList& list, std::size_t from) {
    std::string letters;
    for (std::size_t i = from; i < list.ops().size(); ++i) letters += letterOf(list.ops()[i]);
    return letters;
}

struct ReplayCase {
    const char* what;
    const char* drawn;      // in the order drawn
    std::uint64_t painted;  // how many of them a window had painted already
    const char* replayed;   // what a full replay draws, in order
    const char* repainted;  // what the next repaint adds: everything drawn after the first `painted`
};

// An operation drawn again must end up above everything drawn before it, as it did on the window
// (the frame over the cells that "画面１に映す" paints across its lines).
const ReplayCase kReplayCases[] = {
    {"distinct operations keep their order", "ABC", 0, "ABC", "ABC"},
    {"the frame drawn again lies above the cells drawn between", "FXYF", 0, "XYF", "XYF"},
    {"a repeat of the last operation changes nothing", "ABB", 0, "AB", "AB"},
    {"many repeats keep only the last place of each", "ABCBCBCA", 0, "BCA", "BCA"},
    {"a repaint starts at the first operation after the painted ones", "ABCD", 2, "ABCD", "CD"},
    {"a repaint draws a repeat of a painted operation", "ABCA", 3, "BCA", "A"},
    {"a repaint draws every operation moved since", "ABCB", 2, "ACB", "CB"},
    {"a repaint after everything was painted draws nothing", "ABA", 3, "BA", ""},
};

TEST(DisplayList, ReplaysEachOperationAtItsLastDrawing) {
    for (const ReplayCase& c : kReplayCases) {
        SCOPED_TRACE(c.what);
        DisplayList list;
        draw(list, c.drawn);
        EXPECT_EQ(replayedFrom(list, 0), c.replayed);
        EXPECT_EQ(replayedFrom(list, list.firstAfter(c.painted)), c.repainted);
        // The whole order of drawing stays known, repeats included, for what a scenario dumps.
        std::string everyDrawing;
        list.forEachDrawn([&](const DrawOp& op) { everyDrawing += letterOf(op); });
        EXPECT_EQ(everyDrawing, c.drawn);
    }
}

}  // namespace
}  // namespace porukano

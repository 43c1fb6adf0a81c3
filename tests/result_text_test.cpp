// The result's text form: texts worked out by hand from the layout in game/result_text.cpp, every
// field's edge values there and back, what a pupil may type, and each kind of bad text refused with
// its reason; the card's lines written from a result.
#include "game/result_card.h"
#include "game/result_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace porukano {
namespace {

using namespace std::chrono;

// The worked example: code 1234, 2025-06-12 (day 528), red 87, yellow 64, 12 squares, 出席番号 17, a
// rectangle of 8 x 9 found after 5 lifts. Bits 00001 | 00010011010011 (1235) | 00001000010000 (528) |
// 001010111 | 001000000 | 000001100 | 010001 | 011 | 01000 | 01001 | 00000 | 0000000101 | 0, read in
// fives and then the two check characters.
ClassResult lesson() {
    // The members follow ClassResult's order, where 出席番号 comes last, although the text puts it
    // before the rectangle. The values must stay valid together, because the other tests alter one
    // or two of them and expect just that change to matter: 87 + 64 = 151 of 256 cells, 12 squares
    // for 87 red cells, number 17 of 45.
    return {1234, 2025y / June / 12d, 87, 64, 12, ConversionRecord{ShapeJudgement{ShapeKind::Rectangle, 8, 9, 0}, 5}, 17};
}
// 27 characters: 19 of data, the two check characters S5, and six dashes. The last data character
// holds the low four bits of the lifts and the spare bit: 0101 and 0 make 01010, which is 10,
// written A.
constexpr const char* kLessonText = "12D-622-0NS-00C-8PG-J00-AS5";

// Builds each case from a new copy of the lesson, so no row sees another row's change. The
// parameter is a plain function pointer, so a lambda passed here can't capture anything. Changes
// that go through r.conversion-> rely on the lesson having a conversion record.
ClassResult with(void (*change)(ClassResult&)) {
    ClassResult r = lesson();
    change(r);
    return r;
}

// Fixed texts pin the layout itself. A round trip alone would still pass if the writer and the
// reader were changed in the same way, while texts written earlier would no longer be read.
TEST(ResultText, WritesTheWorkedExamples) {
    // The code is stored one higher, 1234 as 1235, which leaves 0 free to mean that there is no
    // class code.
    EXPECT_EQ(encodeResult(lesson()).text, kLessonText);
    // Only 学習サポート, the first day, nothing placed, 出席番号 1: all zeros but the version and the number.
    EXPECT_EQ(encodeResult(ClassResult{}).text, "100-000-000-000-0G0-000-075");
    // Fills the fields to their tops: code 9999 is stored as 10000, the last date is day 16383 and
    // sets all 14 date bits, and 1023 lifts set all ten of theirs. The shape still fits the board
    // exactly: 25 x 10 + 6 = 256.
    const ClassResult largest{9999, 2068y / November / 8d, 256, 0, 256,
                              ConversionRecord{ShapeJudgement{ShapeKind::RectangleWithRemainder, 25, 10, 6}, 1023}, 45};
    EXPECT_EQ(encodeResult(largest).text, "1KH-1ZZ-Y00-080-PSJ-MDZ-Y9K");
}

// The row's words are printed when a check fails, since all rows run inside one test.
struct RoundTrip {
    const char* what;
    ClassResult result;
};

// Gives a record that たしかめる has judged. The lifts default to 3 rather than 0, so a round trip that
// lost them would show up.
ConversionRecord judged(ShapeKind kind, int rows, int columns, int remainder, int lifts = 3) {
    return {ShapeJudgement{kind, rows, columns, remainder}, lifts};
}

TEST(ResultText, EveryFieldsEdgesComeBack) {
    // Some rows are neighbours that must not merge: no class code is stored as 0 and code 0000 as
    // 1, and an unused window differs from one used without たしかめる, even with 0 lifts. Others sit
    // on a limit that is still allowed: 36 squares for 36 red cells, 128 + 128 = 256, and a
    // remainder of 8 for 8 x 9, which equals the rows but is below the 9 columns.
    const std::vector<RoundTrip> rows = {
        {"no class code", with([](ClassResult& r) { r.classCode.reset(); })},
        {"code 0000", with([](ClassResult& r) { r.classCode = 0; })},
        {"code 9999", with([](ClassResult& r) { r.classCode = 9999; })},
        {"the first day", with([](ClassResult& r) { r.date = 2024y / January / 1d; })},
        {"a leap day", with([](ClassResult& r) { r.date = 2028y / February / 29d; })},
        {"the last day", with([](ClassResult& r) { r.date = 2068y / November / 8d; })},
        {"an empty board", with([](ClassResult& r) { r.red = r.yellow = r.squares = 0; })},
        {"all red, 256 squares of one", with([](ClassResult& r) { r.red = r.squares = 256, r.yellow = 0; })},
        {"all yellow", with([](ClassResult& r) { r.red = r.squares = 0, r.yellow = 256; })},
        {"a draw of a full board", with([](ClassResult& r) { r.red = r.yellow = 128; })},
        {"one square as large as red", with([](ClassResult& r) { r.squares = r.red = 36; })},
        {"出席番号 1", with([](ClassResult& r) { r.number = 1; })},
        {"出席番号 45", with([](ClassResult& r) { r.number = 45; })},
        {"the conversion window not used", with([](ClassResult& r) { r.conversion.reset(); })},
        {"used without たしかめる", with([](ClassResult& r) { r.conversion = ConversionRecord{std::nullopt, 0}; })},
        {"the most lifts", with([](ClassResult& r) { r.conversion = ConversionRecord{std::nullopt, 1023}; })},
        {"no red cell", with([](ClassResult& r) { r.conversion = judged(ShapeKind::NoCells, 0, 0, 0); })},
        {"a rectangle of one cell", with([](ClassResult& r) { r.conversion = judged(ShapeKind::Rectangle, 1, 1, 0); })},
        {"a rectangle 26 long", with([](ClassResult& r) { r.conversion = judged(ShapeKind::Rectangle, 9, 26, 0); })},
        {"the smallest remainder", with([](ClassResult& r) { r.conversion = judged(ShapeKind::RectangleWithRemainder, 1, 2, 1); })},
        {"a remainder one short of its side",
         with([](ClassResult& r) { r.conversion = judged(ShapeKind::RectangleWithRemainder, 8, 9, 8); })},
        {"not yet a rectangle", with([](ClassResult& r) { r.conversion = judged(ShapeKind::NotRectangle, 0, 0, 0, 0); })},
    };
    for (const RoundTrip& row : rows) {
        const ResultText written = encodeResult(row.result);
        // A refused row has no text to read back, so ASSERT ends the test here; the later EXPECTs
        // let the remaining rows run.
        ASSERT_EQ(written.refusal, "") << row.what;
        // 21 characters in seven groups of three, with six dashes between them.
        ASSERT_EQ(written.text.size(), 27u) << row.what;
        const ResultReading read = decodeResult(written.text);
        EXPECT_EQ(read.refusal, "") << row.what << ": " << written.text;
        // An empty optional never equals a value, so this fails for a refused text as well as for
        // a changed field.
        EXPECT_EQ(read.result, row.result) << row.what << ": " << written.text;
    }
}

TEST(ResultText, MoreLiftsThanItHoldsAreWrittenAsTheMost) {
    // Too many lifts are cut down to the most, whereas a negative count is refused. Keeping just
    // the low ten bits would be wrong: 5000 would come back as 904.
    const ResultReading read = decodeResult(encodeResult(with([](ClassResult& r) { r.conversion->lifts = 5000; })).text);
    // Must be an ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(read.result);
    EXPECT_EQ(read.result->conversion->lifts, kMostLifts);
}

struct Refused {
    const char* what;
    ClassResult result;
    const char* refusal;
};

TEST(ResultText, WritesNoFieldOutOfRange) {
    // Rows are chosen so that one rule alone can refuse them. 27 x 9 is 243 cells and would fit
    // the board, so the side limit has to catch it; 26 x 10 has allowed sides but 260 cells.
    // Yellow at -1 leaves a total of 86, so the sum alone can't find it. 30 February needs its own
    // check before days are counted, since chrono's conversion to days would turn it into 2 March.
    const std::vector<Refused> rows = {
        {"code 10000", with([](ClassResult& r) { r.classCode = 10000; }), "授業コードが 0000〜9999 ではありません。"},
        {"code -1", with([](ClassResult& r) { r.classCode = -1; }), "授業コードが 0000〜9999 ではありません。"},
        {"the day before the first", with([](ClassResult& r) { r.date = 2023y / December / 31d; }),
         "日付が 2024年1月1日〜2068年11月8日 ではありません。"},
        {"the day after the last", with([](ClassResult& r) { r.date = 2068y / November / 9d; }),
         "日付が 2024年1月1日〜2068年11月8日 ではありません。"},
        {"30 February", with([](ClassResult& r) { r.date = 2025y / February / 30d; }), "日付がありえません。"},
        {"red 257", with([](ClassResult& r) { r.red = 257, r.yellow = 0; }), "赤と黄色の広さが盤の 256 ますをこえています。"},
        {"257 together", with([](ClassResult& r) { r.red = 200, r.yellow = 57; }), "赤と黄色の広さが盤の 256 ますをこえています。"},
        {"yellow below 0", with([](ClassResult& r) { r.yellow = -1; }), "赤と黄色の広さが盤の 256 ますをこえています。"},
        {"more squares than red cells", with([](ClassResult& r) { r.squares = 88; }), "赤の正方形の数が赤の広さより多くなっています。"},
        {"出席番号 0", with([](ClassResult& r) { r.number = 0; }), "出席番号が 1〜45 ではありません。"},
        {"出席番号 46", with([](ClassResult& r) { r.number = 46; }), "出席番号が 1〜45 ではありません。"},
        {"lifts below 0", with([](ClassResult& r) { r.conversion->lifts = -1; }), "持ち上げた回数がありえません。"},
        {"27 rows", with([](ClassResult& r) { r.conversion = judged(ShapeKind::Rectangle, 27, 9, 0); }),
         "たしかめた長方形の大きさがありえません。"},
        {"more cells than the board", with([](ClassResult& r) { r.conversion = judged(ShapeKind::Rectangle, 26, 10, 0); }),
         "たしかめた長方形の大きさがありえません。"},
        {"a remainder as long as the side",
         with([](ClassResult& r) { r.conversion = judged(ShapeKind::RectangleWithRemainder, 8, 9, 9); }),
         "たしかめた長方形の大きさがありえません。"},
        {"a remainder of nothing", with([](ClassResult& r) { r.conversion = judged(ShapeKind::RectangleWithRemainder, 8, 9, 0); }),
         "たしかめた長方形の大きさがありえません。"},
        {"sides without a rectangle", with([](ClassResult& r) { r.conversion = judged(ShapeKind::NotRectangle, 8, 9, 0); }),
         "たしかめた長方形の大きさがありえません。"},
    };
    for (const Refused& row : rows) {
        const ResultText written = encodeResult(row.result);
        // A refusal comes with an empty text, so a caller can't pass on a half-written one.
        EXPECT_EQ(written.text, "") << row.what;
        EXPECT_EQ(written.refusal, row.refusal) << row.what;
    }
}

// As a pupil may type the worked example on a tablet: small letters, full-width, other spaces and
// dashes, none at all, and the letters that look like digits.
TEST(ResultText, ReadsTheTextAsTyped) {
    for (const char* typed : {"12d-622-0ns-00c-8pg-j00-as5", "12D622 0NS00C 8PGJ00AS5", "12D6220NS00C8PGJ00AS5",
                              "１２Ｄ－６２２－０ＮＳ－００Ｃ－８ＰＧ－Ｊ００－ＡＳ５", "12D　622ー0NS ー 00C\t8PG\nJ00 AS5",
                              "I2D-622-ONS-OOC-8PG-JOO-AS5", "l2D-622-0NS-00C-8PG-J00-AS5  "}) {
        const ResultReading read = decodeResult(typed);
        EXPECT_EQ(read.refusal, "") << typed;
        EXPECT_EQ(read.result, lesson()) << typed;
    }
}

// The text is a std::string, unlike the other members, because one row builds its 10,000
// characters at run time and the table must own them.
struct BadText {
    const char* what;
    std::string text;
    const char* refusal;
};

// The texts with a field out of range were made by hand with a valid check, so only the range can
// refuse them.
TEST(ResultText, RefusesBadTextsWithTheirReason) {
    const char* slip = "打ちまちがいがあります。もう一度たしかめてください。";
    const char* notOurs = "ポルカノの結果ではありません。";
    // The rows also fix which reason wins when several apply. An unusable character comes before a
    // short text (the row ending in ? has 20 usable ones), too long comes before another version
    // (32 times 2), and a wrong first character comes before too short (HE110-W0R1D has ten). The
    // reasons can differ from the writer's: code 10000 is stored as 10001, which fits 14 bits, and
    // is refused here with the general message about values instead of the one naming the class
    // code.
    const std::vector<BadText> rows = {
        {"nothing", "", "文字がありません。"},
        {"only spaces and dashes", " - ー　", "文字がありません。"},
        {"a character outside the alphabet", "12D-622-0NS-00C-8PG-J00-AS?", "「?」は結果に使わない文字です。"},
        {"U, which is left out", "12D-622-0NS-00C-8PG-J00-ASU", "「U」は結果に使わない文字です。"},
        {"a kana", "12D-622-0NS-00C-8PG-J00-ASあ", "「あ」は結果に使わない文字です。"},
        {"a control character", "12D-622-0NS\x07-00C-8PG-J00-AS5", "結果に使わない文字があります。"},
        {"broken UTF-8", "12D-622-0NS-00C-8PG-J00-AS\xE3\x81", "結果に使わない文字があります。"},
        {"the address of the lesson", "https://school.example/porukano/?code=1234", "「:」は結果に使わない文字です。"},
        {"the last group left off", "12D-622-0NS-00C-8PG-J00", "文字が足りません（21 文字のうち 18 文字）。"},
        {"only the version", "1", "文字が足りません（21 文字のうち 1 文字）。"},
        {"a group too many", "12D-622-0NS-00C-8PG-J00-AS5-000", "長すぎます。結果は 21 文字です。"},
        {"a page of text", std::string(10'000, '1'), "長すぎます。結果は 21 文字です。"},
        {"one character slipped", "12D-622-0NS-00C-8PG-J01-AS5", slip},
        {"two neighbours swapped", "12D-622-0NS-00C-P8G-J00-AS5", slip},
        {"two far apart swapped", "12D-622-0NS-00C-8PG-J00-A5S", slip},
        {"a check character slipped", "12D-622-0NS-00C-8PG-J00-AS6", slip},
        {"another game's code", "HE110-W0R1D", notOurs},
        {"another version, checked", "22D-622-0NS-00C-8PG-J00-AJ7", "ほかの版（2）のポルカノの結果なので、読めません。"},
        {"another version, too long", std::string(32, '2'), "長すぎます。結果は 21 文字です。"},
        {"出席番号 0", "12D-622-0NS-00C-06G-J00-AA6", "出席番号が 1〜45 ではありません。"},
        {"出席番号 46", "12D-622-0NS-00C-Q6G-J00-ATB", "出席番号が 1〜45 ではありません。"},
        {"code 10000", "1KH-222-0NS-00C-8PG-J00-AF2", "この版の結果にない値があります。"},
        {"red 257", "12D-622-209-00C-8PG-J00-AXS", "赤と黄色の広さが盤の 256 ますをこえています。"},
        {"257 together", "12D-622-1J0-WGC-8PG-J00-AF6", "赤と黄色の広さが盤の 256 ますをこえています。"},
        {"more squares than red", "12D-622-0NS-02R-8PG-J00-AEJ", "赤の正方形の数が赤の広さより多くなっています。"},
        {"the spare bit set", "12D-622-0NS-00C-8PG-J00-BZD", "この版の結果にない値があります。"},
        {"a conversion state of 6", "12D-622-0NS-00C-8WG-J00-A2A", "この版の結果にない値があります。"},
        {"lifts without the window", "12D-622-0NS-00C-8G0-000-6XE", "長方形に変換を使っていないのに、持ち上げた回数があります。"},
        {"sides without たしかめる", "12D-622-0NS-00C-8JG-J00-6TC", "たしかめていないのに、長方形の大きさがあります。"},
        {"27 rows", "12D-622-0NS-00C-8QP-J00-AC7", "たしかめた長方形の大きさがありえません。"},
        {"a remainder of nothing", "12D-622-0NS-00C-8RG-J00-ACC", "たしかめた長方形の大きさがありえません。"},
        {"a remainder as long as the side", "12D-622-0NS-00C-8RG-JJ0-ANK", "たしかめた長方形の大きさがありえません。"},
    };
    for (const BadText& row : rows) {
        const ResultReading read = decodeResult(row.text);
        // Even when the check characters are right and a single field is bad, no partly filled
        // result is given.
        EXPECT_FALSE(read.result) << row.what;
        EXPECT_EQ(read.refusal, row.refusal) << row.what;
    }
}

// Every slip of one character and every swap of two neighbours in the worked example is caught.
TEST(ResultText, CatchesEverySlipAndSwap) {
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::string plain;
    for (const char c : std::string(kLessonText)) {
        // Dashes are skipped by the reader, so swapping one with its neighbour would change
        // nothing and wrongly count as a missed slip.
        if (c != '-') plain += c;
    }
    for (std::size_t at = 0; at < plain.size(); ++at) {
        for (const char c : alphabet) {
            // Putting the same character back is no slip; that leaves 31 wrong ones for each of
            // the 21 places.
            if (c == plain[at]) continue;
            std::string typed = plain;
            typed[at] = c;
            // Just the missing result is checked, not the reason, since a slip in the first
            // character changes the version and may be refused on that ground.
            EXPECT_FALSE(decodeResult(typed).result) << typed;
        }
        // Equal neighbours, such as the 22 in 622, give the same valid text when swapped and must
        // be passed over.
        if (at > 0 && plain[at - 1] != plain[at]) {
            std::string swapped = plain;
            std::swap(swapped[at - 1], swapped[at]);
            EXPECT_FALSE(decodeResult(swapped).result) << swapped;
        }
    }
}

TEST(ResultText, TellsTheTeacherWhoWonAndWhatWasFound) {
    // The winner comes from the areas alone: yellow at 88 beats red's 87 by one cell, and 87 each
    // is a draw. The number of squares plays no part.
    EXPECT_EQ(winnerText(lesson()), "赤");
    EXPECT_EQ(winnerText(with([](ClassResult& r) { r.yellow = 88; })), "黄色");
    EXPECT_EQ(winnerText(with([](ClassResult& r) { r.yellow = 87; })), "引き分け");
    // No record gives an empty text, while a record without a judgement gives words of its own, so
    // the teacher can tell an unused window from an unchecked one.
    EXPECT_EQ(rectangleText(std::nullopt), "");
    EXPECT_EQ(rectangleText(ConversionRecord{std::nullopt, 4}), "たしかめていない");
    EXPECT_EQ(rectangleText(judged(ShapeKind::NoCells, 0, 0, 0)), "赤のますがない");
    EXPECT_EQ(rectangleText(judged(ShapeKind::Rectangle, 8, 9, 0)), "たて 8 × よこ 9");
    EXPECT_EQ(rectangleText(judged(ShapeKind::RectangleWithRemainder, 8, 9, 1)), "たて 8 × よこ 9、のこり 1");
    EXPECT_EQ(rectangleText(judged(ShapeKind::NotRectangle, 0, 0, 0)), "まだ長方形でない");
}

// The card's lines beside its board: the code only with one, the conversion window's lines only once
// it was used on that board, red's pieces named as the game placed them.
TEST(ResultText, WritesTheCardsLines) {
    // The flag rectangles changes one line, the name of red's pieces. It isn't part of
    // ClassResult, so the caller has to supply it.
    struct CardCase {
        const char* what;
        ClassResult result;
        bool rectangles;
        std::vector<std::string> lines;
    };
    // With 0 lifts and no judgement both conversion lines must still appear: it is the record's
    // presence that brings them, not its values.
    const ClassResult notChecked = with([](ClassResult& r) { r.conversion = ConversionRecord{std::nullopt, 0}; });
    const std::vector<CardCase> cases{
        {"with a code and what was found", lesson(), false,
         {"授業コード 1234", "2025年6月12日", "赤 87 ます　黄色 64 ます", "勝ち：赤", "赤の正方形 12 こ", "長方形：たて 8 × よこ 9",
          "持ち上げた回数 5", "出席番号 17"}},
        {"a game of rectangles", lesson(), true,
         {"授業コード 1234", "2025年6月12日", "赤 87 ます　黄色 64 ます", "勝ち：赤", "赤の長方形 12 こ", "長方形：たて 8 × よこ 9",
          "持ち上げた回数 5", "出席番号 17"}},
        {"the aids alone", ClassResult{}, false, {"2024年1月1日", "赤 0 ます　黄色 0 ます", "勝ち：引き分け", "赤の正方形 0 こ", "出席番号 1"}},
        {"opened but not checked", notChecked, false,
         {"授業コード 1234", "2025年6月12日", "赤 87 ます　黄色 64 ます", "勝ち：赤", "赤の正方形 12 こ", "長方形：たしかめていない",
          "持ち上げた回数 0", "出席番号 17"}},
    };
    for (const CardCase& c : cases) {
        std::vector<std::string> lines;
        for (const Sentence& line : resultCardLines(c.result, c.rectangles)) lines.push_back(line.text());
        // Whole lists are compared, so a line that is missing, added or out of order fails too.
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    // The code's and the number's words carry their readings; the date, in kanji of the first year, none.
    const std::vector<Sentence> read = resultCardLines(lesson(), false);
    // The code is the first line only because the lesson has one; without a class code the date
    // would stand here and the next index would shift.
    EXPECT_EQ(read.front().ruby(), "｜授業《じゅぎょう》コード 1234");
    EXPECT_EQ(read.at(1).ruby(), "2025年6月12日");
    EXPECT_EQ(read.back().ruby(), "｜出席《しゅっせき》番号 17");
}

}  // namespace
}  // namespace porukano

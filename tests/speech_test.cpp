// What a screen reader is given to say: numbers counted out, the equations' signs as words, bases by
// their readings; every expected line worked out by hand.
#include "base/board.h"
#include "base/speech.h"
#include "game/game.h"
#include "game/status_sentences.h"
#include "screens/shape_judgement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace porukano {
namespace {

using Said = std::vector<std::pair<std::string_view, std::string_view>>;

// The rows pick out where reading digit by digit would go wrong: changed sounds as in 300, 600 and
// 800, zeros passed over as in 106, and 1000 without a leading one where 10000 has it. The longest
// number read as a whole has eight digits.
TEST(Speech, CountsNumbersAsAPupilSaysThem) {
    const Said numbers{
        {"0", "ぜろ"},
        {"4", "よん"},
        {"7", "なな"},
        {"9", "きゅう"},
        {"10", "じゅう"},
        {"11", "じゅういち"},
        {"16", "じゅうろく"},
        {"40", "よんじゅう"},
        {"72", "ななじゅうに"},
        {"99", "きゅうじゅうきゅう"},
        {"100", "ひゃく"},
        {"106", "ひゃくろく"},
        {"144", "ひゃくよんじゅうよん"},
        {"256", "にひゃくごじゅうろく"},
        {"300", "さんびゃく"},
        {"676", "ろっぴゃくななじゅうろく"},
        {"800", "はっぴゃく"},
        {"1000", "せん"},
        {"2026", "にせんにじゅうろく"},
        {"3000", "さんぜん"},
        {"8008", "はっせんはち"},
        {"10000", "いちまん"},
        {"35810", "さんまんごせんはっぴゃくじゅう"},
        {"99999999", "きゅうせんきゅうひゃくきゅうじゅうきゅうまんきゅうせんきゅうひゃくきゅうじゅうきゅう"},
        // Beyond 万's reach, and with a leading zero (a date's "05"), one digit at a time.
        {"100000000", "いちぜろぜろぜろぜろぜろぜろぜろぜろ"},
        {"05", "ぜろご"},
        {"", ""},
    };
    // Numbers go in as text, since a leading zero changes the reading and an empty text must stay
    // empty.
    for (const auto& [digits, words] : numbers) EXPECT_EQ(numberWords(digits), words) << digits;
}

// The same sign can need different words: the dot after a line's number becomes a pause, but the
// one in 99.5 is spoken as a decimal point. Full-width digits are read like the others, and a base
// marked with its reading is replaced by that reading.
TEST(Speech, SaysTheTextsAsWords) {
    const Said texts{
        {"3×3", "さん かける さん"},
        {"たて 8 × よこ 9 ＝ 72", "たて はち かける よこ きゅう は ななじゅうに"},
        {"73 ます", "ななじゅうさん ます"},
        {"1. 赤 4 × 4 ＝ 16 → あわせて 16", "いち、赤 よん かける よん は じゅうろく、あわせて じゅうろく"},
        {"12. 黄 6 × 6 ＝ 36 → あわせて 104", "じゅうに、黄 ろく かける ろく は さんじゅうろく、あわせて ひゃくよん"},
        {"やった６がでた！", "やった ろく がでた！"},
        {"画面１に｜映《うつ》す", "画面 いち にうつす"},
        {"ドラッグで｜選択《せんたく》・右クリックで９０度回転します。", "ドラッグでせんたく・右クリックで きゅうじゅう 度回転します。"},
        {"90°回転", "きゅうじゅう ど 回転"},
        {"「｜強制《きょうせい》｜終了《しゅうりょう》」でおわりました", "「きょうせいしゅうりょう」でおわりました"},
        {"6 の正方形をおく場所がもうありません\n赤 73 ます、黄色 40 ます",
         "ろく の正方形をおく場所がもうありません\n赤 ななじゅうさん ます、黄色 よんじゅう ます"},
        {"99.5", "きゅうじゅうきゅう てんご"},
        {"サイコロ 4", "サイコロ よん"},
        {"", ""},
    };
    for (const auto& [text, said] : texts) EXPECT_EQ(spokenText(text), said) << text;
}

// The program's own sentences, as the aids and the cursors make them.
TEST(Speech, SaysTheProgramsSentences) {
    // The ruby form is passed, not the plain text, because it carries the readings that spokenText
    // puts in place of the bases.
    EXPECT_EQ(spokenText(judgementText({ShapeKind::Rectangle, 8, 9, 0}).ruby()),
              "たて はち ます かける よこ きゅう ます は ななじゅうに ます の長方形です");
    EXPECT_EQ(spokenText(judgementText({ShapeKind::RectangleWithRemainder, 8, 9, 1}).ruby()),
              "たて はち かける よこ きゅう は ななじゅうに、のこり いち で ななじゅうさん ます");
    // 12 cells give 1 x 12, 2 x 6 and 3 x 4, each within 21.
    EXPECT_EQ(spokenText(hintText(12, 21).ruby()),
              "この中に入る じゅうに ます の長方形は、たて いち かける よこ じゅうに、たて に かける よこ ろく、"
              "たて さん かける よこ よん です。たてとよこを入れかえてもできます。");
    EXPECT_EQ(spokenText(redCellsText(73).ruby()), "赤のます ななじゅうさん");
    // The product 25 is worked out from the sides, while the total 41 is handed in and said as
    // given.
    EXPECT_EQ(spokenText(recordLine(3, {kRed, 1, 1, Sides::square(5)}, 41).ruby()),
              "さん、赤 ご かける ご は にじゅうご、あわせて よんじゅういち");
    // Unequal sides are named as たて and よこ; the square above goes without.
    EXPECT_EQ(spokenText(recordLine(4, {kRed, 1, 1, {3, 5}}, 40).ruby()),
              "よん、赤 たて さん かける よこ ご は じゅうご、あわせて よんじゅう");
    EXPECT_EQ(spokenText(placeSentence(true, {3, 5}).ruby()), "たて さん、よこ ご の長方形をおいてください");
    EXPECT_EQ(spokenText(endSentence({kYellow, {3, 5}}, 73, 40, kLevel2).ruby()),
              "黄色の さん かける ご の長方形をおく場所がもうありません\n赤 ななじゅうさん ます、黄色 よんじゅう ます");
    // Without a piece that failed to fit, the sentence says the game was ended by hand. At Level 1
    // yellow's count is left out, where the Level 2 sentence above gives both.
    EXPECT_EQ(spokenText(endSentence({}, 73, 0, kLevel1).ruby()), "「きょうせいしゅうりょう」でおわりました\n赤 ななじゅうさん ます");
    EXPECT_EQ(spokenText(statusSentence(Status::NoPlaceForRed).ruby), "おくところがありません。ゲームしゅうりょうです。");
    // The column is said before the row, as in the cell's coordinates, and the colour follows
    // after a pause.
    EXPECT_EQ(spokenText(cellName({3, 16}) + "、" + colourName(kEmpty)), "さん れつ じゅうろく ぎょう、あき");
}

}  // namespace
}  // namespace porukano

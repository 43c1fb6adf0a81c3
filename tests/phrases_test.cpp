// Where the game's sentences may break across lines: a table of sentences and their phrases.
#include "base/phrases.h"

#include <gtest/gtest.h>

#include <string>

namespace porukano {
namespace {

// The phrases with "|" between them; joined without it they must give the sentence back.
std::string cut(const std::string& sentence) {
    std::string shown;
    std::string joined;
    for (const std::string& phrase : phrasesOf(sentence)) {
        // An empty phrase has to be caught here, since a leading one would leave no trace in
        // `shown`. It also means that an empty sentence must give no phrases at all, not one empty
        // phrase.
        EXPECT_FALSE(phrase.empty());
        // The bar goes in front of each phrase but the first, so "ゲームを" and then "押して" give
        // "ゲームを|押して", with none at either end.
        shown += (shown.empty() ? "" : "|") + phrase;
        joined += phrase;
    }
    // This does not stop the test, so the caller still compares the breaks.
    EXPECT_EQ(joined, sentence);
    return shown;
}

TEST(Phrases, NoWordIsCut) {
    struct Case {
        const char* why;
        std::string sentence;
        // The sentence with "|" at each expected break and nothing else changed: a blank at a
        // break stays with the phrase before it, as in "ます |×".
        std::string phrases;
    } cases[] = {
        {"a number keeps its particle and its word; kana end before kanji", "赤の 6 の正方形をおく場所がもうありません",
         "赤の 6 の|正方形をおく|場所がもうありません"},
        {"the line break stands alone; a counter stays with its number, 、 ends a phrase",
         "「強制終了」でおわりました\n赤 55 ます、黄色 90 ます", "「強制終了」でおわりました|\n|赤 55 ます、|黄色 90 ます"},
        {"after 。, and kana before katakana or kanji", "ニューゲームを押してゲームを始めましょう！",
         "ニューゲームを|押して|ゲームを|始めましょう！"},
        {"a run of punctuation ends the phrase after its last mark", "あれれ！？置くとこがないぞ！",
         "あれれ！？|置くとこがないぞ！"},
        {"never before 。 or after a kanji word's kana", "置くところがありません。ゲーム終了です。",
         "置くところがありません。|ゲーム終了です。"},
        {"a blank between a word and a sign may break, never one beside a number", "たて 8 ます × よこ 9 ます ＝ 72 ます の長方形です",
         "たて 8 ます |× よこ 9 ます |＝ 72 ます の|長方形です"},
        {"before an opening bracket, never before a closing one", "プリンターがないので、PDF ファイル「a.pdf」（/tmp）に保存しました。",
         "プリンターがないので、|PDF |ファイル|「a.pdf」|（/tmp）に|保存しました。"},
        {"a number keeps the word it counts", "たて 3 × よこ 12、たて 4 × よこ 9 です。",
         "たて 3 × よこ 12、|たて 4 × よこ 9 です。"},
        {"one word", "サイコロをとめてください。", "サイコロをとめてください。"},
        {"nothing", "", ""},
        {"bytes that are no UTF-8 are kept as they are", "\xff\xe3\x81", "\xff\xe3\x81"},
    };
    // `why` names the row when the breaks differ; the checks inside `cut` fail without it.
    for (const Case& c : cases) EXPECT_EQ(cut(c.sentence), c.phrases) << c.why;
}

}  // namespace
}  // namespace porukano

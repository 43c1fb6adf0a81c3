// The status line's sentences, in the order of Status, then the computer's six comments.
#include "game/status_sentences.h"

#include <array>
#include <string>

namespace porukano {

namespace {

// Holds the wordings in one table that Status values index directly, so an entry moved here must
// move in Status too. The roll comments follow the last status and are reached by an offset from
// it. The lookups hand out views of this constant table, while the sentences naming a rectangle's
// sides are built on each call.
constexpr std::array kSentences{
    Wording{"ニューゲームを押してゲームを始めましょう！", "ニューゲームを｜押《お》してゲームを始めましょう！"},
    Wording{"ひとりでできる練習モードです"},
    Wording{"ゲームスタートです。サイコロをふってください。"},
    Wording{"このモードは好きなところに好きな広さがとれます", "このモードは｜好《す》きなところに｜好《す》きな広さがとれます"},
    Wording{"サイコロをとめてください。"},
    Wording{"正方形をおいてサイコロをふってください"},
    Wording{"長方形をおいてサイコロをふってください"},
    Wording{"正方形をおいてください"},
    Wording{"置くところがありません。ゲーム終了です。", "｜置《お》くところがありません。ゲーム｜終了《しゅうりょう》です。"},
    Wording{"最初は場所を指定できません", "｜最初《さいしょ》は場所を指定できません"},
    Wording{"コンピュータ思考中"},
    Wording{"あれれ！？置くとこがないぞ！", "あれれ！？｜置《お》くとこがないぞ！"},
    Wording{"プレイヤーの番です。サイコロをふってください。"},
    Wording{"赤の勝ちです。"},
    Wording{"黄色の勝ちです。"},
    Wording{"引き分けです。"},
    // The comments on a roll of 1 to 6.
    Wording{"あれ？たったこれだけ・・？"},
    Wording{"もうちょっとほしかったな。"},
    Wording{"まずまず。"},
    Wording{"どこにおこうかな・・。"},
    Wording{"まあまあ大きいぞ。"},
    Wording{"やった６がでた！"},
};
constexpr std::size_t kFirstComment = static_cast<std::size_t>(Status::Draw) + 1;
// Catches a missing or extra entry, 16 + 6 = 22, but not two swapped ones.
static_assert(kSentences.size() == kFirstComment + 6);

}  // namespace

const Wording& statusSentence(Status status) { return kSentences[static_cast<std::size_t>(status)]; }

std::string rectangleName(Sides sides) {
    const std::string shape = sides.isSquare() ? " の正方形" : " の長方形";
    return "たて " + std::to_string(sides.rows) + "、よこ " + std::to_string(sides.columns) + shape;
}

// A game of squares ignores the sides; otherwise 2 rows and 3 columns give "たて 2、よこ 3
// の長方形をおいてください".
Sentence placeSentence(bool rectangles, Sides sides) {
    if (!rectangles) return Sentence(std::string(statusSentence(Status::Place).withReadings()));
    return Sentence(rectangleName(sides) + "をおいてください");
}

// A roll of 1 reads entry 16 and 6 reads entry 21; any other side gets the empty wording, static
// so that the reference stays valid.
const Wording& computersComment(int side) {
    static constexpr Wording kNone{};
    if (side < 1 || side > 6) return kNone;
    return kSentences[kFirstComment + static_cast<std::size_t>(side - 1)];
}

std::span<const Wording> statusSentences() { return kSentences; }

}  // namespace porukano

// The result card's lines, written from a result and the pupil's number.
#include "game/result_card.h"

#include "base/class_dice.h"
#include "base/controls.h"

namespace porukano {

// Gathers the card's lines as plain strings in reading order, then turns them into sentences in
// one pass. The code line and the two conversion lines appear only when the result holds those
// values, so a line's index is not fixed.
std::vector<Sentence> resultCardLines(const ClassResult& r, bool rectangles) {
    using std::to_string;
    std::vector<std::string> lines;
    if (r.classCode) lines.push_back(std::string(classCodeLabel().textWording().withReadings()) + ' ' + classCodeText(*r.classCode));
    // The calendar types need these casts before to_string takes them, and nothing is padded: the
    // first result date reads 2024年1月1日.
    lines.push_back(to_string(int(r.date.year())) + "年" + to_string(unsigned(r.date.month())) + "月" +
                    to_string(unsigned(r.date.day())) + "日");
    lines.push_back("赤 " + to_string(r.red) + " ます　黄色 " + to_string(r.yellow) + " ます");
    lines.push_back("勝ち：" + winnerText(r));
    lines.push_back(std::string(rectangles ? "赤の長方形 " : "赤の正方形 ") + to_string(r.squares) + " こ");
    if (r.conversion) {
        const std::string found = rectangleText(r.conversion);
        lines.push_back("長方形：" + (found.empty() ? std::string("まだ") : found));
        lines.push_back("持ち上げた回数 " + to_string(r.conversion->lifts));
    }
    lines.push_back(std::string(kPupilNumberLabel.withReadings()) + ' ' + to_string(r.number));
    std::vector<Sentence> sentences;
    for (std::string& line : lines) sentences.emplace_back(std::move(line));
    return sentences;
}

}  // namespace porukano

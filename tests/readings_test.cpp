// The readings of every text a pupil sees: the ruby notation read into its pieces, and each text's
// readings checked against the school years of its kanji, taken from kanjidic2.
#include "base/class_dice.h"
#include "base/controls.h"
#include "base/question_box.h"
#include "base/ruby.h"
#include "game/game.h"
#include "game/result_card.h"
#include "game/status_sentences.h"
#include "screens/printed_pages.h"
#include "screens/shape_judgement.h"
#include "tools/scenario.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace porukano {

void PrintTo(const RubySegment& segment, std::ostream* out) { *out << '[' << segment.base << '/' << segment.reading << ']'; }

namespace {

// --- the notation

struct NotationCase {
    std::string_view name;
    std::string_view written;
    std::vector<RubySegment> segments;
};

TEST(RubyNotation, ReadsBasesReadingsAndPlainText) {
    const std::vector<NotationCase> cases{
        {"empty", "", {}},
        {"no reading", "画面２", {{"画面２", ""}}},
        {"one word", "｜面積《めんせき》", {{"面積", "めんせき"}}},
        {"words after plain text", "赤色｜保有《ほゆう》｜面積《めんせき》",
         {{"赤色", ""}, {"保有", "ほゆう"}, {"面積", "めんせき"}}},
        {"okurigana after the base", "｜置《お》くところ", {{"置", "お"}, {"くところ", ""}}},
        {"over two lines", "「｜強制《きょうせい》」\n赤 73 ます", {{"「", ""}, {"強制", "きょうせい"}, {"」\n赤 73 ます", ""}}},
        {"escaped marks are text", "a｜｜b｜《c｜》", {{"a｜b《c》", ""}}},
        {"a reading without its bar is text", "面積《めんせき》", {{"面積《めんせき》", ""}}},
        {"a bar without a reading is text", "｜面積です", {{"｜面積です", ""}}},
        {"an unclosed reading is text", "｜面積《めんせき", {{"｜面積《めんせき", ""}}},
        {"an empty reading is text", "｜面積《》", {{"｜面積《》", ""}}},
        {"a base across a line break is text", "｜面\n積《めんせき》", {{"｜面\n積《めんせき》", ""}}},
        {"a bar inside a base opens the base", "｜赤｜色《いろ》", {{"｜赤", ""}, {"色", "いろ"}}},
        {"a lone closing mark is text", "》｜記録《きろく》》", {{"》", ""}, {"記録", "きろく"}, {"》", ""}}},
    };
    for (const NotationCase& c : cases) {
        EXPECT_EQ(rubySegments(c.written), c.segments) << c.name;
        std::string plain;
        for (const RubySegment& segment : c.segments) plain += segment.base;
        EXPECT_EQ(plainText(c.written), plain) << c.name;
    }
}

// A folder's or a file's name keeps every character, and opens no reading, beside our own readings.
TEST(RubyNotation, NamesFromOutsideStayAsTheyAre) {
    for (const std::string_view name : {"ポルカノ_画面２.pdf", "/home/a｜b《c》", "｜《》", "《", "｜x《y》", ""}) {
        const std::string written = "｜保存《ほぞん》「" + rubyLiteral(name) + "」";
        const std::vector<RubySegment> expected{{"保存", "ほぞん"}, {"「" + std::string(name) + "」", ""}};
        EXPECT_EQ(rubySegments(written), expected) << name;
    }
}

// --- the school years of the kanji

// kanjidic2's <grade>: 1..6 the school years, 8 the rest of the jōyō kanji, 9 and 10 those for names.
using Grades = std::map<char32_t, int>;

std::string readGzip(const char* path) {
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) return {};
    std::string text;
    std::vector<char> buffer(1 << 16);
    int read = 0;
    while ((read = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) text.append(buffer.data(), static_cast<std::size_t>(read));
    gzclose(file);
    return text;
}

// The code points of a UTF-8 text, which is ours and well formed.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) point = point << 6 | (text[i + k] & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

std::string utf8(char32_t point) {
    std::string text;
    if (point < 0x80) return std::string(1, static_cast<char>(point));
    if (point < 0x800) return {static_cast<char>(0xC0 | point >> 6), static_cast<char>(0x80 | (point & 0x3F))};
    if (point < 0x10000) {
        return {static_cast<char>(0xE0 | point >> 12), static_cast<char>(0x80 | (point >> 6 & 0x3F)),
                static_cast<char>(0x80 | (point & 0x3F))};
    }
    return {static_cast<char>(0xF0 | point >> 18), static_cast<char>(0x80 | (point >> 12 & 0x3F)),
            static_cast<char>(0x80 | (point >> 6 & 0x3F)), static_cast<char>(0x80 | (point & 0x3F))};
}

const Grades& kanjiGrades() {
    static const Grades grades = [] {
        Grades found;
        const std::string xml = readGzip(PORUKANO_KANJIDIC);
        const std::string_view all = xml;
        for (std::size_t at = all.find("<character>"); at != std::string_view::npos; at = all.find("<character>", at + 1)) {
            const std::string_view character = all.substr(at, all.find("</character>", at) - at);
            const std::size_t literal = character.find("<literal>") + 9;
            const std::vector<char32_t> kanji = codePoints(character.substr(literal, character.find("</literal>") - literal));
            const std::size_t grade = character.find("<grade>");
            if (kanji.size() == 1) {
                found[kanji[0]] = grade == std::string_view::npos ? 0 : std::stoi(std::string(character.substr(grade + 7, 2)));
            }
        }
        return found;
    }();
    return grades;
}

bool isKanji(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF) || c == U'々';
}

bool isHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }

// Taught in the fourth school year or later, or not in primary school at all.
bool needsReading(char32_t kanji) {
    if (kanji == U'々') return false;  // it repeats the kanji before it
    const auto found = kanjiGrades().find(kanji);
    const int grade = found == kanjiGrades().end() ? 0 : found->second;
    return grade == 0 || grade >= 4;
}

// The package follows the 2020 lists of the school years (学年別漢字配当表): their counts, the
// prefectures' kanji new in the fourth year, and kanji moved between the years in 2020.
TEST(SchoolYears, FollowTheListsOf2020) {
    std::map<int, int> counts;
    for (const auto& [kanji, grade] : kanjiGrades()) ++counts[grade];
    ASSERT_GT(kanjiGrades().size(), 10000u) << "kanjidic2 not read from " << PORUKANO_KANJIDIC << " (package kanjidic-xml)";
    const std::map<int, int> lists2020{{1, 80}, {2, 160}, {3, 200}, {4, 202}, {5, 193}, {6, 191}};
    for (const auto& [grade, count] : lists2020) EXPECT_EQ(counts[grade], count) << "school year " << grade;
    const std::vector<std::pair<char32_t, int>> moved{
        {U'茨', 4}, {U'岡', 4}, {U'阪', 4},  // prefectures, new to the lists
        {U'城', 4}, {U'賀', 4},              // from the sixth and the fifth year
        {U'囲', 5}, {U'史', 5},              // from the fourth year
        {U'胃', 6}, {U'恩', 6},              // from the fourth and the fifth year
    };
    for (const auto& [kanji, grade] : moved) EXPECT_EQ(kanjiGrades().at(kanji), grade) << utf8(kanji);
}

// Where the rules are broken in a text with readings: a kanji that needs a reading and has none, a
// reading over a base without such a kanji (a word's group reading covers its other kanji), a base
// that holds more than kanji, a reading that is not hiragana.
std::vector<std::string> faultsOf(std::string_view withReadings) {
    std::vector<std::string> faults;
    for (const RubySegment& segment : rubySegments(withReadings)) {
        const std::vector<char32_t> base = codePoints(segment.base);
        if (segment.reading.empty()) {
            for (const char32_t c : base) {
                if (isKanji(c) && needsReading(c)) faults.push_back(utf8(c) + " has no reading");
            }
            continue;
        }
        bool needed = false;
        for (const char32_t c : base) {
            if (!isKanji(c)) faults.push_back("the base " + segment.base + " holds " + utf8(c));
            needed = needed || (isKanji(c) && needsReading(c));
        }
        if (!needed) faults.push_back(segment.base + " needs no reading");
        for (const char32_t c : codePoints(segment.reading)) {
            if (!isHiragana(c)) faults.push_back("the reading " + segment.reading + " holds " + utf8(c));
        }
    }
    return faults;
}

// One text as the program shows it, its form with readings, and where it stands.
struct ShownText {
    std::string where;
    std::string text;
    std::string ruby;
};

void addWording(std::vector<ShownText>& texts, std::string where, const Wording& wording) {
    if (!wording.text.empty()) {
        texts.push_back({std::move(where), std::string(wording.text), std::string(wording.withReadings())});
    }
}
void addSentence(std::vector<ShownText>& texts, std::string where, const Sentence& sentence) {
    if (!sentence.text().empty()) texts.push_back({std::move(where), sentence.text(), sentence.ruby()});
}

std::vector<ShownText> designTexts() {
    std::vector<ShownText> texts;
    for (const WindowDesign* design : {&splashDesign(), &mainDesignWithAids(), &popupDesign(), &conversionDesignWithAids(),
                                       &settingsDesign()}) {
        const std::string window(design->name);
        addWording(texts, window + " caption", design->caption);
        for (const MenuEntry& menu : design->menus) addWording(texts, window + " menu " + std::string(menu.name), menu.text);
        for (const Control& c : design->controls) {
            const std::string control = window + " " + std::string(c.name);
            addWording(texts, control + " text", c.textWording());
            addWording(texts, control + " tool tip", c.toolTipWording());
            addWording(texts, control + " spoken", c.spokenWording());
        }
    }
    addWording(texts, "Form3 touch Turn text", conversionTurnButton().textWording());
    for (const Control* c : {&mainTurnButton(), &classCodeLabel()}) {
        addWording(texts, "Form1 " + std::string(c->name) + " text", c->textWording());
        addWording(texts, "Form1 " + std::string(c->name) + " tool tip", c->toolTipWording());
    }
    const MessageBoxDesign& box = messageBoxDesign();
    addWording(texts, "message box caption", box.caption);
    addWording(texts, "message box OK", box.ok);
    addWording(texts, "message box Cancel", box.cancel);
    for (const PageWording& page : browserPageTexts()) addWording(texts, "browser page " + std::string(page.name), page.text);
    return texts;
}

// The status line, the message boxes, and the print's words in both.
std::vector<ShownText> sentenceTexts() {
    std::vector<ShownText> texts;
    for (const Wording& sentence : statusSentences()) addWording(texts, "status line", sentence);
    for (int q = 0; q < kQuestions; ++q) addWording(texts, "question " + std::to_string(q), questionText(static_cast<Question>(q)));
    for (int k = 0; k < kPrintOutcomeKinds; ++k) {
        const PrintOutcome outcome{static_cast<PrintOutcome::Kind>(k), "/home/pupil/ドキュメント/ポルカノ_画面２_2026-12-20_10-15-30.pdf"};
        addSentence(texts, "print outcome " + std::to_string(k), printOutcomeSummary(outcome));
        addSentence(texts, "print message " + std::to_string(k), printOutcomeMessage(outcome));
    }
    addSentence(texts, "missing faces", missingFacesSentence("IPAGothic、MotoyaLMaru", "Noto Sans CJK JP"));
    addSentence(texts, "missing faces", missingFacesSentence("IPAGothic", ""));
    return texts;
}

// What a class code shows: the projector's sentences, the result card's words and its lines for a game
// of squares and one of rectangles, after the conversion window or before it.
std::vector<ShownText> classTexts() {
    std::vector<ShownText> texts;
    for (const bool siteKnown : {true, false}) addSentence(texts, "projector", Sentence(classJoinSentence(siteKnown, 1234)));
    for (const Wording& word : {kResultCardTitle, kPupilNumberLabel, kSaveCardLabel}) addWording(texts, "result card", word);
    ClassResult lesson{1234, {}, 87, 64, 12, ConversionRecord{std::nullopt, 5}, 17};
    for (const bool rectangles : {false, true}) {
        for (const Sentence& line : resultCardLines(lesson, rectangles)) addSentence(texts, "result card line", line);
    }
    lesson.conversion.reset();
    for (const Sentence& line : resultCardLines(lesson, false)) addSentence(texts, "result card line", line);
    return texts;
}

// What 学習サポート says: the record and the record sheet's heading, the end sentence, the count of red
// cells, たしかめる and ヒント, for every number they can hold.
std::vector<ShownText> aidsTexts() {
    std::vector<ShownText> texts;
    for (const int code : {kRed, kYellow}) {
        for (int rows = 1; rows <= 6; ++rows) {
            for (int columns = 1; columns <= 6; ++columns) {
                const Sides sides{rows, columns};
                addSentence(texts, "record line", recordLine(rows, {code, 1, 1, sides}, 256));
                addSentence(texts, "status line", placeSentence(true, sides));
                for (const int mode : {kLevel1, kLevel2, kBonus}) {
                    addSentence(texts, "end sentence", endSentence({code, sides}, 73, 40, mode));
                }
            }
        }
    }
    for (const int mode : {kLevel1, kLevel2, kBonus}) {
        addSentence(texts, "end sentence", endSentence({}, 73, 0, mode));
        addSentence(texts, "record heading", recordHeading(mode));
    }
    for (const SheetWord& word : nameAndDateWords()) addWording(texts, "record sheet", word.text);
    addSentence(texts, "put down first", putDownFirstText());
    for (const PutDownRefusal why : {PutDownRefusal::OutsideArea, PutDownRefusal::OnRed}) {
        addSentence(texts, "put-down refused", putDownRefusalText(why));
    }
    for (int cells = 0; cells <= 256; ++cells) {
        addSentence(texts, "count", redCellsText(cells));
        for (const int area : {21, 26}) addSentence(texts, "hint", hintText(cells, area));
        addSentence(texts, "judgement", judgementText(nearlySquareWithRemainder(cells)));
    }
    addSentence(texts, "judgement", judgementText({ShapeKind::NotRectangle, 0, 0, 0}));
    return texts;
}

void expectReadingsRight(const std::vector<ShownText>& texts) {
    ASSERT_FALSE(texts.empty());
    for (const ShownText& shown : texts) {
        EXPECT_EQ(plainText(shown.ruby), shown.text) << shown.where << ": " << shown.ruby;
        for (const std::string& fault : faultsOf(shown.ruby)) ADD_FAILURE() << shown.where << ": " << shown.ruby << ": " << fault;
    }
}

TEST(Readings, CoverEveryKanjiOfTheFourthYearOnInTheDesignTable) { expectReadingsRight(designTexts()); }
TEST(Readings, CoverEveryKanjiOfTheFourthYearOnInTheStatusLineAndTheMessageBoxes) { expectReadingsRight(sentenceTexts()); }
TEST(Readings, CoverEveryKanjiOfTheFourthYearOnInTheAids) { expectReadingsRight(aidsTexts()); }
TEST(Readings, CoverEveryKanjiOfTheFourthYearOnInWhatAClassCodeShows) { expectReadingsRight(classTexts()); }

// What the runner's `dump ruby` prints of a visit to every window with the aids: the settings window,
// the main window with its areas and panel, the popup, the conversion window with what its buttons
// said, the question, and the box of a page that went into a PDF; with ふりがな or without.
std::vector<std::string> dumpedRubyLines(bool furigana) {
    std::istringstream script(std::string(furigana ? "start furigana learning-aids class-code 1234\n"
                                                   : "start learning-aids class-code 1234\n") + R"(
menu settei
check dankai3 1
check dankai5 1
dump ruby
ok
menu l1
rand 0.3 0.25
die
wait 50
die
quit-button
dump ruby
caption 0
dump ruby
popup convert
conv check
dump ruby
conv hint
answer ok
conv print
print-end conv no-printer /home/pupil/ポルカノ_画面２.pdf
dump ruby
)");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runScenario(script, out, err), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    return lines;
}

// Every text dumped with ふりがな has the readings it needs and no more; without it the same texts
// carry none.
TEST(Readings, CoverEveryKanjiOfTheFourthYearOnInEveryShownWindow) {
    const std::vector<std::string> on = dumpedRubyLines(true);
    const std::vector<std::string> off = dumpedRubyLines(false);
    ASSERT_EQ(on.size(), off.size());
    ASSERT_GT(on.size(), 100u);
    std::vector<ShownText> texts;
    for (std::size_t i = 0; i < on.size(); ++i) {
        ASSERT_EQ(on[i].rfind("ruby ", 0), 0u) << on[i];
        EXPECT_EQ(plainText(off[i]), off[i]) << "a reading without ふりがな: " << off[i];
        texts.push_back({"dump ruby", off[i], on[i]});
    }
    expectReadingsRight(texts);
    // The class code's label is listed with the main window's texts.
    EXPECT_NE(std::find(on.begin(), on.end(), "ruby Form1 Label9 ｜授業《じゅぎょう》コード 1234"), on.end());
    EXPECT_NE(std::find(off.begin(), off.end(), "ruby Form1 Label9 授業コード 1234"), off.end());
    // The readings dumped are those of the texts shown: the message of the PDF names its file as it is.
    EXPECT_NE(std::find(on.begin(), on.end(), "ruby msgbox text プリンターがないので、PDF ファイル「ポルカノ_画面２.pdf」（/home/pupil）に｜保存《ほぞん》しました。"), on.end());
}

// The rules above find what they are for: each of these texts breaks one.
TEST(Readings, FindAKanjiWithoutItsReadingAndAReadingTooMany) {
    const std::vector<std::pair<std::string_view, std::string_view>> broken{
        {"赤色保有｜面積《めんせき》", "保 has no reading"},
        {"｜面積《めんせき》の｜表示《ひょうじ》へ｜赤《あか》", "赤 needs no reading"},
        {"｜面積《メンセキ》", "the reading メンセキ holds メ"},
        {"｜置く《おく》", "the base 置く holds く"},
        {"｜幅《はば》", ""},  // taught after primary school: it needs a reading and has one
    };
    for (const auto& [text, fault] : broken) {
        const std::vector<std::string> faults = faultsOf(text);
        if (fault.empty()) {
            EXPECT_TRUE(faults.empty()) << text;
        } else {
            EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << text;
        }
    }
}

// A file's, a folder's or a face's name stands in a sentence as it is, even with kanji and marks of
// the notation: it is the system's, and the teacher looks for it by these very characters.
TEST(Readings, KeepNamesFromTheSystemAsTheyAre) {
    const std::string file = "/home/先生/a｜b《c》/ポルカノ_記録_2026-12-20_10-15-30.pdf";
    const std::vector<std::pair<Sentence, std::string_view>> sentences{
        {printOutcomeMessage({PrintOutcome::Kind::NoPrinterSavedPdf, file}),
         "プリンターがないので、PDF ファイル「ポルカノ_記録_2026-12-20_10-15-30.pdf」（/home/先生/a｜b《c》）に保存しました。"},
        {missingFacesSentence("IPAGothic、MotoyaLMaru", "Noto《Sans》"),
         "日本語の書体 IPAGothic、MotoyaLMaru が見つからないので、Noto《Sans》 で表示します。"},
        {missingFacesSentence("IPAGothic", ""), "日本語の書体 IPAGothic が見つからず、日本語の文字を表示できる書体もありません。"},
    };
    for (const auto& [sentence, text] : sentences) {
        EXPECT_EQ(sentence.text(), text);
        EXPECT_EQ(rubySegments(sentence.ruby()).size(), 3u) << sentence.ruby();  // text, 保存 or 表示 with its reading, text
    }
}

}  // namespace
}  // namespace porukano

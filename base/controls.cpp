// The controls of every window at their design places.
#include "base/controls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace porukano {

namespace {

constexpr ControlFont kNoText{};
constexpr ControlFont gothic(double points, bool bold = false) { return {FontFace::Gothic, points, bold, false}; }
constexpr ControlFont rounded(double points, bool italic = false) { return {FontFace::Rounded, points, false, italic}; }

// The keys of keyboard play, in the tool tips of what they work on.
constexpr Wording kDieKeys{
    "クリック、またはスペースキーかエンターキーで、サイコロをふる・とめる。"
    "矢印キーで正方形を動かし、エンターキーでおく。"
    "おまけでは、矢印キーで動かし、スペースキーで赤、Yキーで黄色、Deleteキーで消す。",
    "クリック、またはスペースキーかエンターキーで、サイコロをふる・とめる。"
    "｜矢印《やじるし》キーで正方形を動かし、エンターキーでおく。"
    "おまけでは、｜矢印《やじるし》キーで動かし、スペースキーで赤、Yキーで黄色、Deleteキーで消す。"};
constexpr Wording kCaptionKeys{"クリック、またはタブキーで選んでエンターキーで開く",
                               "クリック、またはタブキーで｜選《えら》んでエンターキーで開く"};
constexpr Wording kQuitKeys{"いまの広さでゲームを終わる（タブキーで選んでスペースキー）",
                            "いまの広さでゲームを終わる（タブキーで｜選《えら》んでスペースキー）"};
constexpr Wording kConversionKeys{
    "キーボードでは、矢印キーで動かし、スペースキーで選ぶ・持ち上げる、Rキーで９０度回転、エンターキーでおく",
    "キーボードでは、｜矢印《やじるし》キーで動かし、スペースキーで｜選《えら》ぶ・持ち上げる、Rキーで９０度回転、エンターキーでおく"};

constexpr std::array kSplashControls{
    Control{"Frame1", "", {150, 60, 7080, 4050}, kNoText, "", "", ""},
    // Sized to their texts: the boxes hold the texts at design size.
    Control{"lblCompanyProduct", "Frame1", {960, 360, 5600, 480}, gothic(21.75, true), "第４学年　算数「面積」", "", "",
            "第４学年　算数「｜面積《めんせき》」"},
    Control{"imgLogo", "Frame1", {120, 1200, 2775, 2775}, kNoText, "", "", ""},
    Control{"lblProductName", "Frame1", {360, 960, 3000, 600}, gothic(27.75, true), "ポルカノ", "", ""},
};

// The client area holds every control: the thumbnails reach x = 8500, the button row y = 6255.
constexpr std::array kMainControls{
    Control{"Board", "", {100, 100, 4800, 4800}, kNoText, "", "", "盤", "", "", "｜盤《ばん》"},
    Control{"Label1", "", {960, 5280, 5655, 375}, rounded(12, true), "", "", "", "", "", "", true},
    Control{"Image1", "", {240, 5040, 690, 690}, kNoText, "", kDieKeys.text, "サイコロ", "", kDieKeys.ruby},
    Control{"Image2", "", {5160, 120, 1530, 1530}, kNoText, "", "", "最後に出た目", "", "", "｜最後《さいご》に出た目"},
    Control{"Label2(0)", "", {6840, 0, 615, 195}, gothic(9), "画面２", kCaptionKeys.text, "", "", kCaptionKeys.ruby},
    Control{"Label2(1)", "", {6840, 1920, 615, 195}, gothic(9), "画面３", kCaptionKeys.text, "", "", kCaptionKeys.ruby},
    Control{"Label2(2)", "", {6840, 3960, 615, 195}, gothic(9), "画面４", kCaptionKeys.text, "", "", kCaptionKeys.ruby},
    Control{"Label4", "", {240, 5880, 1455, 255}, gothic(11.25), "赤色保有面積", "", "", "赤色｜保有《ほゆう》｜面積《めんせき》"},
    Control{"Label6", "", {1680, 5880, 615, 255}, gothic(11.25), "0", "", ""},
    Control{"Label5", "", {2640, 5880, 1455, 255}, gothic(11.25), "黄色保有面積", "", "", "黄色｜保有《ほゆう》｜面積《めんせき》"},
    Control{"Label7", "", {4080, 5880, 615, 255}, gothic(11.25), "0", "", ""},
    Control{"Command1", "", {5280, 5880, 1455, 375}, gothic(9), "強制終了", kQuitKeys.text, "",
            "｜強制《きょうせい》｜終了《しゅうりょう》", kQuitKeys.ruby},
    Control{"Frame1", "", {5160, 1800, 1575, 3255}, rounded(9), "使ったサイコロ", "", ""},
    Control{"Picture1(0)", "Frame1", {120, 360, 375, 375}, kNoText, "", "", "1 の目"},
    Control{"Picture1(1)", "Frame1", {120, 840, 375, 375}, kNoText, "", "", "2 の目"},
    Control{"Picture1(2)", "Frame1", {120, 1320, 375, 375}, kNoText, "", "", "3 の目"},
    Control{"Picture1(3)", "Frame1", {120, 1800, 375, 375}, kNoText, "", "", "4 の目"},
    Control{"Picture1(4)", "Frame1", {120, 2280, 375, 375}, kNoText, "", "", "5 の目"},
    Control{"Picture1(5)", "Frame1", {120, 2760, 375, 375}, kNoText, "", "", "6 の目"},
    Control{"Label3(0)", "Frame1", {600, 360, 615, 375}, rounded(18), "0", "", ""},
    Control{"Label3(1)", "Frame1", {600, 840, 615, 375}, rounded(18), "0", "", ""},
    Control{"Label3(2)", "Frame1", {600, 1320, 615, 375}, rounded(18), "0", "", ""},
    Control{"Label3(3)", "Frame1", {600, 1800, 615, 375}, rounded(18), "0", "", ""},
    Control{"Label3(4)", "Frame1", {600, 2280, 615, 375}, rounded(18), "0", "", ""},
    Control{"Label3(5)", "Frame1", {600, 2760, 615, 375}, rounded(18), "0", "", ""},
    // With 学習サポート the window grows to the right by the record of the game and why it ended.
    Control{"Frame2", "", {8640, 0, 3900, 5160}, gothic(9), "記録", "", "", "｜記録《きろく》"},
    Control{"List1", "Frame2", {120, 300, 3660, 4740}, gothic(9), "", "置いた正方形の順に、式と、その色のあわせた広さ", "記録",
            "", "｜置《お》いた正方形の｜順《じゅん》に、式と、その色のあわせた広さ", "｜記録《きろく》"},
    Control{"Label8", "", {8640, 5280, 3900, 975}, rounded(10.5), "", "", "", "", "", "", true},
};
// The window's own controls come first; the aids' controls follow them.
constexpr std::size_t kMainDesignedControls = 25;
static_assert(kMainControls[kMainDesignedControls].name == "Frame2");

// The main window's menu bar; 記録 of the Print menu shows only with 学習サポート.
constexpr std::array kMainMenus{
    MenuEntry{"sinnki", "", MenuItem::Sinnki, {"ニューゲーム"}},
    MenuEntry{"l1", "sinnki", MenuItem::L1, {"レベル１"}},
    MenuEntry{"l2", "sinnki", MenuItem::L2, {"レベル２"}},
    MenuEntry{"omake", "sinnki", MenuItem::Omake, {"おまけ"}},
    MenuEntry{"insatu", "", std::nullopt, {"印刷", "｜印刷《いんさつ》"}},
    MenuEntry{"gamen1", "insatu", MenuItem::Gamen1, {"画面１"}},
    MenuEntry{"gamen2", "insatu", MenuItem::Gamen2, {"画面２"}},
    MenuEntry{"gamen3", "insatu", MenuItem::Gamen3, {"画面３"}},
    MenuEntry{"gamen4", "insatu", MenuItem::Gamen4, {"画面４"}},
    MenuEntry{"kiroku", "insatu", MenuItem::Kiroku, {"記録", "｜記録《きろく》"}},
    MenuEntry{"settei", "", MenuItem::Settei, {"設定", "｜設定《せってい》"}},
    MenuEntry{"gameend", "", MenuItem::Gameend, {"終了", "｜終了《しゅうりょう》"}},
};

// Whatever is chosen sends its item: every item, and each menu of the bar that has no items.
constexpr bool everyChoiceSendsItsItem(std::span<const MenuEntry> entries) {
    for (const MenuEntry& entry : entries) {
        const auto itemOf = [&](const MenuEntry& e) { return e.parent == entry.name; };
        if (std::none_of(entries.begin(), entries.end(), itemOf) && !entry.item) return false;
    }
    return true;
}
static_assert(everyChoiceSendsItsItem(kMainMenus));

constexpr std::array kPopupControls{
    Control{"Label1", "", {120, 240, 1095, 195}, gothic(9), "形をすっきり", "現在の画面の広さを長方形に変える操作をします", "",
            "", "｜現在《げんざい》の画面の広さを長方形に｜変《か》える｜操作《そうさ》をします"},
    Control{"Label2", "", {120, 720, 1095, 200}, gothic(9), "画面１に映す", "現在の画面の形を画面１に表示します", "",
            "画面１に｜映《うつ》す", "｜現在《げんざい》の画面の形を画面１に｜表示《ひょうじ》します"},
    Control{"Label3", "", {120, 1200, 1095, 200}, gothic(9), "キャンセル", "", ""},
};

constexpr std::array kConversionControls{
    Control{"Area", "", {90, 90, 6320, 6320}, kNoText, "", "", "長方形に変換のます", "", "", "長方形に｜変換《へんかん》のます"},
    Control{"Label1", "", {480, 8040, 4215, 255}, gothic(9), "ドラッグで選択・右クリックで９０度回転します。",
            kConversionKeys.text, "", "ドラッグで｜選択《せんたく》・右クリックで９０度回転します。", kConversionKeys.ruby},
    Control{"Command2", "", {5280, 8040, 1095, 375}, gothic(9), "印刷", "", "", "｜印刷《いんさつ》"},
    Control{"Command1", "", {6720, 8040, 1095, 375}, gothic(9), "キャンセル", "", ""},
    // With 学習サポート, a row beneath: the count of red cells and four buttons, then what they say; the
    // two that take moves back stand under 印刷 and キャンセル.
    Control{"Label2", "", {480, 8520, 1755, 375}, rounded(12), "", "運んでいるブロックもふくめた、赤のますの数", ""},
    Control{"Command3", "", {2400, 8520, 1455, 375}, gothic(9), "たしかめる", "赤のますが長方形になっているか、しらべます", ""},
    Control{"Command4", "", {4020, 8520, 1095, 375}, gothic(9), "ヒント", "この広さでできる長方形をおしえます", ""},
    Control{"Command5", "", {5280, 8520, 1095, 375}, gothic(9), "もどす", "さいごに動かしたブロックを、もとにもどします", ""},
    Control{"Command6", "", {6720, 8520, 1095, 375}, gothic(9), "はじめから", "開いたときの形に、いちどにもどします", ""},
    Control{"Label3", "", {480, 9000, 7335, 615}, rounded(10.5), "", "", ""},
};
constexpr std::size_t kConversionDesignedControls = 4;
constexpr Control kClassCodeLabel{"Label9", "", {6840, 5880, 1740, 375}, gothic(11.25, true), "授業コード",
                                  "クリックすると、クラスに見せる大きな表示とQRコードを開きます", "", "｜授業《じゅぎょう》コード",
                                  "クリックすると、クラスに見せる大きな｜表示《ひょうじ》とQRコードを開きます"};
constexpr Control kConversionTurnButton{"Turn", "", {3840, 8040, 1095, 375}, gothic(9), "90°回転", "", ""};

// A game of rectangles turns the waiting rectangle with a button of its own under the two dice of the
// large picture, which fill only the middle of its height.
constexpr Control kMainTurnButton{"Turn", "", {5235, 1245, 1380, 375}, gothic(9), "90°回転",
                                  "まっている長方形のたてとよこを入れかえます（右クリック、Rキー、指で長おしでも）", ""};
static_assert(kConversionControls[kConversionDesignedControls].name == "Label2");

// Every text of the window, the OK button's too, is in the gothic face at 12 pt.
constexpr std::array kSettingsControls{
    Control{"Frame1", "", {240, 240, 6495, 1335}, gothic(12), "コンピュータ思考", "", ""},
    Control{"Option1(0)", "Frame1", {360, 480, 5895, 255}, gothic(12), "ランダム（相手はあまり思考せず広さをとります）", "", ""},
    Control{"Option1(1)", "Frame1", {360, 840, 5895, 255}, gothic(12), "理知的（プレイヤーのじゃまを目的にしています）", "", "",
            "｜理知的《りちてき》（プレイヤーのじゃまを｜目的《もくてき》にしています）"},
    Control{"Frame2", "", {3600, 1800, 3135, 1455}, gothic(12), "制限", "", "", "｜制限《せいげん》"},
    Control{"Label1", "Frame2", {240, 480, 1215, 255}, gothic(12), "自分の制限", "", "", "自分の｜制限《せいげん》"},
    Control{"Combo1", "Frame2", {240, 840, 1215, 360}, gothic(12), "", "", ""},
    Control{"Label2", "Frame2", {1680, 480, 1215, 255}, gothic(12), "相手の制限", "", "", "相手の｜制限《せいげん》"},
    Control{"Combo2", "Frame2", {1680, 840, 1215, 360}, gothic(12), "", "", ""},
    Control{"Frame3", "", {240, 1800, 3135, 2055}, gothic(12), "チェック項目", "", "", "チェック｜項目《こうもく》"},
    Control{"dankai2", "Frame3", {240, 480, 1935, 255}, gothic(12), "直線を表示", "", "", "直線を｜表示《ひょうじ》"},
    Control{"dankai3", "Frame3", {240, 840, 2775, 255}, gothic(12), "サイコロの回数を表示", "", "",
            "サイコロの回数を｜表示《ひょうじ》"},
    Control{"dankai4", "Frame3", {240, 1200, 2775, 255}, gothic(12), "形をすっきりの幅変更", "", "",
            "形をすっきりの｜幅《はば》｜変更《へんこう》"},
    Control{"dankai5", "Frame3", {240, 1560, 1935, 255}, gothic(12), "広さの表示", "", "", "広さの｜表示《ひょうじ》"},
    Control{"Command1", "", {5280, 3480, 1455, 375}, gothic(12), "OK", "", ""},
    // Beneath the window's own controls, so that none of them moves: the switches of what is added beside them.
    Control{"Frame4", "", {240, 4080, 6495, 1575}, gothic(12), "サポート", "", ""},
    Control{"aids", "Frame4", {240, 360, 2775, 255}, gothic(12), "学習サポート", "ますの数・式・記録・長方形のたしかめを表示します", "",
            "", "ますの数・式・｜記録《きろく》・長方形のたしかめを｜表示《ひょうじ》します"},
    Control{"marks", "Frame4", {3240, 360, 3015, 255}, gothic(12), "色に模様をつける",
            "黄色に斜めの線を引いて、色がわかりにくくても区別できるようにします", "", "色に｜模様《もよう》をつける",
            "黄色に｜斜《なな》めの線を引いて、色がわかりにくくても｜区別《くべつ》できるようにします"},
    Control{"furigana", "Frame4", {240, 720, 2775, 255}, gothic(12), "ふりがな", "まだ習っていない漢字に、読みがなをつけます", ""},
    Control{"rectangles", "Frame4", {3240, 720, 3015, 255}, gothic(12), "長方形サイコロ",
            "サイコロを２つふって、たてとよこの長方形をおきます（つぎのニューゲームから）", ""},
    Control{"Label3", "Frame4", {240, 1125, 1215, 255}, gothic(12), "授業コード", "", "", "｜授業《じゅぎょう》コード"},
    Control{"Text1", "Frame4", {1560, 1080, 1215, 360}, gothic(12), "",
            "４けたの数。同じコードのゲームは、だれのゲームでも同じサイコロの目になります。空にするとふだんのゲームです", "授業コード",
            "", "", "｜授業《じゅぎょう》コード"},
};

// The client areas: the splash and the popup as designed; the main window's holds its controls, the
// settings window's its OK button (y = 3855) and the switches' frame beneath (y = 5655). With the
// aids the main window reaches past the record (x = 12540) and the conversion window past what its
// buttons say (y = 9615); their own controls are the same in both.
constexpr Wording kProgramTitle{"ポルカノ"};
constexpr Wording kConversionTitle{"長方形に変換", "長方形に｜変換《へんかん》"};
constexpr WindowDesign kSplash{"frmSplash", 7380, 4245, kSplashControls};
constexpr WindowDesign kMain{"Form1", 8685, 6375, std::span(kMainControls).first(kMainDesignedControls), kProgramTitle,
                             kMainMenus};
constexpr WindowDesign kMainWithAids{"Form1Aids", 12600, 6375, kMainControls, kProgramTitle, kMainMenus};
constexpr WindowDesign kPopup{"Form2", 1350, 1725, kPopupControls};
constexpr WindowDesign kConversion{"Form3", 8010, 8550, std::span(kConversionControls).first(kConversionDesignedControls),
                                   kConversionTitle};
constexpr WindowDesign kConversionWithAids{"Form3Aids", 8010, 9720, kConversionControls, kConversionTitle};
constexpr WindowDesign kSettings{"Form4", 6975, 5775, kSettingsControls, {"環境設定", "｜環境《かんきょう》｜設定《せってい》"}};
constexpr MessageBoxDesign kMessageBox{kProgramTitle, {"OK"}, {"キャンセル"}};

constexpr std::array kBrowserPageTexts{
    PageWording{"fullScreen", {"全画面"}},
    PageWording{"leaveFullScreen", {"全画面をやめる"}},
    PageWording{"closedTitle", {"ポルカノを終了しました。", "ポルカノを｜終了《しゅうりょう》しました。"}},
    PageWording{"closedNote", {"このページは閉じてかまいません。", "このページは｜閉《と》じてかまいません。"}},
    PageWording{"restart", {"もう一度はじめる"}},
    // A reload whose session cannot be continued exactly starts afresh, and says so.
    PageWording{"sessionLost", {"前のつづきを読みこめなかったので、はじめから始めます。"}},
    // The conversion window's Label1 on a touch page.
    PageWording{"touchHint", {"なぞって選択・「90°回転」ボタンで回転", "なぞって｜選択《せんたく》・「90°回転」ボタンで回転"}},
    // The band of a new build of the site, and its buttons that take it and put the band away.
    PageWording{"newBuild", {"新しい版があります", "新しい｜版《はん》があります"}},
    PageWording{"takeNewBuild", {"新しい版にする", "新しい｜版《はん》にする"}},
    PageWording{"later", {"あとで"}},
    // Names for screen readers: the close box's, and that of the limits' button that opens their list.
    PageWording{"closeBox", {"閉じる", "｜閉《と》じる"}},
    PageWording{"comboList", {"一覧", "｜一覧《いちらん》"}},
    // The result card's picture where the share sheet was cancelled or failed: a download instead.
    PageWording{"cardDownload", {"画像をダウンロード", "｜画像《がぞう》をダウンロード"}},
};

}  // namespace

const Control* WindowDesign::find(std::string_view controlName) const {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const Control& c) { return c.name == controlName; });
    return found == controls.end() ? nullptr : &*found;
}

const Control& WindowDesign::control(std::string_view controlName) const {
    const Control* found = find(controlName);
    if (!found) std::abort();  // a name the windows ask for is missing from the table
    return *found;
}

const WindowDesign& splashDesign() { return kSplash; }
const WindowDesign& mainDesign() { return kMain; }
const WindowDesign& mainDesignWithAids() { return kMainWithAids; }
const WindowDesign& popupDesign() { return kPopup; }
const WindowDesign& conversionDesign() { return kConversion; }
const WindowDesign& conversionDesignWithAids() { return kConversionWithAids; }
const WindowDesign& settingsDesign() { return kSettings; }
const MessageBoxDesign& messageBoxDesign() { return kMessageBox; }
std::span<const PageWording> browserPageTexts() { return kBrowserPageTexts; }

// The faces' names are the system's, written as they are.
Sentence missingFacesSentence(std::string_view missing, std::string_view standIn) {
    const std::string faces = "日本語の書体 " + rubyLiteral(missing);
    if (standIn.empty()) return Sentence(faces + " が見つからず、日本語の文字を｜表示《ひょうじ》できる書体もありません。");
    return Sentence(faces + " が見つからないので、" + rubyLiteral(standIn) + " で｜表示《ひょうじ》します。");
}

namespace {

// The bands of room for readings across a window: where each starts, in twips from the client area's
// top, and how high it is; one band for controls that start at the same height.
using Bands = std::map<double, double>;

double absoluteTop(const WindowDesign& design, const Control& control) {
    return control.place.top + (control.parent.empty() ? 0 : absoluteTop(design, design.control(control.parent)));
}

bool showsReadings(const Control& control) { return !control.textRuby.empty() || control.sentencesWithReadings; }

// Where a height of the design lands with the bands above it; a band at the height itself moves only
// what lies beneath it.
double shifted(const Bands& bands, double y) {
    double shift = 0;
    for (const auto& [at, room] : bands) {
        if (at < y) shift += room;
    }
    return y + shift;
}

struct DesignWithReadings {
    std::vector<Control> controls;
    WindowDesign design;
};

std::unique_ptr<DesignWithReadings> makeDesignWithReadings(const WindowDesign& plain) {
    Bands bands;
    for (const Control& c : plain.controls) {
        if (!showsReadings(c)) continue;
        double& room = bands[absoluteTop(plain, c)];
        room = std::max(room, readingsRoom(c.font));
    }
    auto made = std::make_unique<DesignWithReadings>();
    for (const Control& c : plain.controls) {
        const double top = absoluteTop(plain, c);
        const double parentTop = top - c.place.top;
        Control moved = c;
        moved.place.top = shifted(bands, top) - shifted(bands, parentTop);
        if (c.font.points > 0) moved.place.height = shifted(bands, top + c.place.height) - shifted(bands, top);
        made->controls.push_back(moved);
    }
    made->design = plain;
    made->design.height = shifted(bands, plain.height);
    made->design.controls = made->controls;
    return made;
}

}  // namespace

double readingsRoom(const ControlFont& font) {
    // Half the font's size, with two pixels of the design between the readings and the text.
    constexpr double kTwipsPerPoint = 20;
    constexpr double kGap = 30;
    return std::ceil((font.points * kTwipsPerPoint / 2 + kGap) / 15) * 15;
}

const WindowDesign& designWithReadings(const WindowDesign& design) {
    static const auto made = [] {
        std::map<const WindowDesign*, std::unique_ptr<DesignWithReadings>> all;
        for (const WindowDesign* d : {&kSplash, &kMain, &kMainWithAids, &kPopup, &kConversion, &kConversionWithAids, &kSettings}) {
            all.emplace(d, makeDesignWithReadings(*d));
        }
        return all;
    }();
    const auto found = made.find(&design);
    return found == made.end() ? design : found->second->design;
}

const Control& keptScreenCaption(int k) { return kMain.control(arrayControlName("Label2", k)); }

const Control& conversionTurnButton() { return kConversionTurnButton; }

Control movedWithRow(const Control& extra, std::string_view rowMate, const WindowDesign& plain, const WindowDesign& shown) {
    Control moved = extra;
    moved.place.top += shown.control(rowMate).place.top - plain.control(rowMate).place.top;
    return moved;
}

const Control& mainTurnButton() { return kMainTurnButton; }
const Control& classCodeLabel() { return kClassCodeLabel; }

const Control& classCodeLabel(const WindowDesign& mainDesign) {
    static std::map<const WindowDesign*, Control> placed;
    const auto found = placed.find(&mainDesign);
    if (found != placed.end()) return found->second;
    Control label = kClassCodeLabel;
    const Rectangle& quit = mainDesign.control("Command1").place;
    label.place.top = quit.top;
    label.place.height = quit.height;
    return placed.emplace(&mainDesign, label).first->second;
}

std::string arrayControlName(std::string_view array, int index) {
    return std::string(array) + '(' + std::to_string(index) + ')';
}

}  // namespace porukano

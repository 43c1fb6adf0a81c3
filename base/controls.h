// The windows' design: each window's client area and every control on it, its place and size in
// twips, its font and its text, as one table that the Qt windows and the browser page both read.
#pragma once

#include "base/cell_geometry.h"
#include "base/event.h"
#include "base/ruby.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace porukano {

// The splash window stands this long before the main window loads.
constexpr int kSplashMs = 2000;
// 15 twips to the pixel on a 96-dpi screen: the windows' design size.
constexpr double kDesignPixelsPerTwip = 1.0 / 15;
// Below three quarters of the design size the 9-point texts would drop under 9 pixels.
constexpr double kSmallestLegibleShare = 0.75;

enum class FontFace { Gothic, Rounded };

struct ControlFont {
    FontFace face = FontFace::Gothic;
    double points = 0;  // 0: the control shows no text
    bool bold = false;
    bool italic = false;
};

struct Control {
    std::string_view name;    // as the windows call it: "Label1", "Label2(0)", "Option1(1)", "dankai2"
    std::string_view parent;  // the frame that holds it, or empty for the client area
    Rectangle place;          // twips in its parent
    ControlFont font;
    std::string_view text;
    std::string_view toolTip;
    std::string_view spoken = {};  // what a screen reader names a control without a text of its own
    // The same three with their readings (base/ruby.h); each stays empty where its text holds no kanji
    // that a pupil of the fourth school year needs a reading for.
    std::string_view textRuby = {};
    std::string_view toolTipRuby = {};
    std::string_view spokenRuby = {};
    // The game writes its own texts into it, with readings where they need them (the status line).
    bool sentencesWithReadings = false;

    Wording textWording() const { return {text, textRuby}; }
    Wording toolTipWording() const { return {toolTip, toolTipRuby}; }
    Wording spokenWording() const { return {spoken, spokenRuby}; }
};

// An entry of a window's menu bar, named as scripts name it: a menu of the bar ("sinnki"), or an item
// of the menu `parent` ("l1" of "sinnki"). A menu of the bar without items is itself chosen ("settei").
struct MenuEntry {
    std::string_view name;
    std::string_view parent;  // empty for a menu of the bar
    std::optional<MenuItem> item;  // what choosing or opening it sends; none for the Print menu
    Wording text;
};

struct WindowDesign {
    std::string_view name;  // "frmSplash", "Form1", ...
    double width;           // the client area in twips
    double height;
    std::span<const Control> controls;
    Wording caption = {};  // the title bar's text; none for the windows without a title bar
    std::span<const MenuEntry> menus = {};  // the menu bar, menus and their items in the order they stand

    // The control of that name; every name asked for is in the table.
    const Control& control(std::string_view controlName) const;
    // The same, or none where the window has no control of that name.
    const Control* find(std::string_view controlName) const;
};

const WindowDesign& splashDesign();
const WindowDesign& mainDesign();
const WindowDesign& popupDesign();
const WindowDesign& conversionDesign();
const WindowDesign& settingsDesign();
// The main and the conversion window with 学習サポート: the same controls and those of the aids, on a
// larger client area.
const WindowDesign& mainDesignWithAids();
const WindowDesign& conversionDesignWithAids();

// The window of that design with ふりがな: a band of room for the readings above every row that holds a
// text with readings, everything beneath moved down by it; a control across the band grows by it, except
// one without a text (the board, a picture), which keeps its size. Widths stay, so nothing runs past
// its place sideways; every name of the design is in it.
const WindowDesign& designWithReadings(const WindowDesign& design);
// The room a line of that font needs above it for its readings, in twips.
double readingsRoom(const ControlFont& font);

// The message boxes' title and their two buttons, whose answers are OK and Cancel.
struct MessageBoxDesign {
    Wording caption;
    Wording ok;
    Wording cancel;
};
const MessageBoxDesign& messageBoxDesign();

// A text of the browser page's own, which no window of the desktop has, by the name the page gives it.
struct PageWording {
    std::string_view name;
    Wording text;
};
// The full-screen button, the screen after 終了, what a touch page says and adds in the conversion
// window, and the names of the page's controls that show no text.
std::span<const PageWording> browserPageTexts();

// The Japanese sentence of the message that the windows' faces are missing: `missing` names them,
// `standIn` the face with Japanese characters used instead, empty when there is none.
Sentence missingFacesSentence(std::string_view missing, std::string_view standIn);

// The caption Label2(k) of kept screen k on the main window.
const Control& keptScreenCaption(int k);

// The conversion window's button of a touch page beside 印刷, which the desktop's window has not:
// "90°回転" turns a carried block, as a right press does with a mouse.
const Control& conversionTurnButton();

// The main window's button of a game of rectangles: "90°回転" turns the rectangle that waits, as a
// right press, the R key and a finger held still do.
const Control& mainTurnButton();
// A control kept beside a window's table (90°回転 of a touch page or of a game of rectangles), moved
// down as far as the design `shown` (with room for readings, or not) moves the control of its row.
Control movedWithRow(const Control& extra, std::string_view rowMate, const WindowDesign& plain, const WindowDesign& shown);

// The main window's "授業コード 1234" while a class code is set, below the last kept screen where the
// class reads it off the projector; its text is the label's, the code follows it.
const Control& classCodeLabel();
// The same in a design of the main window: it stands in the row of 強制終了 and is as tall as that is
// there, so that with ふりがな the room the row takes for its readings is the label's too. Without
// ふりがな it is the label itself.
const Control& classCodeLabel(const WindowDesign& mainDesign);

// The desktop's frame round the main window's client area at design size, in twips: a 4-pixel border
// left, and the border, the title and the menu bar above. The popup of a caption is placed from the
// frame's outer corner, so that it lands just below the pointer at every scale as it does at design size.
struct FrameInsets {
    double left;
    double top;
};
constexpr FrameInsets kMainWindowFrame{60, 630};

// The name of a control of an array: "Label3", 2 gives "Label3(2)".
std::string arrayControlName(std::string_view array, int index);

}  // namespace porukano

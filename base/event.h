// The program's input as data: every menu item, click, mouse event, key, settings control and answer,
// and every timer tick. The windows, the scenario runner, the fuzzer and the browser only translate
// what they receive into these; Program::handle is the one entry that takes them. Their text, one
// line each, is in base/event_text.h.
#pragma once

#include "base/mouse_button.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace porukano {

enum class TimerId { Timer1, Timer2, Timer3, Timer4 };
constexpr int kTimerCount = 4;
// In the order that ticks falling due at the same time come in.
constexpr std::array<TimerId, kTimerCount> kTimers{TimerId::Timer1, TimerId::Timer2, TimerId::Timer3,
                                                   TimerId::Timer4};

// The items of the main window's menus; Sinnki is the New-game menu opened and closed without a choice.
// Kiroku, 記録 of the Print menu, prints the record sheet of the game; it is there only with 学習サポート.
enum class MenuItem { Sinnki, L1, L2, Omake, Settei, Gameend, Gamen1, Gamen2, Gamen3, Gamen4, Kiroku };

// The windows whose client area takes mouse events.
enum class PointerWindow { Main, Conversion };
enum class MouseAction { Press, Move, Release };
// What a finger or a pen does on a client area: it touches, moves further than a finger that holds
// still, is held still as long as a hold takes, lifts, or is taken over by the device (a pinch).
enum class FingerAction { Down, Move, Hold, Lift, Cancel };

// The popup's entries, in the order they stand: "形をすっきり", "画面１に映す", "キャンセル".
enum class PopupEntry { Convert, ShowOnScreen1, Cancel };

// The conversion window's buttons "印刷" and "キャンセル", with 学習サポート "たしかめる", "ヒント",
// "もどす" and "はじめから", and on a touch page "90°回転", which turns what is carried.
enum class ConversionButton { Print, Cancel, Check, Hint, Undo, Restart, Turn };

// The windows that print: the main window's Print menu and the conversion window's 印刷.
enum class PrintingWindow { Main, Conversion };

// What became of a page sent to the printer.
struct PrintOutcome {
    enum class Kind {
        Printed,            // the default printer took the job
        NoPrinterSavedPdf,  // there is no printer: the page went into a PDF file
        NoAnswerSavedPdf,   // the print server did not answer in time: the page went into a PDF file
        JobFailedSavedPdf,  // the printer refused the job: the page went into a PDF file
        NotSaved,           // neither the printer nor the PDF file could take it
    };
    Kind kind = Kind::Printed;
    std::string file;  // the PDF file written, or the one that could not be written

    bool operator==(const PrintOutcome&) const = default;
};
constexpr int kPrintOutcomeKinds = 5;

struct MenuChoice {
    MenuItem item;

    bool operator==(const MenuChoice&) const = default;
};
// A click on the die, at the time of day in milliseconds since midnight, from which a roll reseeds.
struct DieClick {
    long long timeOfDay = 0;

    bool operator==(const DieClick&) const = default;
};
// A press, move or release at (x, y) twips in a window's client area, not on one of its controls.
struct MouseEvent {
    PointerWindow window;
    MouseAction action;
    MouseButton button;
    double x;
    double y;

    bool operator==(const MouseEvent&) const = default;
};
// A finger or a pen on a window's client area, not on one of its controls: down at (x, y), moved to
// (x, y) with `clear` twips above its tip that it hides nothing of (0 for a pen), held, lifted or
// cancelled where it was. The window decides what it means (base/finger.h).
struct FingerEvent {
    PointerWindow window;
    FingerAction action;
    double x = 0;
    double y = 0;
    double clear = 0;

    bool operator==(const FingerEvent&) const = default;
};
// What waits to be put down goes down with its top-left cell at (column, row), or shows there where it
// cannot: the rolled square of the main window, the conversion window's carried block.
struct PutDownAt {
    PointerWindow window;
    int column;
    int row;

    bool operator==(const PutDownAt&) const = default;
};
// 強制終了.
struct QuitButtonClick {
    bool operator==(const QuitButtonClick&) const = default;
};
// 90°回転 of a game of rectangles: the rectangle that waits turns.
struct TurnButtonClick {
    bool operator==(const TurnButtonClick&) const = default;
};
// A press on the caption of kept screen k at (x, y) twips inside it.
struct CaptionPress {
    int k;
    double x;
    double y;
    MouseButton button;

    bool operator==(const CaptionPress&) const = default;
};
struct PopupClick {
    PopupEntry entry;

    bool operator==(const PopupClick&) const = default;
};
struct ConversionButtonClick {
    ConversionButton button;

    bool operator==(const ConversionButtonClick&) const = default;
};
struct CloseBoxClick {
    PointerWindow window;

    bool operator==(const CloseBoxClick&) const = default;
};
// The settings window's check boxes: dankai2..dankai5, and the switches of the teaching aids and of the
// marks beside the colours.
enum class CheckBox { Dankai2, Dankai3, Dankai4, Dankai5, Aids, Marks, Rectangles };

// Option1 is a group of two option buttons, Option1(0) and Option1(1).
constexpr int kOption1Buttons = 2;

// The settings window's controls: Option1(index), the text of Combo1 or Combo2 as typed, a check box,
// and OK.
struct OptionClick {
    int index;

    bool operator==(const OptionClick&) const = default;
};
struct ComboText {
    int combo;
    std::string text;

    bool operator==(const ComboText&) const = default;
};
// The text of the class code's field Text1 (授業コード), as typed.
struct ClassCodeText {
    std::string text;

    bool operator==(const ClassCodeText&) const = default;
};
struct CheckBoxClick {
    CheckBox box;
    bool checked;

    bool operator==(const CheckBoxClick&) const = default;
};
struct SettingsOkClick {
    bool operator==(const SettingsOkClick&) const = default;
};
// The answer to the message box that waits.
struct Answer {
    bool ok;

    bool operator==(const Answer&) const = default;
};
struct TimerTick {
    TimerId timer;

    bool operator==(const TimerTick&) const = default;
};
// The one further tick of the die that follows a stop click, as an event of its own.
struct FinalDieTick {
    bool operator==(const FinalDieTick&) const = default;
};
// A page sent to the printer is done with, for the window that printed it: pages finish in the order
// they were sent, and while one is on its way the program goes on.
struct PrintFinished {
    PrintingWindow window;
    PrintOutcome outcome;

    bool operator==(const PrintFinished&) const = default;
};

// The result card's picture has been saved into a file, or could not be: the status line says where.
struct ResultCardSaved {
    bool saved;
    std::string file;  // the file written, or the one that could not be

    bool operator==(const ResultCardSaved&) const = default;
};

// The keys of keyboard play: Space and Enter act, the arrows move, R turns a block, Y paints yellow,
// Delete clears a painted cell, Tab moves through the popup's entries.
enum class Key { Space, Enter, Left, Right, Up, Down, Tab, R, Y, Delete };

// The cells an arrow moves a cursor by; none for a key that is no arrow.
struct CellStep {
    int columns;
    int rows;
};
std::optional<CellStep> arrowStep(Key key);

// A key on the window that has the focus (the board of the main window, the conversion window's grid,
// the popup), at the time of day in milliseconds since midnight, from which a roll it starts reseeds.
struct KeyPress {
    Key key;
    long long timeOfDay = 0;

    bool operator==(const KeyPress&) const = default;
};

using Event = std::variant<MenuChoice, DieClick, MouseEvent, QuitButtonClick, CaptionPress, PopupClick,
                           ConversionButtonClick, CloseBoxClick, OptionClick, ComboText, CheckBoxClick,
                           SettingsOkClick, Answer, TimerTick, FinalDieTick, KeyPress, PrintFinished,
                           FingerEvent, PutDownAt, TurnButtonClick, ClassCodeText, ResultCardSaved>;

}  // namespace porukano

// The core as a WebAssembly module for the page: events in, the windows' view state (JSON) and display
// lists (packed numbers) out, and a shell whose timers, message boxes, printer and end the page provides.
#include "assets/die_face.h"
#include "base/board_drawing.h"
#include "base/class_dice.h"
#include "base/controls.h"
#include "base/event_text.h"
#include "base/line_text.h"
#include "base/phrases.h"
#include "base/pixels.h"
#include "base/speech.h"
#include "game/result_card.h"
#include "game/result_text.h"
#include "program/program.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace porukano {

namespace {

// The page's side of the shell: main.js puts these functions on the module as `Module.shell`. A timer
// and the die's final tick come with the line of their event, which the page hands back when it falls
// due.
EM_JS(void, pageSetTimer, (const char* tick, int ms), { Module.shell.setTimer(UTF8ToString(tick), ms); });
EM_JS(void, pagePostFinalDieTick, (const char* tick), { Module.shell.postFinalDieTick(UTF8ToString(tick)); });
// A message's text, and with ふりがな its pieces with readings, divided by U+001F.
EM_JS(void, pageTell, (const char* text, const char* pieces), {
    const ruby = UTF8ToString(pieces);
    Module.shell.tell(UTF8ToString(text), ruby ? ruby.split(String.fromCharCode(31)) : null);
});
EM_JS(void, pagePrint, (const char* title, double width, double height),
      { Module.shell.print(UTF8ToString(title), width, height); });
EM_JS(void, pageEndProgram, (), { Module.shell.endProgram(); });

std::vector<std::string> rubyPieces(std::string_view withReadings);

// The same pieces in one string, divided by U+001F, for a place that takes a string: "" for none.
std::string joinedPieces(std::string_view withReadings) {
    std::string pieces;
    for (const std::string& piece : rubyPieces(withReadings)) pieces += (pieces.empty() ? "" : "\x1f") + piece;
    return pieces;
}

class PageShell : public Shell {
public:
    void setTimerInterval(TimerId timer, int ms) override { pageSetTimer(eventLine(TimerTick{timer}).c_str(), ms); }
    void postFinalDieTick() override { pagePostFinalDieTick(eventLine(FinalDieTick{}).c_str()); }
    // The state says that a question waits, and its text; the page shows the box after the event.
    void ask() override {}
    void tell(const Sentence& text) override { pageTell(text.text().c_str(), joinedPieces(text.ruby()).c_str()); }
    // The page prints after this event, from the page kept here; a browser reports no failure, so no
    // outcome comes back to say anything.
    void print(const Page& page) override {
        lastPage = page;
        pagePrint(page.title.c_str(), page.width, page.height);
    }
    void endProgram() override { pageEndProgram(); }

    std::optional<Page> lastPage;
};

PageShell shell;
std::unique_ptr<Program> program;
std::string stateText;
std::string layoutText;
std::string refusal;  // why the last line was refused
std::vector<int> pixels;
std::array<int, 21> shape{};
std::array<double, 13> shapes{};

// A JSON object written field by field; the texts are UTF-8 and only need their quotes and
// control characters escaped.
class Json {
public:
    Json& open(const char* name = nullptr) {
        key(name);
        text_ += '{';
        first_ = true;
        return *this;
    }
    Json& close() {
        text_ += '}';
        first_ = false;
        return *this;
    }
    Json& field(const char* name, const std::string& value) {
        key(name);
        text_ += '"';
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
                text_ += escaped.data();
            } else {
                text_ += c;
            }
        }
        text_ += '"';
        return *this;
    }
    Json& field(const char* name, const char* value) { return field(name, std::string(value)); }
    Json& field(const char* name, bool value) {
        key(name);
        text_ += value ? "true" : "false";
        return *this;
    }
    Json& field(const char* name, double value) {
        key(name);
        std::array<char, 32> number{};
        std::snprintf(number.data(), number.size(), "%.17g", value);
        text_ += number.data();
        return *this;
    }
    Json& field(const char* name, int value) { return field(name, static_cast<double>(value)); }
    // An array of texts.
    template <typename Texts>
        requires std::same_as<typename Texts::value_type, std::string>
    Json& field(const char* name, const Texts& values) {
        key(name);
        text_ += '[';
        first_ = true;
        for (const std::string& value : values) field(nullptr, value);
        text_ += ']';
        first_ = false;
        return *this;
    }
    // A sentence as its phrases, between which alone the page lets it run onto a new line.
    Json& phrases(const char* name, const std::string& sentence) {
        key(name);
        text_ += '[';
        first_ = true;
        for (const std::string& phrase : phrasesOf(sentence)) field(nullptr, phrase);
        text_ += ']';
        first_ = false;
        return *this;
    }
    // A cell as [column, row], or null when there is none.
    Json& cell(const char* name, const std::optional<Cell>& c) {
        key(name);
        text_ += c ? "[" + std::to_string(c->column) + "," + std::to_string(c->row) + "]" : std::string("null");
        return *this;
    }
    // An array of objects, each written by `write(json, item)` between its braces.
    template <typename Items, typename Write>
    Json& objects(const char* name, const Items& items, Write write) {
        key(name);
        text_ += '[';
        first_ = true;
        for (const auto& item : items) {
            open();
            write(*this, item);
            close();
        }
        text_ += ']';
        first_ = false;
        return *this;
    }
    Json& rectangle(const char* name, const Rectangle& r) {
        return open(name).field("left", r.left).field("top", r.top).field("width", r.width).field("height", r.height).close();
    }
    // A rectangle, or null when there is none.
    Json& rectangle(const char* name, const std::optional<Rectangle>& r) {
        if (r) return rectangle(name, *r);
        key(name);
        text_ += "null";
        return *this;
    }
    Json& drawing(const char* name, const DisplayList& list) {
        return open(name)
            .field("clears", static_cast<double>(list.clearCount()))
            .field("drawn", static_cast<double>(list.drawnCount()))
            .close();
    }
    std::string take() { return std::move(text_); }

private:
    void key(const char* name) {
        if (!first_) text_ += ',';
        first_ = false;
        if (name) {
            text_ += '"';
            text_ += name;
            text_ += "\":";
        }
    }

    std::string text_;
    bool first_ = true;
};

// The drawings that porukano_pixels turns into pixels, by the numbers the page names them by
// (porukano_constants).
enum Surface { MainCanvas, ConversionCanvas, PrintedPage, Screen1Page, CarriedCells };
constexpr std::array<std::pair<Surface, const char*>, 5> kSurfaces{{
    {MainCanvas, "main"}, {ConversionCanvas, "conversion"}, {PrintedPage, "printedPage"}, {Screen1Page, "screen1Page"},
    {CarriedCells, "carriedCells"},
}};

// The twips of a grid's cell, or none.
std::optional<Rectangle> cellPlace(const CellGeometry& grid, const std::optional<Cell>& cell) {
    if (!cell) return std::nullopt;
    return grid.cell(cell->column, cell->row);
}

// How many of the kept screens hold a game: what leaving the page would lose besides the game.
int keptScreensHeld(const GameRecord& record) {
    int held = 0;
    for (const KeptScreen& screen : record.history) {
        const bool any = std::any_of(screen.begin(), screen.end(), [](const auto& column) {
            return std::any_of(column.begin(), column.end(), [](int code) { return code != kEmpty; });
        });
        held += any ? 1 : 0;
    }
    return held;
}

const char* topWindowName(TopWindow window) {
    switch (window) {
        case TopWindow::Main: return "main";
        case TopWindow::Settings: return "settings";
        case TopWindow::Popup: return "popup";
        case TopWindow::Conversion: return "conversion";
        case TopWindow::MessageBox: return "messageBox";
    }
    return "main";
}

bool furiganaShown() { return program && program->form4().values().furigana; }

// A text as the page draws it with ふりがな: its pieces, base and reading by turns (an empty reading
// for plain text); none while ふりがな is off or where the text has no readings, and the page shows the
// text itself.
std::vector<std::string> piecesOf(std::string_view withReadings) {
    std::vector<std::string> pieces;
    if (plainText(withReadings) == withReadings) return pieces;
    for (const RubySegment& segment : rubySegments(withReadings)) {
        pieces.push_back(segment.base);
        pieces.push_back(segment.reading);
    }
    return pieces;
}

std::vector<std::string> rubyPieces(std::string_view withReadings) {
    return furiganaShown() ? piecesOf(withReadings) : std::vector<std::string>{};
}

// 学習サポート on the main window: the equations drawn over the board (centred in their place, in the
// gothic face at `points` at design size), the record beside it (List1, each line with the cell code of
// its side) and why the game ended (Label8, lines divided by "\n", and its phrases).
void writeMainAids(Json& json, const MainAids& aids) {
    json.open("aids")
        .field("shown", aids.shown)
        .field("label8", aids.label8.text())
        .phrases("label8Phrases", aids.label8.text())
        .field("label8Ruby", rubyPieces(aids.label8.ruby()))
        .field("label8Said", spokenText(aids.label8.ruby()))
        .objects("equations", aids.equations,
                 [](Json& j, const BoardText& e) {
                     j.rectangle("place", e.place).field("points", e.points).field("text", e.text)
                         .field("said", spokenText(rubyLiteral(e.text)));
                 })
        .objects("list1", aids.list1, [](Json& j, const RecordLine& l) {
            j.field("red", l.code == kRed).field("text", l.text).field("said", spokenText(rubyLiteral(l.text)));
        })
        .close();
}

void writeMainView(Json& json, const Form1& form1) {
    const MainView& v = form1.view();
    json.open("main")
        .field("gameUnderWay", form1.state().turn != kNoGame)
        .field("furigana", furiganaShown())
        .field("label1", v.label1.text())
        .field("label1Ruby", rubyPieces(v.label1.ruby()))
        .field("label1Said", spokenText(v.label1.ruby()))
        .field("label6", v.label6)
        .field("label7", v.label7)
        .field("areaLabelsVisible", v.areaLabelsVisible)
        .field("classCodeLabel", v.classCodeLabel.text())
        .field("classCodeLabelRuby", rubyPieces(v.classCodeLabel.ruby()))
        .field("frame1Visible", v.frame1Visible)
        .field("image1Face", v.image1Face)
        .field("image2Face", v.image2Face)
        .field("rectangles", form1.state().rectangles)
        .field("image1SecondFace", v.image1SecondFace)
        .field("image2SecondFace", v.image2SecondFace)
        .field("rollvalue", form1.state().rollvalue)
        .field("command1Enabled", v.command1Enabled)
        .field("shape1Visible", v.shape1.visible)
        .field("label3", v.label3)
        .rectangle("shape1", v.shape1.place)
        .field("refusals", v.shape1.refusals)
        .cell("keyCursor", v.keyCursor)
        .rectangle("keyCursorPlace", cellPlace(kMainBoard, v.keyCursor))
        .field("cursorText", boardCursorText(form1.state(), v).text())
        .drawing("canvas", form1.canvas());
    writeMainAids(json, v.aids);
    json.close();
}

std::string cssColour(Rgb rgb) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text.data();
}

void writeConversionView(Json& json, const Form3& form3) {
    const ConversionView& v = form3.view();
    const ShapeLook look = form3.shape1Look();
    json.open("conversion")
        .field("visible", v.visible)
        .field("areaCells", form3.areaCells())
        .rectangle("focusFrame", conversionFocusFrame(form3.areaCells()))
        .field("shape1Visible", v.shape1.visible)
        .field("shape1Opaque", v.shape1.opaque)
        .rectangle("shape1", v.shape1.place)
        // How Shape1 is drawn: its border, its interior ("" for none) and its pen.
        .open("shape1Look")
        .field("border", cssColour(look.border))
        .field("interior", look.interior ? cssColour(*look.interior) : std::string())
        .field("penTwips", look.penTwips)
        .close()
        .cell("keyCursor", v.keyCursor)
        .rectangle("keyCursorPlace", cellPlace(kConversionArea, v.keyCursor))
        // Put-downs refused so far: each one shakes the block.
        .field("refusals", v.refusals)
        .field("cursorText", form3.cursorText().text())
        .drawing("canvas", form3.canvas())
        // With 学習サポート: the count, what たしかめる or ヒント said (and its phrases), whether もどす has
        // anything to take back, and the carried block's cells (a surface of their own), drawn inside
        // Shape1's border.
        .open("aids")
        .field("shown", v.aids.shown)
        .field("label2", v.aids.label2)
        .field("label3", v.aids.label3)
        .phrases("label3Phrases", v.aids.label3)
        .field("command5Enabled", v.aids.command5Enabled)
        .drawing("carriedCells", form3.carriedCells())
        .close()
        .close();
}

void writeSettings(Json& json, const Form4& form4) {
    const Settings& s = form4.values();
    json.open("settings")
        .field("visible", form4.visible())
        .field("option1", s.option1)
        .field("combo1", s.combo1)
        .field("combo2", s.combo2)
        .field("dankai2", s.dankai2)
        .field("dankai3", s.dankai3)
        .field("dankai4", s.dankai4)
        .field("dankai5", s.dankai5)
        .field("aids", s.aids)
        .field("marks", s.marks)
        .field("furigana", s.furigana)
        .field("rectangles", s.rectangles)
        .field("text1", s.text1)
        .close();
}

const WindowDesign* designNamed(std::string_view name) {
    for (const WindowDesign* design : {&splashDesign(), &mainDesign(), &popupDesign(), &conversionDesign(),
                                       &settingsDesign(), &mainDesignWithAids(), &conversionDesignWithAids()}) {
        if (design->name == name) return design;
    }
    return nullptr;
}

void writeControl(Json& json, const Control& c, double scale) {
    const PixelSpan at = controlPixels(c.place, scale, 0, 0);
    json.open(std::string(c.name).c_str())
        .field("x", at.left)
        .field("y", at.top)
        .field("width", at.right - at.left)
        .field("height", at.bottom - at.top)
        .field("parent", std::string(c.parent))
        .field("text", std::string(c.text))
        .field("textRuby", rubyPieces(c.textWording().withReadings()))
        .field("textSaid", spokenText(c.textWording().withReadings()))
        .field("toolTip", std::string(c.toolTip))
        .field("spoken", std::string(c.spoken));
    if (c.font.points > 0) {
        json.field("face", c.font.face == FontFace::Gothic ? "gothic" : "rounded")
            .field("fontPixels", fontPixels(c.font.points, scale))
            .field("bold", c.font.bold)
            .field("italic", c.font.italic);
    }
    json.close();
}

std::optional<Page> screen1Page;  // the page of 画面１ as porukano_screen1_page made it last

const DisplayList* drawingOf(int surface) {
    if (!program) return nullptr;
    switch (surface) {
        case MainCanvas: return &program->form1().canvas();
        case ConversionCanvas: return &program->form3().canvas();
        case PrintedPage: return shell.lastPage ? &shell.lastPage->drawing : nullptr;
        case Screen1Page: return screen1Page ? &screen1Page->drawing : nullptr;
        case CarriedCells: return &program->form3().carriedCells();
        default: return nullptr;
    }
}

}  // namespace

}  // namespace porukano

using namespace porukano;

extern "C" {

// --- start-up

// The splash window's load presets the settings, for a start by the start words given, divided by
// blanks ("learning-aids", as the desktop's command line names them after "--"); its time-out loads
// the main window. Returns why the words were refused, or "": a start they do not give is the plain
// one.
EMSCRIPTEN_KEEPALIVE const char* porukano_splash_load(const char* words) {
    const StartReading reading = readStartWords(lineWords(words));
    program = std::make_unique<Program>(shell);
    program->splashLoad(reading.options);
    refusal = reading.refusal;
    return refusal.c_str();
}
EMSCRIPTEN_KEEPALIVE void porukano_main_window_load() { program->mainWindowLoad(); }

// --- what the windows show

// The class's view of the code for the projector, for the page's address `site` (without its query):
// {"title": "授業コード", "titleRuby" (its readings' pieces with ふりがな), "code": "1234", "address": site with the code and the aids, "sentence"}; an
// empty object while no code is set.
EMSCRIPTEN_KEEPALIVE const char* porukano_class_view(const char* site) {
    const Settings& s = program->form4().values();
    Json json;
    json.open();
    if (s.classCode) {
        json.field("title", std::string(classCodeLabel().text))
            .field("titleRuby", rubyPieces(classCodeLabel().textWording().withReadings()))
            .field("code", classCodeText(*s.classCode))
            .field("address", classAddress(site, *s.classCode, s.aids))
            .field("sentence", classJoinSentence(true, *s.classCode));
    }
    layoutText = json.close().take();
    return layoutText.c_str();
}

// The state of every window as JSON, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* porukano_state() {
    Json json;
    json.open()
        .field("top", topWindowName(program->topWindow()))
        .field("ended", program->hasEnded())
        .field("question", std::string(program->questionText()))
        .field("questionRuby", rubyPieces(program->questionWording().withReadings()))
        .field("questionWaiting", program->questionWaiting());
    writeMainView(json, program->form1());
    json.field("keptScreens", keptScreensHeld(program->module1().game));
    const PopupView& popup = program->form2().view();
    json.open("popup")
        .field("visible", popup.visible)
        .field("left", popup.left)
        .field("top", popup.top)
        // The caption it opened beside: its place is given from where that caption's window stands.
        .field("caption", program->module1().pickedscreen)
        // The entry that the keys reached, by its name in lines ("convert"), or "".
        .field("focusedEntry", std::string(popup.focusedEntry ? nameOf(static_cast<PopupEntry>(*popup.focusedEntry)) : ""))
        .close();
    writeConversionView(json, program->form3());
    writeSettings(json, program->form4());
    // The texts of the last printed page (the record sheet's), drawn over its drawing (surface 2):
    // from the left of their box in twips or centred in it, centred from top to bottom, in black, at `points`.
    static const std::vector<PageText> kNoTexts;
    json.objects("lastPageTexts", shell.lastPage ? shell.lastPage->texts : kNoTexts, [](Json& j, const PageText& t) {
        j.rectangle("box", t.box).field("points", t.points).field("text", t.text).field("centred", t.centred);
    });
    for (const TimerId timer : kTimers) {
        json.field(("timer" + std::to_string(static_cast<int>(timer) + 1)).c_str(), program->form1().state().interval(timer));
    }
    stateText = json.close().take();
    return stateText.c_str();
}

// The page that 印刷 画面１ would print now, for the browser's own print: surface 3 of porukano_pixels,
// and its title and size in twips as JSON, valid until the next call. Nothing in the game changes.
EMSCRIPTEN_KEEPALIVE const char* porukano_screen1_page() {
    screen1Page = program->form1().printedPage(1);
    Json json;
    json.open().field("title", screen1Page->title).field("width", screen1Page->width).field("height", screen1Page->height);
    layoutText = json.close().take();
    return layoutText.c_str();
}

// The whole-pixel rectangles that paint the operations of a drawing (0 the main window, 1 the
// conversion window, 2 the last printed page, 3 the page of 画面１, 4 the carried block's cells with
// 学習サポート) drawn after the first `drawnBefore`, at `scale` device
// pixels per twip with the twips origin at (offsetX, offsetY): five numbers each, left, top, right,
// bottom (the pixels left..right-1, top..bottom-1) and the palette index. Valid until the next call;
// porukano_pixels_size gives their count.
EMSCRIPTEN_KEEPALIVE const int* porukano_pixels(int surface, double drawnBefore, double scale, double offsetX,
                                                double offsetY) {
    pixels.clear();
    const DisplayList* drawing = drawingOf(surface);
    if (!drawing) return pixels.data();
    const std::size_t from = drawing->firstAfter(static_cast<std::uint64_t>(drawnBefore));
    forEachPixelFill(*drawing, {scale, offsetX, offsetY}, from, [](const PixelFill& f) {
        if (!f.span.empty()) pixels.insert(pixels.end(), {f.span.left, f.span.top, f.span.right, f.span.bottom, f.colour});
    });
    return pixels.data();
}
EMSCRIPTEN_KEEPALIVE int porukano_pixels_size() { return static_cast<int>(pixels.size() / 5); }

// All that a mouse move changes: where the shape controls stand, the main window's preview square
// (shown, left, top, width, height) and the conversion window's shape (shown, opaque, left, top, width,
// height), and the cell the pointer was over last on the board (column, row; 0, 0 before any), where
// keyboard play starts. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const double* porukano_shapes() {
    const PreviewSquare& preview = program->form1().view().shape1;
    const ConversionShape& block = program->form3().view().shape1;
    const Cell pointer = program->form1().state().pointer.value_or(Cell{0, 0});
    shapes = {preview.visible ? 1.0 : 0.0, preview.place.left, preview.place.top, preview.place.width,
              preview.place.height, block.visible ? 1.0 : 0.0, block.opaque ? 1.0 : 0.0, block.place.left,
              block.place.top, block.place.width, block.place.height, static_cast<double>(pointer.column),
              static_cast<double>(pointer.row)};
    return shapes.data();
}

// A shape control at (left, top) of width by height twips with a border of penTwips, in device pixels:
// 1 when it shows (else 0), its interior, then its top, bottom, left and right border strips, four
// numbers each as above.
EMSCRIPTEN_KEEPALIVE const int* porukano_shape_pixels(double left, double top, double width, double height,
                                                      double scale, double offsetX, double offsetY, double penTwips) {
    const ShapePixels s = shapePixels({left, top, width, height}, {scale, offsetX, offsetY}, penTwips);
    shape[0] = s.shown ? 1 : 0;
    std::size_t at = 1;
    for (const PixelSpan& span : {s.interior, s.border[0], s.border[1], s.border[2], s.border[3]}) {
        for (const int edge : {span.left, span.top, span.right, span.bottom}) shape[at++] = edge;
    }
    return shape.data();
}

// A window's design at `scale` CSS pixels per twip, as JSON valid until the next call: its client
// area in twips, and each control's place in whole pixels of its parent (named, or empty for the
// client area), its font, its texts and the name a screen reader gives it.
EMSCRIPTEN_KEEPALIVE const char* porukano_layout(const char* window, double scale) {
    const WindowDesign* plain = designNamed(window);
    // With ふりがな each window takes its design with room for the readings.
    const WindowDesign* design = plain && furiganaShown() ? &designWithReadings(*plain) : plain;
    Json json;
    json.open();
    if (design) {
        json.field("width", design->width)
            .field("height", design->height)
            .field("caption", std::string(design->caption.text))
            .field("captionRuby", rubyPieces(design->caption.withReadings()))
            .open("menus");
        for (const MenuEntry& menu : design->menus) {
            json.open(std::string(menu.name).c_str())
                .field("parent", std::string(menu.parent))
                .field("text", std::string(menu.text.text))
                .field("textRuby", rubyPieces(menu.text.withReadings()))
                .close();
        }
        json.close().open("controls");
        for (const Control& control : design->controls) writeControl(json, control, scale);
        // The conversion window of a touch page has 90°回転 too, and the main window one for a game
        // of rectangles.
        if (plain == &conversionDesign() || plain == &conversionDesignWithAids()) {
            writeControl(json, movedWithRow(conversionTurnButton(), "Command2", *plain, *design), scale);
        }
        if (plain == &mainDesign() || plain == &mainDesignWithAids()) {
            writeControl(json, movedWithRow(mainTurnButton(), "Image2", *plain, *design), scale);
        }
        // The main window's class code, shown while one is set.
        if (plain == &mainDesign() || plain == &mainDesignWithAids()) writeControl(json, classCodeLabel(*design), scale);
        json.close();
    }
    layoutText = json.close().take();
    return layoutText.c_str();
}

// The pixel size of a font of `points` at `scale` pixels per twip, as the controls' fonts have it.
EMSCRIPTEN_KEEPALIVE int porukano_font_pixels(double points, double scale) { return fontPixels(points, scale); }

// What every window of the page shares: the splash's time, the design and smallest scales, the pen,
// the conversion area's grid, the main board's frame and the thumbnails' frames (twips of the main
// window), the colours of the preview square and the key cursor (the conversion window's shape is
// drawn as its view says), the surfaces of porukano_pixels by name, the choices of the die limits'
// lists, the message box's words and the page's own texts.
EMSCRIPTEN_KEEPALIVE const char* porukano_constants() {
    Json json;
    json.open()
        .field("splashMs", kSplashMs)
        .field("designScale", kDesignPixelsPerTwip)
        .field("smallestLegibleShare", kSmallestLegibleShare)
        .field("penTwips", kPenTwips)
        .open("conversionArea")
        .field("origin", kConversionArea.origin)
        .field("pitch", kConversionArea.pitch)
        .close()
        .rectangle("boardFrame", {kBoardOrigin, kBoardOrigin, kFrameEnd - kBoardOrigin, kFrameEnd - kBoardOrigin})
        .rectangle("boardFocusFrame", kBoardFocusFrame)
        .field("focusPenTwips", kFocusPenTwips);
    json.open("keptScreenFrames");
    for (int k = 0; k < kKeptScreens; ++k) json.rectangle(std::to_string(k).c_str(), keptScreenFrame(k));
    json.close()
        .field("previewBorder", cssColour(kPreviewBorder))
        .field("keyCursor", cssColour(kKeyCursor))
        .field("keyCursorPenTwips", kKeyCursorPenTwips)
        .field("limitChoices", limitChoices());
    json.open("surfaces");
    for (const auto& [surface, name] : kSurfaces) json.field(name, static_cast<int>(surface));
    json.close();
    const MessageBoxDesign& box = messageBoxDesign();
    json.open("messageBox")
        .field("caption", std::string(box.caption.text))
        .field("ok", std::string(box.ok.text))
        .field("cancel", std::string(box.cancel.text))
        .close()
        .open("pageTexts");
    for (const PageWording& text : browserPageTexts()) json.field(std::string(text.name).c_str(), std::string(text.text.text));
    // The same with their readings, drawn with ふりがな, and as a screen reader is to say them.
    json.close().open("pageTextsRuby");
    for (const PageWording& text : browserPageTexts()) json.field(std::string(text.name).c_str(), piecesOf(text.text.withReadings()));
    json.close().open("pageTextsSaid");
    for (const PageWording& text : browserPageTexts()) json.field(std::string(text.name).c_str(), spokenText(text.text.withReadings()));
    json.close();
    layoutText = json.close().take();
    return layoutText.c_str();
}

// R, G, B of palette index 0..15, as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE int porukano_palette(int index) {
    const Rgb rgb = paletteColour(index);
    return rgb.r << 16 | rgb.g << 8 | rgb.b;
}

// The die faces: pips (x, y in the unit square) of face 1..6; the page draws them at any size.
EMSCRIPTEN_KEEPALIVE int porukano_face_pips(int face) { return static_cast<int>(dieFacePips(face).size()); }
EMSCRIPTEN_KEEPALIVE double porukano_face_pip(int face, int pip, int axis) {
    const Pip& p = dieFacePips(face)[static_cast<std::size_t>(pip)];
    return axis == 0 ? p.x : p.y;
}
// 0 the pip radius, 1 the corner rounding, 2 the rim, as shares of the side; 3 and 4 the rim's and
// the pips' colours as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE double porukano_face_measure(int which) {
    const auto rgb = [](const unsigned char (&c)[3]) { return static_cast<double>(c[0] << 16 | c[1] << 8 | c[2]); };
    switch (which) {
        case 0: return kPipRadius;
        case 1: return kFaceCornerShare;
        case 2: return kFaceRimShare;
        case 3: return rgb(kFaceRim);
        default: return rgb(kPipColour);
    }
}

// --- events

// Whether a line is an event's line as this core reads it: why not, or "" when it is. Nothing happens.
EMSCRIPTEN_KEEPALIVE const char* porukano_check_line(const char* line) {
    refusal = readEventLine(line, 0).refusal;
    return refusal.c_str();
}

// One event of a window, as its line (base/event_text.h: "menu l1", "conv press 850 250 left",
// "key space 40325123"), handed to the program; the page writes the time of day of a click on the die
// and of a key into the line. Returns why the line was refused, or "" when its event was handed on.
EMSCRIPTEN_KEEPALIVE const char* porukano_event(const char* line) {
    const EventReading reading = readEventLine(line, 0);
    if (reading.event) program->handle(*reading.event);
    refusal = reading.refusal;
    return refusal.c_str();
}

// --- tests: values 0 <= r < 1 that the random source hands out next, as the runner's `rand` queues them

EMSCRIPTEN_KEEPALIVE void porukano_queue_random(double r) {
    if (r >= 0 && r < 1) program->random().queueFixed(r);
}

}  // extern "C"

// --- the teacher's table: a result card's text, read by the core's one decoder

namespace {

std::string resultText;  // the last answer of porukano_read_result

std::string twoDigits(unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// What a card's typed or scanned text holds, as JSON valid until the next call: {"ok":false,
// "refusal":...} for text that is no result, or {"ok":true, "text": the card's own form (the same for
// every way of typing one card), "code": four digits or "" without a class code, "date":"2025-06-12",
// "red", "yellow", "squares", "number", "winner", "rectangle" (what たしかめる found, "" before the
// conversion window was used), "converted", "lifts"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* porukano_read_result(const char* text) {
    const ResultReading read = decodeResult(text);
    Json json;
    json.open().field("ok", read.result.has_value());
    if (!read.result) {
        resultText = json.field("refusal", read.refusal).close().take();
        return resultText.c_str();
    }
    const ClassResult& r = *read.result;
    const std::string code = r.classCode ? std::to_string(*r.classCode + 10000).substr(1) : "";
    const std::string date = std::to_string(static_cast<int>(r.date.year())) + "-" +
                             twoDigits(static_cast<unsigned>(r.date.month())) + "-" +
                             twoDigits(static_cast<unsigned>(r.date.day()));
    resultText = json.field("text", encodeResult(r).text)
                     .field("code", code)
                     .field("date", date)
                     .field("red", r.red)
                     .field("yellow", r.yellow)
                     .field("squares", r.squares)
                     .field("number", r.number)
                     .field("winner", winnerText(r))
                     .field("rectangle", rectangleText(r.conversion))
                     .field("converted", r.conversion.has_value())
                     .field("lifts", r.conversion ? r.conversion->lifts : 0)
                     .close()
                     .take();
    return resultText.c_str();
}

// --- the pupil's result card, as the desktop's card window shows it

namespace {

std::string cardText;  // the last answer of porukano_result_card

// The board's cells row by row from the top, 16 characters each: "R" red, "Y" yellow, "." empty.
std::string boardRows(const KeptScreen& board) {
    std::string rows;
    for (int y = 1; y <= kFieldCells; ++y) {
        for (int x = 1; x <= kFieldCells; ++x) rows += board[x][y] == kRed ? 'R' : board[x][y] == kYellow ? 'Y' : '.';
    }
    return rows;
}

}  // namespace

// The card of the last game that ended with a class code or the aids, dated year-month-day (the
// pupil's own day) and with 出席番号 `number`, as JSON valid until the next call: {"game": the
// record's count of games at its end (a new card has another), "title", "numberLabel", "saveLabel",
// "fileStem" (the picture's name before its date and time), "lines" (beside the board), "titleRuby",
// "numberLabelRuby", "saveLabelRuby" and "linesRuby" (the pieces of their readings with ふりがな, each
// line's divided by U+001F, "" or none without), "text" (the
// card's text for the QR code, "" with "refusal" when a field is out of range), "board" (256 of
// "R", "Y" and "."), "red" and "yellow" (CSS colours)}; "" while no game has given a card.
extern "C" EMSCRIPTEN_KEEPALIVE const char* porukano_result_card(int number, int year, int month, int day) {
    const std::optional<ResultCard> card = program ? program->resultCard() : std::nullopt;
    if (!card) {
        cardText.clear();
        return cardText.c_str();
    }
    ClassResult r = card->result;
    r.number = number;
    r.date = std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
    const ResultText text = encodeResult(r);
    std::vector<std::string> lines;
    std::vector<std::string> linesRuby;
    for (const Sentence& line : resultCardLines(r, card->rectangles)) {
        lines.push_back(line.text());
        linesRuby.push_back(joinedPieces(line.ruby()));
    }
    Json json;
    cardText = json.open()
                   .field("game", card->game)
                   .field("title", std::string(kResultCardTitle.text))
                   .field("titleRuby", rubyPieces(kResultCardTitle.withReadings()))
                   .field("numberLabel", std::string(kPupilNumberLabel.text))
                   .field("numberLabelRuby", rubyPieces(kPupilNumberLabel.withReadings()))
                   .field("saveLabel", std::string(kSaveCardLabel.text))
                   .field("saveLabelRuby", rubyPieces(kSaveCardLabel.withReadings()))
                   .field("fileStem", std::string(kResultCardFileStem))
                   .field("lines", lines)
                   .field("linesRuby", linesRuby)
                   .field("text", text.text)
                   .field("refusal", text.refusal)
                   .field("board", boardRows(card->board))
                   .field("red", cssColour(paletteColour(kRedPaint)))
                   .field("yellow", cssColour(paletteColour(kYellowPaint)))
                   .close()
                   .take();
    return cardText.c_str();
}

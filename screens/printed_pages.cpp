// The pages of the two prints, drawn from the top-left of the printable area.
#include "screens/printed_pages.h"

#include "base/board_drawing.h"
#include "base/cell_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace porukano {

namespace {

constexpr double kLineOverhang = 30;  // grid lines start 30 twips before the frame and end 30 after it

int paperColour(int code) {
    if (code == kRed) return kMagenta;
    if (code == kYellow) return kYellowPaint;
    return -1;
}

// The top and left line of every cell, `cells` each way, from a little before the frame to a little
// after it; the frame supplies the bottom and right lines.
void drawGrid(DisplayList& drawing, const CellGeometry& columns, const CellGeometry& rows, int cells) {
    for (int b = 0; b < cells; ++b) {
        drawing.line(columns.origin - kLineOverhang, rows.lineAt(b), columns.lineAt(cells) + kLineOverhang, rows.lineAt(b), kBlack);
        drawing.line(columns.lineAt(b), rows.origin - kLineOverhang, columns.lineAt(b), rows.lineAt(cells) + kLineOverhang, kBlack);
    }
}

// Grid lines, then the cells that codeAt gives a colour, then the frame on top: `cells` each way.
template <typename CodeAt>
Page drawPage(const std::string& title, PrintingWindow window, int cells, bool gridLines, bool marks, CodeAt codeAt) {
    Page page;
    page.title = title;
    page.window = window;
    const CellGeometry& g = kPrintedPage;
    const double end = g.lineAt(cells);
    if (gridLines) drawGrid(page.drawing, g, g, cells);
    for (int i = 1; i <= cells; ++i) {
        for (int j = 1; j <= cells; ++j) {
            const int colour = paperColour(codeAt(i, j));
            if (colour < 0) continue;
            fillMarked(page.drawing, g.lineAt(i - 1), g.lineAt(j - 1), g.lineAt(i), g.lineAt(j), colour, marks,
                       g.pitch / 5);
        }
    }
    page.drawing.rect(g.origin, g.origin, end, end, kBlack);
    page.width = end + kLineOverhang;
    page.height = end + kLineOverhang;
    return page;
}

// The record sheet: the printable area of A4 with 10 mm margins is 10772 x 15704 twips. At the top the
// name and the date are written on a line; below it the board; beneath the board the record, whose
// three columns of 3540 twips hold its longest line at 9 points (18 em).
constexpr double kSheetBottom = 15600;
constexpr double kWritingLine = 600;  // the line the name and the date are written on
constexpr CellGeometry kSheetRows{840, kPrintedPage.pitch};
constexpr double kSheetToScreen = kPrintedPage.pitch / kCellTwips;  // the board's cells are this much larger
constexpr double kRecordColumns = 3;
constexpr double kColumnTwips = 3540;
constexpr double kHeadingPoints = 12;
constexpr double kHeadingPitch = 330;
constexpr double kRecordPoints = 9;
constexpr double kRecordPitch = 240;
constexpr double kSmallestRecordPitch = 135;  // 5 points: below that the whole page is shrunk instead

// A column is filled down to the foot of the page before the next begins; a record longer than three
// such columns is spread evenly over three, in a smaller hand.
void writeRecord(Page& page, const std::vector<RecordLine>& record, double top) {
    const double lines = static_cast<double>(record.size());
    const double fullColumn = std::floor((kSheetBottom - top) / kRecordPitch);
    const double rows = std::max(1.0, lines <= kRecordColumns * fullColumn ? std::min(lines, fullColumn)
                                                                             : std::ceil(lines / kRecordColumns));
    const double pitch = std::clamp((kSheetBottom - top) / rows, kSmallestRecordPitch, kRecordPitch);
    const double points = kRecordPoints * pitch / kRecordPitch;
    for (std::size_t n = 0; n < record.size(); ++n) {
        const double left = kPrintedPage.origin + kColumnTwips * std::floor(n / rows);
        const double y = top + pitch * std::fmod(static_cast<double>(n), rows);
        const double mark = pitch * 0.6;
        const double markTop = y + (pitch - mark) / 2;
        page.drawing.fill(left, markTop, left + mark, markTop + mark, screenColour(record[n].code));
        page.drawing.rect(left, markTop, left + mark, markTop + mark, kBlack);
        page.texts.push_back({{left + pitch, y, kColumnTwips - pitch - 40, pitch}, points, record[n].text});
        page.height = std::max(page.height, y + pitch);
    }
    if (!record.empty()) page.width = std::max(page.width, kPrintedPage.origin + kColumnTwips * kRecordColumns);
}

constexpr std::array kNameAndDateWords{
    SheetWord{kPrintedPage.origin, 1200, {"なまえ"}},
    SheetWord{7500, 600, {"月"}},
    SheetWord{8700, 600, {"日"}},
};

// なまえ and the date, each on a line to write on: 「なまえ＿＿＿＿　＿＿月＿＿日」.
void writeNameAndDate(Page& page) {
    const double height = kWritingLine - kPrintedPage.origin;
    for (const SheetWord& word : kNameAndDateWords) {
        page.texts.push_back({{word.left, kPrintedPage.origin, word.width, height}, kHeadingPoints, std::string(word.text.text)});
    }
    page.drawing.line(1320, kWritingLine, 6000, kWritingLine, kBlack);
    page.drawing.line(6600, kWritingLine, kPrintedPage.lineAt(kFieldCells), kWritingLine, kBlack);
}

// Whether every cell of the square still holds its side's code: a square the board has lost (a set-up
// board) is drawn cell by cell instead.
bool liesWhole(const KeptScreen& cells, const PlacedSquare& square) {
    for (int i = square.column; i < square.column + square.sides.columns; ++i) {
        for (int j = square.row; j < square.row + square.sides.rows; ++j) {
            if (i < 1 || j < 1 || i > kFieldCells || j > kFieldCells || cells[i][j] != square.code) return false;
        }
    }
    return true;
}

// The board as the screen draws it, at the sheet's pitch: each square inside its cells' lines with the
// screen's margin, so that neighbouring squares stay apart, its equation centred in it.
void drawSheetBoard(Page& page, const KeptScreen& cells, const std::vector<PlacedSquare>& squares, bool marks) {
    const CellGeometry& columns = kPrintedPage;
    const CellGeometry& rows = kSheetRows;
    drawGrid(page.drawing, columns, rows, kFieldCells);
    KeptScreen drawn{};
    // In whole twips, as the screen's are.
    const double margin = std::round(kSquareMargin * kSheetToScreen);
    const double markGap = std::round(kMarkGap * kSheetToScreen);
    const auto fill = [&](int column, int row, Sides sides, int code) {
        fillMarked(page.drawing, columns.lineAt(column - 1) + margin, rows.lineAt(row - 1) + margin,
                   columns.lineAt(column - 1 + sides.columns) - margin, rows.lineAt(row - 1 + sides.rows) - margin,
                   screenColour(code), marks, markGap);
        for (int i = column; i < column + sides.columns; ++i) {
            for (int j = row; j < row + sides.rows; ++j) drawn[i][j] = code;
        }
    };
    for (const PlacedSquare& square : squares) {
        if (!liesWhole(cells, square)) continue;
        fill(square.column, square.row, square.sides, square.code);
        if (equationPoints(square.sides) <= 0) continue;
        const Rectangle box{columns.lineAt(square.column - 1), rows.lineAt(square.row - 1),
                            columns.pitch * square.sides.columns, rows.pitch * square.sides.rows};
        page.texts.push_back({box, equationPoints(square.sides) * kSheetToScreen, equationText(square.sides), true});
    }
    for (int i = 1; i <= kFieldCells; ++i) {
        for (int j = 1; j <= kFieldCells; ++j) {
            if (screenColour(cells[i][j]) >= 0 && drawn[i][j] != cells[i][j]) fill(i, j, Sides::square(1), cells[i][j]);
        }
    }
    page.drawing.rect(columns.origin, rows.origin, columns.lineAt(kFieldCells), rows.lineAt(kFieldCells), kBlack);
    page.width = columns.lineAt(kFieldCells) + kLineOverhang;
    page.height = rows.lineAt(kFieldCells) + kLineOverhang;
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What each outcome but a print says, with readings: in short, and whole around the PDF file's name.
struct OutcomeWords {
    std::string_view summary;
    std::string_view cause;   // before the file
    std::string_view ending;  // after it
};
constexpr std::array<OutcomeWords, kPrintOutcomeKinds> kOutcomeWords{{
    {},  // printed: nothing to say
    {"プリンターがないので、PDF に｜保存《ほぞん》しました", "プリンターがないので、", "に｜保存《ほぞん》しました。"},
    {"プリンターが｜応答《おうとう》せず、PDF に｜保存《ほぞん》しました",
     "プリンターが時間内に｜応答《おうとう》しなかったので、", "に｜保存《ほぞん》しました。"},
    {"プリンターが受け｜付《つ》けず、PDF に｜保存《ほぞん》しました",
     "プリンターが｜印刷《いんさつ》を受け｜付《つ》けなかったので、", "に｜保存《ほぞん》しました。"},
    {"｜印刷《いんさつ》できず、PDF にも｜保存《ほぞん》できませんでした", "｜印刷《いんさつ》できず、",
     "にも｜保存《ほぞん》できませんでした。"},
}};

const OutcomeWords& wordsOf(PrintOutcome::Kind kind) { return kOutcomeWords[static_cast<std::size_t>(kind)]; }

}  // namespace

std::span<const SheetWord> nameAndDateWords() { return kNameAndDateWords; }

// The file's name and folder are the file system's, shown as they are, without readings: the teacher
// looks for them by these very characters.
Sentence printOutcomeMessage(const PrintOutcome& outcome) {
    const OutcomeWords& words = wordsOf(outcome.kind);
    if (words.cause.empty()) return Sentence("");
    return Sentence(std::string(words.cause) + "PDF ファイル「" + rubyLiteral(fileName(outcome.file)) + "」（" +
                    rubyLiteral(folderOf(outcome.file)) + "）" + std::string(words.ending));
}

Sentence printOutcomeSummary(const PrintOutcome& outcome) { return Sentence(std::string(wordsOf(outcome.kind).summary)); }

Sentence cardSavedMessage(const std::string& file, bool saved) {
    return Sentence("結果カードを｜画像《がぞう》ファイル「" + rubyLiteral(fileName(file)) + "」（" + rubyLiteral(folderOf(file)) + "）" +
                    (saved ? "に｜保存《ほぞん》しました。" : "に｜保存《ほぞん》できませんでした。"));
}

Sentence cardSavedSummary(bool saved) {
    return Sentence(saved ? "結果カードを｜画像《がぞう》に｜保存《ほぞん》しました" : "結果カードを｜保存《ほぞん》できませんでした");
}

Page boardPage(const KeptScreen& cells, const std::string& title, bool gridLines, bool marks) {
    return drawPage(title, PrintingWindow::Main, kFieldCells, gridLines, marks, [&](int i, int j) { return cells[i][j]; });
}

Page recordSheetPage(const KeptScreen& cells, const std::vector<PlacedSquare>& squares,
                     const std::vector<std::string>& heading, const std::vector<RecordLine>& record, bool marks) {
    Page page;
    page.title = "記録";
    writeNameAndDate(page);
    drawSheetBoard(page, cells, squares, marks);
    double top = page.height + kHeadingPitch / 2;
    for (const std::string& line : heading) {
        page.texts.push_back({{kPrintedPage.origin, top, kColumnTwips * kRecordColumns, kHeadingPitch}, kHeadingPoints, line});
        top += kHeadingPitch;
    }
    page.height = top;
    writeRecord(page, record, top + kRecordPitch / 2);
    return page;
}

Page conversionPage(const ConversionGrid& grid, bool gridLines, const std::vector<std::string>& lines) {
    // Yellow codes in the grid are free space: only red is printed.
    Page page = drawPage("長方形に変換", PrintingWindow::Conversion, grid.areaCells(), gridLines, false,
                         [&](int i, int j) { return grid.shapegrid[i][j] == kRed ? kRed : kEmpty; });
    double top = page.height + kHeadingPitch / 2;
    for (const std::string& line : lines) {
        page.texts.push_back({{kPrintedPage.origin, top, page.width - kPrintedPage.origin, kHeadingPitch}, kHeadingPoints, line});
        top += kHeadingPitch;
    }
    if (!lines.empty()) page.height = top;
    return page;
}

}  // namespace porukano

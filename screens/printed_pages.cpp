// The pages of the two prints, drawn from the top-left of the printable area.
#include "screens/printed_pages.h"

#include "base/board_drawing.h"
#include "base/cell_geometry.h"

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

constexpr double kLineOverhang = 30;  // grid lines start 30 twips before the frame and end 30 after it

int paperColour(int code) {
    if (code == kRed) return kMagenta;
    if (code == kYellow) return kYellowPaint;
    return -1;
}

// Grid lines, then the cells that codeAt gives a colour, then the frame on top: `cells` each way.
template <typename CodeAt>
Page drawPage(const std::string& title, PrintingWindow window, int cells, bool gridLines, bool marks, CodeAt codeAt) {
    Page page;
    page.title = title;
    page.window = window;
    const CellGeometry& g = kPrintedPage;
    const double end = g.lineAt(cells);
    if (gridLines) {
        for (int b = 0; b < cells; ++b) {
            const double at = g.lineAt(b);
            page.drawing.line(g.origin - kLineOverhang, at, end + kLineOverhang, at, kBlack);
            page.drawing.line(at, g.origin - kLineOverhang, at, end + kLineOverhang, kBlack);
        }
    }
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

// The record sheet beneath the board: the printable area of A4 with 10 mm margins is 10772 x 15704
// twips; three columns of 3540 twips hold the longest line of the record at 9 points (18 em).
constexpr double kSheetBottom = 15600;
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
        page.drawing.fill(left, markTop, left + mark, markTop + mark, paperColour(record[n].code));
        page.drawing.rect(left, markTop, left + mark, markTop + mark, kBlack);
        page.texts.push_back({{left + pitch, y, kColumnTwips - pitch - 40, pitch}, points, record[n].text});
        page.height = std::max(page.height, y + pitch);
    }
    if (!record.empty()) page.width = std::max(page.width, kPrintedPage.origin + kColumnTwips * kRecordColumns);
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Page boardPage(const KeptScreen& cells, const std::string& title, bool gridLines, bool marks) {
    return drawPage(title, PrintingWindow::Main, kFieldCells, gridLines, marks, [&](int i, int j) { return cells[i][j]; });
}

Page recordSheetPage(const KeptScreen& cells, const std::vector<std::string>& heading,
                     const std::vector<RecordLine>& record, bool gridLines, bool marks) {
    Page page = boardPage(cells, "記録", gridLines, marks);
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

std::string printOutcomeMessage(const PrintOutcome& outcome) {
    const std::string where = "「" + fileName(outcome.file) + "」（" + folderOf(outcome.file) + "）";
    switch (outcome.kind) {
        case PrintOutcome::Kind::Printed: return {};
        case PrintOutcome::Kind::NoPrinterSavedPdf: return "プリンターがないので、PDF ファイル" + where + "に保存しました。";
        case PrintOutcome::Kind::NoAnswerSavedPdf:
            return "プリンターが時間内に応答しなかったので、PDF ファイル" + where + "に保存しました。";
        case PrintOutcome::Kind::JobFailedSavedPdf:
            return "プリンターが印刷を受け付けなかったので、PDF ファイル" + where + "に保存しました。";
        case PrintOutcome::Kind::NotSaved: return "印刷できず、PDF ファイル" + where + "にも保存できませんでした。";
    }
    return {};
}

std::string printOutcomeSummary(const PrintOutcome& outcome) {
    switch (outcome.kind) {
        case PrintOutcome::Kind::Printed: return {};
        case PrintOutcome::Kind::NoPrinterSavedPdf: return "プリンターがないので、PDF に保存しました";
        case PrintOutcome::Kind::NoAnswerSavedPdf: return "プリンターが応答せず、PDF に保存しました";
        case PrintOutcome::Kind::JobFailedSavedPdf: return "プリンターが受け付けず、PDF に保存しました";
        case PrintOutcome::Kind::NotSaved: return "印刷できず、PDF にも保存できませんでした";
    }
    return {};
}

}  // namespace porukano

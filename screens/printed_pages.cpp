// The pages of the two prints, drawn from the top-left of the printable area.
#include "screens/printed_pages.h"

#include "base/cell_geometry.h"

namespace porukano {

namespace {

constexpr double kLineOverhang = 30;  // grid lines start 30 twips before the frame and end 30 after it
constexpr int kConversionCells = 21;

int paperColour(int code) {
    if (code == kRed) return kMagenta;
    if (code == kYellow) return kYellowPaint;
    return -1;
}

// Grid lines, then the cells that codeAt gives a colour, then the frame on top: `cells` each way.
template <typename CodeAt>
Page drawPage(const std::string& title, PrintingWindow window, int cells, bool gridLines, CodeAt codeAt) {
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
            if (colour >= 0) page.drawing.fill(g.lineAt(i - 1), g.lineAt(j - 1), g.lineAt(i), g.lineAt(j), colour);
        }
    }
    page.drawing.rect(g.origin, g.origin, end, end, kBlack);
    page.width = end + kLineOverhang;
    page.height = end + kLineOverhang;
    return page;
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Page boardPage(const KeptScreen& cells, const std::string& title, bool gridLines) {
    return drawPage(title, PrintingWindow::Main, kFieldCells, gridLines, [&](int i, int j) { return cells[i][j]; });
}

Page conversionPage(const ShapeGrid& grid, int widthextra, bool gridLines) {
    // Yellow codes in the grid are free space: only red is printed.
    return drawPage("長方形に変換", PrintingWindow::Conversion, kConversionCells + widthextra, gridLines,
                    [&](int i, int j) { return grid[i][j] == kRed ? kRed : kEmpty; });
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

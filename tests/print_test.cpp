// Printing on paper and its fall-backs: PDF files without a printer, a printer that cannot take the
// job, folders that cannot be written, a whole game printed through a private CUPS server, and a
// server that stops answering while the windows go on.
#include "game/qt/main_window.h"
#include "program/qt/qt_shell.h"
#include "support/invariants.h"
#include "support/played_program.h"
#include "screens/printed_pages.h"
#include "screens/qt/page_printer.h"

#include "tests/next_modal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace porukano {
namespace {

using Kind = PrintOutcome::Kind;

// Every print of these tests happens at kWhen: the PDF file is named for the page and that time.
const QDateTime kWhen(QDate(2026, 12, 20), QTime(4, 15, 30));
const QString kFileName = QStringLiteral("ポルカノ_画面２_2026-12-20_04-15-30.pdf");

QString fileNameFor(const Page& page) {
    return QStringLiteral("ポルカノ_%1_2026-12-20_04-15-30.pdf").arg(QString::fromStdString(page.title));
}

constexpr int kRenderDpi = 150;
constexpr double kMmPerInch = 25.4;
constexpr double kTwipsPerInch = 1440;

// ---- Looking at what came out -------------------------------------------------------------------

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// How long a tool, the print server or its printers may take before a test gives up: waits end as
// soon as what they wait for is there, and this bound is far beyond what a busy machine needs.
constexpr int kPatienceMs = 120000;

// The tools' words are read in English, whatever the user's language.
Finished run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Finished result;
    if (!process.waitForStarted(kPatienceMs)) {
        result.err = program + " could not be started";
        return result;
    }
    if (!process.waitForFinished(kPatienceMs)) {
        process.kill();
        process.waitForFinished();
        result.err = program + " did not finish in time";
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

struct PdfInfo {
    int pages = 0;
    double widthPt = 0;
    double heightPt = 0;
};

PdfInfo pdfInfo(const QString& path) {
    const Finished info = run("pdfinfo", {path});
    PdfInfo result;
    if (info.exitCode != 0) ADD_FAILURE() << "pdfinfo " << path.toStdString() << ": " << info.err.toStdString();
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info.out);
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info.out);
    if (pages.hasMatch()) result.pages = pages.captured(1).toInt();
    if (size.hasMatch()) {
        result.widthPt = size.captured(1).toDouble();
        result.heightPt = size.captured(2).toDouble();
    }
    return result;
}

// The first page without smoothing, so that a thin line stays black and a fill keeps its colour; in
// shades of grey with "-gray", as a black-and-white printer would have it.
QImage renderPdf(const QString& path, const QString& workFolder, const QStringList& mode = {"-png"}) {
    const QString prefix = QDir(workFolder).filePath("page");
    const Finished render = run("pdftoppm", QStringList{"-r", QString::number(kRenderDpi), "-aa", "no", "-aaVector", "no"} +
                                                mode + QStringList{"-singlefile", path, prefix});
    if (render.exitCode != 0) {
        ADD_FAILURE() << "pdftoppm " << path.toStdString() << ": " << render.err.toStdString();
        return {};
    }
    return QImage(prefix + (mode.contains("-gray") ? ".pgm" : ".png")).convertToFormat(QImage::Format_RGB32);
}

enum class Paint { Red, Magenta, Yellow, White, Black };

const char* paintName(Paint paint) {
    switch (paint) {
        case Paint::Red: return "red";
        case Paint::Magenta: return "magenta";
        case Paint::Yellow: return "yellow";
        case Paint::White: return "white";
        case Paint::Black: return "black";
    }
    return "?";
}

bool looksLike(QRgb pixel, Paint paint) {
    const auto near = [](int value, int target) { return std::abs(value - target) <= 16; };
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    switch (paint) {
        case Paint::Red: return near(r, 255) && near(g, 0) && near(b, 0);
        case Paint::Magenta: return near(r, 255) && near(g, 0) && near(b, 255);
        case Paint::Yellow: return near(r, 255) && near(g, 255) && near(b, 0);
        case Paint::White: return near(r, 255) && near(g, 255) && near(b, 255);
        case Paint::Black: return near(r, 0) && near(g, 0) && near(b, 0);
    }
    return false;
}

// A point of the page in twips and what the paper must show there. Lines are thin: a black probe
// passes when a pixel within two of its place is black; every other probe reads its own pixel.
struct Probe {
    double x, y;
    Paint paint;
    const char* what;
};

// Where the page's twips land on paper: the top-left of the printable area and the scale.
struct Placement {
    double originMm;
    double scale;
};

void expectProbes(const QImage& image, const Placement& placement, const std::vector<Probe>& probes) {
    ASSERT_FALSE(image.isNull()) << "the PDF could not be rendered";
    const auto pixel = [&](double twips) {
        return static_cast<int>((placement.originMm / kMmPerInch + twips * placement.scale / kTwipsPerInch) * kRenderDpi);
    };
    for (const Probe& probe : probes) {
        const int px = pixel(probe.x), py = pixel(probe.y);
        const int reach = probe.paint == Paint::Black ? 2 : 0;
        bool found = false;
        for (int dx = -reach; dx <= reach && !found; ++dx) {
            for (int dy = -reach; dy <= reach && !found; ++dy) {
                const QPoint at(px + dx, py + dy);
                found = image.rect().contains(at) && looksLike(image.pixel(at), probe.paint);
            }
        }
        const QRgb seen = image.rect().contains(px, py) ? image.pixel(px, py) : 0;
        EXPECT_TRUE(found) << probe.what << ": expected " << paintName(probe.paint) << " at (" << px << ", " << py
                           << ") px, seen " << qRed(seen) << "," << qGreen(seen) << "," << qBlue(seen);
    }
}

// The centre of cell i on a page, in twips: cells lie on a pitch of 565 from 120.
constexpr double cellCentre(int i) { return 120 + 565 * (i - 1) + 565 / 2.0; }

// ---- Printing as the program does --------------------------------------------------------------

// libcups keeps its server for each thread once it has asked: a print on a thread of its own reads
// CUPS_SERVER afresh, so the tests of one process can each have their own server.
PrintOutcome printOnFreshThread(const std::function<PrintOutcome()>& print) {
    PrintOutcome outcome{Kind::NotSaved, "did not run"};
    std::thread([&] { outcome = print(); }).join();
    return outcome;
}

PrintOutcome printAt(const Page& page, const QStringList& folders) {
    return printOnFreshThread([&] { return printPage(page, folders, kWhen); });
}

// The clock a print's wait is measured on, set by the test: it says how often the print has looked.
class SetClock {
public:
    std::function<std::int64_t()> clock() {
        return [this] {
            ++looks_;
            return now_.load();
        };
    }
    void set(std::int64_t ms) { now_ = ms; }
    int looks() const { return looks_; }

private:
    std::atomic<std::int64_t> now_{0};
    std::atomic<int> looks_{0};
};

// A page printed on a thread of its own, whose outcome the test waits for.
class PrintInBackground {
public:
    PrintInBackground(const Page& page, const QStringList& folders, PrintServerWait wait)
        : thread_([this, page, folders, wait] {
              outcome_ = printPage(page, folders, kWhen, wait);
              done_ = true;
          }) {}
    ~PrintInBackground() { thread_.join(); }
    bool done() const { return done_; }
    const PrintOutcome& outcome() const { return outcome_; }

private:
    PrintOutcome outcome_{Kind::NotSaved, "did not finish"};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

void useCupsServer(const QString& socket) {
    setenv("CUPS_SERVER", socket.toLocal8Bit().constData(), 1);
    // A default printer named in the environment would win over the server's.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
}

KeptScreen cornersBoard() {
    KeptScreen cells{};
    cells[1][1] = kRed;
    cells[16][16] = kYellow;
    return cells;
}

// Polls until `done` holds, for at most kPatienceMs.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPatienceMs) return false;
        QThread::msleep(10);
    }
    return true;
}

// Waits until the print has looked at its clock `times` more times, or is done.
bool looksAgain(const SetClock& clock, const PrintInBackground& print, int times) {
    const int from = clock.looks();
    return waitUntil([&] { return print.done() || clock.looks() >= from + times; });
}

// ---- Without a printer: the PDF file ------------------------------------------------------------

class NoPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work_.isValid());
        // A server where nothing listens: Qt finds no printer at all.
        useCupsServer(work_.filePath("nothing-listens.sock"));
    }

    QString folder(const QString& name) {
        QDir(work_.path()).mkpath(name);
        return work_.filePath(name);
    }

    QTemporaryDir work_;
};

// One row per page: on A4 with 10 mm margins the printable area is 190 x 277 mm (10772 x 15704
// twips); the scales below are worked out by hand from the pages' extents.
struct FitCase {
    const char* name;
    Page page;
    double scale;
    std::vector<Probe> probes;
};

std::vector<FitCase> fitCases() {
    ConversionGrid grid{};
    grid.widthextra = kWideAreaExtra;
    grid.shapegrid[1][1] = kRed;
    grid.shapegrid[26][26] = kRed;  // the last cell of a conversion area 21 + 5 cells wide
    Page tall;
    tall.title = "画面２";
    tall.drawing.rect(120, 120, 1000, 19000, kBlack);
    tall.width = 1030;
    tall.height = 19030;
    return {
        {"board: 9190 twips fit, true size", boardPage(cornersBoard(), "画面２", false, false), 1.0,
         {{cellCentre(1), cellCentre(1), Paint::Magenta, "red cell (1, 1)"},
          {cellCentre(16), cellCentre(16), Paint::Yellow, "yellow cell (16, 16)"},
          {cellCentre(8), cellCentre(8), Paint::White, "empty cell (8, 8)"},
          {120, 4000, Paint::Black, "left of the frame"},
          {9160, 4000, Paint::Black, "right of the frame"},
          {4000, 9160, Paint::Black, "bottom of the frame"},
          {9250, 4000, Paint::White, "beyond the frame"}}},
        // 120 + 565 x 26 + 30 = 14840 twips wide: 10772 / 14840 = 0.72588.
        {"conversion area with widthextra 5: shrunk to the width", conversionPage(grid, false), 0.72588,
         {{cellCentre(1), cellCentre(1), Paint::Magenta, "red cell (1, 1)"},
          {cellCentre(26), cellCentre(26), Paint::Magenta, "red cell (26, 26), the last"},
          {cellCentre(13), cellCentre(13), Paint::White, "empty cell (13, 13)"},
          {120, 7000, Paint::Black, "left of the frame"},
          {14810, 7000, Paint::Black, "right of the frame"},
          {7000, 14810, Paint::Black, "bottom of the frame, as far down as the right is across"}}},
        // 19030 twips high: 15704 / 19030 = 0.82522, and the width shrinks with it.
        {"tall page: shrunk to the height, proportions kept", tall, 0.82522,
         {{1000, 9000, Paint::Black, "right edge"},
          {500, 19000, Paint::Black, "bottom edge"},
          {1150, 9000, Paint::White, "beyond the right edge"},
          {500, 9000, Paint::White, "inside"}}},
    };
}

TEST_F(NoPrinter, WritesOneA4PageThatFitsTheDrawing) {
    int row = 0;
    for (const FitCase& c : fitCases()) {
        SCOPED_TRACE(c.name);
        const QString documents = folder(QStringLiteral("Documents-%1").arg(++row));
        const PrintOutcome outcome = printAt(c.page, {documents, folder("home")});
        EXPECT_EQ(outcome.kind, Kind::NoPrinterSavedPdf);
        const QString file = QDir(documents).filePath(fileNameFor(c.page));
        EXPECT_EQ(outcome.file, file.toStdString());
        const PdfInfo info = pdfInfo(file);
        EXPECT_EQ(info.pages, 1);
        EXPECT_NEAR(info.widthPt, 595, 1);  // A4: 210 x 297 mm
        EXPECT_NEAR(info.heightPt, 842, 1);
        expectProbes(renderPdf(file, work_.path()), {10, c.scale}, c.probes);
    }
}

// Where the file goes: the documents folder when it can take it, else the home folder, else nowhere.
TEST_F(NoPrinter, SavesInTheFirstFolderThatTakesTheFile) {
    const QString aFile = work_.filePath("a-file");
    ASSERT_TRUE(QFile(aFile).open(QIODevice::WriteOnly));
    // Under a regular file no folder can ever exist, not even for root; /proc exists but no file
    // can be made in it, not even by root.
    const QString neverThere = aFile + "/Documents";
    const QString unwritable = QStringLiteral("/proc");
    const QString home = folder("home");
    const QString documents = folder("Documents");
    struct Case {
        const char* name;
        QStringList folders;
        Kind kind;
        QString file;
    } cases[] = {
        {"documents folder can be written", {documents, home}, Kind::NoPrinterSavedPdf,
         QDir(documents).filePath(kFileName)},
        {"documents folder cannot exist: home", {neverThere, home}, Kind::NoPrinterSavedPdf,
         QDir(home).filePath(kFileName)},
        {"documents folder missing: home", {work_.filePath("missing"), home}, Kind::NoPrinterSavedPdf,
         QDir(home).filePath(kFileName)},
        {"documents folder refuses files: home", {unwritable, home}, Kind::NoPrinterSavedPdf,
         QDir(home).filePath(kFileName)},
        {"neither folder: not saved, named where it was tried", {neverThere, unwritable}, Kind::NotSaved,
         QDir(unwritable).filePath(kFileName)},
        {"neither folder exists: the documents folder's name", {neverThere, work_.filePath("missing")},
         Kind::NotSaved, QDir(neverThere).filePath(kFileName)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QDir(documents).filePath(kFileName));
        QFile::remove(QDir(home).filePath(kFileName));
        const PrintOutcome outcome = printAt(boardPage(cornersBoard(), "画面２", false, false), c.folders);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.file, c.file.toStdString());
        if (c.kind != Kind::NotSaved) {
            EXPECT_EQ(pdfInfo(c.file).pages, 1);
        }
    }
}

// The record sheet's texts travel beside its drawing and reach the paper: a short record at true size,
// and the longest a game can leave (256 squares of side 1) still on one page, every line of it there.
// Its board is the screen's: two red squares of 2 side by side in red, the grid line showing in the
// seam between them, each with its equation, and a yellow cell of no square drawn alone; above the
// board the name and the date are written on a line.
TEST_F(NoPrinter, RecordSheetPutsTheBoardAndEveryLineOnOnePage) {
    KeptScreen cells{};
    for (int i = 1; i <= 4; ++i) cells[i][1] = cells[i][2] = kRed;
    cells[16][16] = kYellow;
    const std::vector<PlacedSquare> squares{{kRed, 1, 1, Sides::square(2)}, {kRed, 3, 1, Sides::square(2)}};
    // The sheet's rows lie 840 twips down, below the name's line.
    const auto rowCentre = [](int j) { return cellCentre(j) + 720; };
    const auto lines = [](int count) {
        std::vector<RecordLine> record;
        for (int n = 1; n <= count; ++n) {
            record.push_back({n % 2 ? kRed : kYellow, std::to_string(n) + ". " + (n % 2 ? "赤" : "黄") + " 1 × 1 ＝ 1 → あわせて " +
                                                          std::to_string((n + 1) / 2)});
        }
        return record;
    };
    struct Case {
        const char* name;
        int squares;
        std::vector<Probe> probes;
    } cases[] = {
        {"three squares", 3,
         {{cellCentre(1), rowCentre(1), Paint::Red, "red cell (1, 1)"},
          {cellCentre(4), rowCentre(2), Paint::Red, "red cell (4, 2)"},
          {1250, rowCentre(1), Paint::Black, "the grid line between the two squares"},
          {cellCentre(16), rowCentre(16), Paint::Yellow, "yellow cell (16, 16)"},
          {cellCentre(8), rowCentre(8), Paint::White, "empty cell (8, 8)"},
          {3000, 600, Paint::Black, "the line for the name"},
          {9000, 600, Paint::Black, "the line for the date"}}},
        {"256 squares", 256, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString documents = folder(QStringLiteral("Documents-%1").arg(c.squares));
        const Page page = recordSheetPage(cells, squares, {"記録（レベル１）", "「強制終了」でおわりました"},
                                          lines(c.squares), false);
        const PrintOutcome outcome = printAt(page, {documents});
        ASSERT_EQ(outcome.kind, Kind::NoPrinterSavedPdf);
        const QString file = QString::fromStdString(outcome.file);
        EXPECT_EQ(pdfInfo(file).pages, 1);
        const Finished text = run("pdftotext", {"-layout", file, "-"});
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        // pdftotext may spread a line's words apart: the words are looked for, blanks aside.
        QString words = text.out;
        words.remove(QRegularExpression("\\s"));
        EXPECT_TRUE(words.contains("記録（レベル１）")) << text.out.toStdString();
        EXPECT_TRUE(words.contains("「強制終了」でおわりました"));
        EXPECT_TRUE(words.contains("なまえ"));
        EXPECT_EQ(words.count("2×2"), 2);
        for (const RecordLine& line : {lines(c.squares).front(), lines(c.squares).back()}) {
            QString wanted = QString::fromStdString(line.text);
            wanted.remove(' ');
            EXPECT_TRUE(words.contains(wanted)) << line.text;
        }
        if (!c.probes.empty()) expectProbes(renderPdf(file, work_.path()), {10, 1.0}, c.probes);
    }
}

TEST_F(NoPrinter, ASecondPrintInTheSameSecondKeepsTheFirst) {
    const QString documents = folder("Documents");
    const Page page = boardPage(cornersBoard(), "画面２", false, false);
    const PrintOutcome first = printAt(page, {documents});
    const PrintOutcome second = printAt(page, {documents});
    EXPECT_EQ(first.file, QDir(documents).filePath(kFileName).toStdString());
    EXPECT_EQ(second.file, QDir(documents).filePath("ポルカノ_画面２_2026-12-20_04-15-30_2.pdf").toStdString());
    EXPECT_EQ(pdfInfo(QString::fromStdString(first.file)).pages, 1);
    EXPECT_EQ(pdfInfo(QString::fromStdString(second.file)).pages, 1);
}

// The program's own folders: the user's documents folder, and home while there is none.
TEST_F(NoPrinter, UsesTheDocumentsFolderElseHome) {
    const QString home = folder("user");
    setenv("HOME", home.toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", folder("user/.config").toLocal8Bit().constData(), 1);
    const Page page = boardPage(cornersBoard(), "画面１", false, false);
    const PrintOutcome homeOnly = printOnFreshThread([&] { return printPage(page); });
    EXPECT_EQ(homeOnly.kind, Kind::NoPrinterSavedPdf);
    EXPECT_EQ(QFileInfo(QString::fromStdString(homeOnly.file)).absolutePath(), home);
    const QString documents = folder("user/Documents");
    const PrintOutcome withDocuments = printOnFreshThread([&] { return printPage(page); });
    EXPECT_EQ(QFileInfo(QString::fromStdString(withDocuments.file)).absolutePath(), documents);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(withDocuments.file)).fileName().startsWith("ポルカノ_画面１_"));
}

// With the marks beside the colours, a print in grey still tells yellow from red: the yellow cell holds
// the marks' black lines among its light grey, the red one is one even grey.
TEST_F(NoPrinter, MarksTellYellowFromRedInGrey) {
    const QString documents = folder("Documents");
    const PrintOutcome outcome = printAt(boardPage(cornersBoard(), "画面２", false, true), {documents});
    ASSERT_EQ(outcome.kind, Kind::NoPrinterSavedPdf);
    const QImage grey = renderPdf(QString::fromStdString(outcome.file), work_.path(), {"-gray"});
    ASSERT_FALSE(grey.isNull());
    // The share of black pixels inside cell (i, i), away from its edges; the page lies 10 mm in.
    const auto darkShare = [&grey](int i) {
        const auto pixel = [](double twips) {
            return static_cast<int>((10 / kMmPerInch + twips / kTwipsPerInch) * kRenderDpi);
        };
        int dark = 0, all = 0;
        for (int x = pixel(cellCentre(i) - 200); x < pixel(cellCentre(i) + 200); ++x) {
            for (int y = pixel(cellCentre(i) - 200); y < pixel(cellCentre(i) + 200); ++y) {
                dark += qGray(grey.pixel(x, y)) < 40;
                ++all;
            }
        }
        return static_cast<double>(dark) / all;
    };
    EXPECT_EQ(darkShare(1), 0.0) << "the red cell is one even grey";
    EXPECT_GT(darkShare(16), 0.05) << "the yellow cell holds the marks' lines";
}

// A file, a dangling link or a link to a file of someone else's, named like the PDF: each stays as it
// was, nothing is written where a link points, and the page takes the next number.
TEST_F(NoPrinter, NeverOverwritesNorWritesThroughALink) {
    const QString documents = folder("Documents");
    const QString elsewhere = folder("elsewhere");
    const QString taken = QDir(documents).filePath(kFileName);
    const QString target = QDir(elsewhere).filePath("target.pdf");
    const QByteArray theirs = "someone else's file";
    const auto write = [&](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(theirs) == theirs.size();
    };
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    struct Case {
        const char* name;
        std::function<bool()> make;
        QString untouched;  // the file that must keep its bytes; empty: `target` must not exist
    } cases[] = {
        {"an existing file", [&] { return write(taken); }, taken},
        {"a dangling link", [&] { return QFile::link(target, taken); }, {}},
        {"a link to an existing file", [&] { return write(target) && QFile::link(target, taken); }, target},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(documents).removeRecursively();
        QDir(elsewhere).removeRecursively();
        folder("Documents");
        folder("elsewhere");
        ASSERT_TRUE(c.make());
        const PrintOutcome outcome = printAt(boardPage(cornersBoard(), "画面２", false, false), {documents});
        EXPECT_EQ(outcome.kind, Kind::NoPrinterSavedPdf);
        EXPECT_EQ(outcome.file, QDir(documents).filePath("ポルカノ_画面２_2026-12-20_04-15-30_2.pdf").toStdString());
        EXPECT_EQ(pdfInfo(QString::fromStdString(outcome.file)).pages, 1);
        if (c.untouched.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(target)) << "written through the link";
            EXPECT_TRUE(QFileInfo(taken).isSymLink());
        } else {
            EXPECT_EQ(contents(c.untouched), theirs);
        }
    }
}

// Without a home of one's own the page goes into the temporary folder, and the sentence names it;
// never into the top folder, which is what Qt calls home when HOME is unset.
TEST_F(NoPrinter, WithoutAHomeUsesTheTemporaryFolder) {
    const QString temporary = folder("tmp");
    setenv("TMPDIR", temporary.toLocal8Bit().constData(), 1);
    unsetenv("XDG_CONFIG_HOME");
    const QByteArray underAFile = work_.filePath("a-file/home").toLocal8Bit();
    ASSERT_TRUE(QFile(work_.filePath("a-file")).open(QIODevice::WriteOnly));
    const QStringList ours{"ポルカノ_*"};
    const QStringList atTheTopBefore = QDir::root().entryList(ours, QDir::Files | QDir::System);
    struct Case {
        const char* name;
        const char* home;  // null: HOME unset
    } cases[] = {{"HOME unset", nullptr}, {"HOME empty", ""}, {"HOME the top folder", "/"},
                 {"HOME under a regular file", underAFile.constData()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.home) {
            setenv("HOME", c.home, 1);
        } else {
            unsetenv("HOME");
        }
        const Page page = boardPage(cornersBoard(), "画面１", false, false);
        const PrintOutcome outcome = printOnFreshThread([&] { return printPage(page); });
        EXPECT_EQ(outcome.kind, Kind::NoPrinterSavedPdf);
        EXPECT_EQ(QFileInfo(QString::fromStdString(outcome.file)).absolutePath(), temporary);
        EXPECT_EQ(pdfInfo(QString::fromStdString(outcome.file)).pages, 1);
        EXPECT_NE(printOutcomeMessage(outcome).text().find("（" + temporary.toStdString() + "）"), std::string::npos);
        QFile::remove(QString::fromStdString(outcome.file));
    }
    EXPECT_EQ(QDir::root().entryList(ours, QDir::Files | QDir::System), atTheTopBefore);
}

// ---- The time limit ----------------------------------------------------------------------------

// A print server that takes every connection and never says a word: a socket that listens and never
// accepts.
class SilentServer {
public:
    explicit SilentServer(const QString& socketPath) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const QByteArray path = QFile::encodeName(socketPath);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        listening_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 8) == 0;
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer() {
        if (fd_ >= 0) close(fd_);
    }
    bool listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

// A print server that takes the connection and never says a word: the page waits 10 s on the wait's
// clock, not a moment less nor more, and then goes into a PDF file. The print looks at its clock every
// tenth of a second while it waits, so a few looks after the clock was set it has seen the new time.
TEST(PrintTimeLimit, TenSecondsNeitherLessNorMore) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const SilentServer silent(work.filePath("silent.sock"));
    ASSERT_TRUE(silent.listening());
    useCupsServer(work.filePath("silent.sock"));
    QDir(work.path()).mkpath("Documents");

    SetClock clock;
    PrintServerWait wait;  // the program's own limit
    wait.clockMs = clock.clock();
    {
        PrintInBackground print(boardPage(cornersBoard(), "画面２", false, false), {work.filePath("Documents")}, wait);
        ASSERT_TRUE(looksAgain(clock, print, 1));  // it set off at 0
        clock.set(9999);
        ASSERT_TRUE(looksAgain(clock, print, 3));
        EXPECT_FALSE(print.done()) << "gave up before 10 s: " << print.outcome().file;
        clock.set(10000);
        ASSERT_TRUE(looksAgain(clock, print, 20));
        ASSERT_TRUE(print.done()) << "still waiting at 10 s";
        EXPECT_EQ(print.outcome().kind, Kind::NoAnswerSavedPdf);
        EXPECT_EQ(pdfInfo(QString::fromStdString(print.outcome().file)).pages, 1);
    }
}

// ---- A private print server --------------------------------------------------------------------

// cupsd with its own configuration, spool and socket in a folder of its own, so that it never meets
// the machine's CUPS or another test's; it stops when the test ends, and by itself if the test dies.
class PrivateCups : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const Finished started = script({"start", dir_.path(), QString::number(getpid())});
        if (started.exitCode == kSkip) GTEST_SKIP() << "no private print server here: " << started.err.toStdString();
        ASSERT_EQ(started.exitCode, 0) << started.err.toStdString();
        running_ = true;
        useCupsServer(dir_.filePath("cups.sock"));
    }

    void TearDown() override {
        if (running_) script({"stop", dir_.path()});
    }

    // Adds a queue with the cups-pdf driver as the default printer, on `uri` (cups-pdf by default).
    void addDefaultQueue(const QString& name, const QString& uri = {}) {
        QStringList arguments{"pdf-queue", dir_.path(), name};
        if (!uri.isEmpty()) arguments << uri;
        const Finished added = script(arguments);
        ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    }

    // The jobs that wait or print on the server; a server that does not answer is no empty queue.
    static QStringList pendingJobs() {
        const Finished jobs = run("lpstat", {"-o"});
        EXPECT_EQ(jobs.exitCode, 0) << "lpstat -o: " << jobs.err.toStdString();
        return jobs.out.split('\n', Qt::SkipEmptyParts);
    }

    // Polls until `done` holds, for at most kPatienceMs.
    static bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > kPatienceMs) return false;
            QThread::msleep(100);
        }
        return true;
    }

    // The file that the cups-pdf queue `name` wrote once its jobs are done; empty when none came.
    QString waitForPdf(const QString& name) const {
        const QDir out(dir_.filePath(name + "-out"));
        const auto written = [&] { return pendingJobs().isEmpty() && !out.entryList({"*.pdf"}, QDir::Files).isEmpty(); };
        if (!waitFor(written)) return {};
        return out.filePath(out.entryList({"*.pdf"}, QDir::Files).first());
    }

    QString serverLog() const {
        QFile log(dir_.filePath("log/error_log"));
        if (!log.open(QIODevice::ReadOnly)) return {};
        const QByteArray all = log.readAll();
        return QString::fromUtf8(all.right(4000));
    }

    QString folder(const QString& name) {
        QDir(dir_.path()).mkpath(name);
        return dir_.filePath(name);
    }

    // A home folder of the test's own for the program's PDF files.
    QString useHomeFolder() {
        const QString home = folder("home");
        setenv("HOME", home.toLocal8Bit().constData(), 1);
        setenv("XDG_CONFIG_HOME", folder("home/.config").toLocal8Bit().constData(), 1);
        return home;
    }

    // The socket of a way to the server that stops the server (kill -STOP) as the first job comes in;
    // `stoppedDuringJob()` tells once it has.
    QString freezeOnJob() {
        const Finished started = script({"freeze-on-job", dir_.path(), QString::number(getpid())});
        EXPECT_EQ(started.exitCode, 0) << started.err.toStdString();
        return dir_.filePath("proxy.sock");
    }
    bool stoppedDuringJob() const { return QFileInfo::exists(dir_.filePath("stopped-during-job")); }

    // The server's process, for kill -STOP and -CONT; 0 when unknown.
    pid_t serverProcess() const {
        QFile pidFile(dir_.filePath("cupsd.pid"));
        return pidFile.open(QIODevice::ReadOnly) ? static_cast<pid_t>(pidFile.readAll().trimmed().toInt()) : 0;
    }

    static constexpr int kSkip = 77;
    // Short and under /tmp whatever TMPDIR says: a socket's path has room for about 100 bytes.
    QTemporaryDir dir_{QStringLiteral("/tmp/porukano-cups-XXXXXX")};
    bool running_ = false;

private:
    static Finished script(const QStringList& arguments) {
        return run("bash", QStringList{PORUKANO_CUPS_SERVER_SCRIPT} + arguments);
    }
};

// The server answers every question and stops as the job comes in: the time limit holds for the job
// too, and once it is up the page goes into a PDF file at once, not when libcups would stop waiting
// (a minute). The wait's clock runs on the steady clock, and jumps past the limit once the server has
// stopped.
TEST_F(PrivateCups, ServerStoppedDuringTheJobGivesAPdfAtTheLimit) {
    addDefaultQueue("freezing");
    useCupsServer(freezeOnJob());
    const QString documents = folder("Documents");
    std::atomic<std::int64_t> jump{0};
    PrintServerWait wait;
    wait.clockMs = [&jump] {
        return jump + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    PrintInBackground print(boardPage(cornersBoard(), "画面２", false, false), {documents}, wait);
    ASSERT_TRUE(waitUntil([&] { return stoppedDuringJob() || print.done(); })) << serverLog().toStdString();
    ASSERT_FALSE(print.done()) << "done before the server stopped: " << print.outcome().file;
    jump = 10000;
    QElapsedTimer sinceTheLimit;
    sinceTheLimit.start();
    ASSERT_TRUE(waitUntil([&] { return print.done(); }));
    EXPECT_LT(sinceTheLimit.elapsed(), 30000) << "the job waited on after the limit";
    EXPECT_EQ(print.outcome().kind, Kind::NoAnswerSavedPdf);
    EXPECT_EQ(print.outcome().file, QDir(documents).filePath(kFileName).toStdString());
    EXPECT_EQ(pdfInfo(QString::fromStdString(print.outcome().file)).pages, 1);
}

// A stopped queue shows as Error in Qt: the page goes into a PDF file and nothing waits in the queue.
TEST_F(PrivateCups, StoppedQueueGivesAPdf) {
    addDefaultQueue("stopped");
    ASSERT_EQ(run("cupsdisable", {"stopped"}).exitCode, 0);
    const QString documents = folder("Documents");
    const PrintOutcome outcome = printAt(boardPage(cornersBoard(), "画面２", false, false), {documents});
    EXPECT_EQ(outcome.kind, Kind::JobFailedSavedPdf);
    EXPECT_EQ(outcome.file, QDir(documents).filePath(kFileName).toStdString());
    EXPECT_EQ(pdfInfo(QString::fromStdString(outcome.file)).pages, 1);
    EXPECT_TRUE(pendingJobs().isEmpty()) << pendingJobs().join('\n').toStdString();
}

// A queue that refuses jobs looks idle to Qt: CUPS is asked, and the page goes into a PDF file.
TEST_F(PrivateCups, QueueRefusingJobsGivesAPdf) {
    addDefaultQueue("refusing");
    ASSERT_EQ(run("cupsreject", {"refusing"}).exitCode, 0);
    const QString documents = folder("Documents");
    const PrintOutcome outcome = printAt(boardPage(cornersBoard(), "画面２", false, false), {documents});
    EXPECT_EQ(outcome.kind, Kind::JobFailedSavedPdf);
    EXPECT_EQ(pdfInfo(QString::fromStdString(outcome.file)).pages, 1);
}

// A printer that is not plugged in: Qt hands the job to CUPS and reports nothing, the backend fails
// a moment later and CUPS stops the queue, keeping the job for when the printer is back. From then
// on Qt sees the queue stopped, and the next print goes into a PDF file.
TEST_F(PrivateCups, UnpluggedPrinterStopsItsQueueForTheNextPrint) {
    addDefaultQueue("unplugged", "serial:" + dir_.filePath("no-such-port"));
    const QString documents = folder("Documents");
    const Page page = boardPage(cornersBoard(), "画面２", false, false);
    EXPECT_EQ(printAt(page, {documents}).kind, Kind::Printed);
    const bool stopped = waitFor([] { return run("lpstat", {"-p", "unplugged"}).out.contains("disabled"); });
    ASSERT_TRUE(stopped) << serverLog().toStdString();
    const PrintOutcome next = printAt(page, {documents});
    EXPECT_EQ(next.kind, Kind::JobFailedSavedPdf);
    EXPECT_EQ(pdfInfo(QString::fromStdString(next.file)).pages, 1);
    EXPECT_EQ(pendingJobs().size(), 1) << "the first job waits for the printer";
}

// The printer's own default paper counts: on A5, 421 pt across with no margin in this driver, the
// board's 9190 twips do not fit and shrink to the paper's width.
TEST_F(PrivateCups, BoardShrinksToThePrintersDefaultPaper) {
    addDefaultQueue("small");
    ASSERT_EQ(run("lpadmin", {"-p", "small", "-o", "PageSize=A5"}).exitCode, 0);
    EXPECT_EQ(printAt(boardPage(cornersBoard(), "画面２", false, false), {folder("Documents")}).kind, Kind::Printed);
    const QString pdf = waitForPdf("small");
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote nothing\n" << serverLog().toStdString();
    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.widthPt, 420, 1.5);
    EXPECT_NEAR(info.heightPt, 595, 1.5);
    const double scale = info.widthPt * 20 / 9190;  // 20 twips a point
    expectProbes(renderPdf(pdf, dir_.path()), {0, scale},
                 {{cellCentre(1), cellCentre(1), Paint::Magenta, "red cell (1, 1)"},
                  {cellCentre(16), cellCentre(16), Paint::Yellow, "yellow cell (16, 16)"},
                  {cellCentre(15), cellCentre(16), Paint::White, "empty cell (15, 16)"},
                  {120, 4000, Paint::Black, "left of the frame"},
                  {9160, 4000, Paint::Black, "right of the frame"},
                  {4000, 9160, Paint::Black, "bottom of the frame"}});
}

void queue(Program& program, std::initializer_list<double> values, int times = 1) {
    for (int n = 0; n < times; ++n) {
        for (const double r : values) program.random().queueFixed(r);
    }
}

// A click on the die; a click that stops it brings the final tick right after it.
void clickDie(PlayedProgram& played) {
    played.clickDie();
    played.deliverFinalTick();
}

// A Level 2 opening with grid lines on, ended with 強制終了, and 画面２ printed on a cups-pdf printer.
// Red rolls 6: columns 11..16, rows 1..6. The computer rolls 4 (its 30th value 0.55) and takes
// columns 1..4, rows 13..16 five ticks of Timer2 later; red's next roll of 1 enables 強制終了.
TEST_F(PrivateCups, GamePrintedOnTheDefaultPrinter) {
    QElapsedTimer clock;
    clock.start();
    addDefaultQueue("porukano");
    PlayedProgram played;
    const QStringList folders{folder("Documents")};
    std::vector<PrintOutcome> printed;
    played.shell.printer = [&](const Page& page) {
        printed.push_back(printOnFreshThread([&] { return printPage(page, folders, kWhen); }));
        return printed.back();
    };
    Program& program = played.program;
    played.play(MenuChoice{MenuItem::Settei});
    played.play(CheckBoxClick{CheckBox::Dankai2, true});
    played.play(SettingsOkClick{});

    played.play(MenuChoice{MenuItem::L2});
    queue(program, {0.99, 0.99});
    clickDie(played);
    played.wait(50);
    clickDie(played);
    queue(program, {0.1}, 29);
    queue(program, {0.55});
    played.wait(1700);
    queue(program, {0.01, 0.01});
    clickDie(played);
    played.wait(50);
    clickDie(played);
    played.play(QuitButtonClick{});
    ASSERT_EQ(program.form1().state().turn, kNoGame) << "the game did not end";

    played.play(MenuChoice{MenuItem::Gamen2});
    ASSERT_TRUE(program.questionWaiting());
    played.play(Answer{true});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].kind, Kind::Printed) << printed[0].file;
    EXPECT_TRUE(QDir(folders[0]).isEmpty()) << "no PDF of our own when the printer took it";

    const QString pdf = waitForPdf("porukano");
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote nothing\n" << serverLog().toStdString();
    // For a look at what the printer got: PORUKANO_KEEP_PRINTED_PAGE=/some/file.pdf keeps a copy.
    if (const char* keep = std::getenv("PORUKANO_KEEP_PRINTED_PAGE")) {
        QFile::remove(QString::fromLocal8Bit(keep));
        QFile::copy(pdf, QString::fromLocal8Bit(keep));
    }

    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.widthPt, 595, 1);  // the queue's A4
    EXPECT_NEAR(info.heightPt, 842, 1);
    // The queue's PPD puts the printable area 18 pt (6.35 mm) in from the corner; true size.
    expectProbes(renderPdf(pdf, dir_.path()), {6.35, 1.0},
                 {{cellCentre(11), cellCentre(1), Paint::Magenta, "red (11, 1)"},
                  {cellCentre(16), cellCentre(6), Paint::Magenta, "red (16, 6)"},
                  {cellCentre(13), cellCentre(4), Paint::Magenta, "red (13, 4)"},
                  {cellCentre(1), cellCentre(13), Paint::Yellow, "yellow (1, 13)"},
                  {cellCentre(4), cellCentre(16), Paint::Yellow, "yellow (4, 16)"},
                  {cellCentre(10), cellCentre(1), Paint::White, "empty (10, 1) beside red"},
                  {cellCentre(5), cellCentre(16), Paint::White, "empty (5, 16) beside yellow"},
                  {cellCentre(8), cellCentre(8), Paint::White, "empty (8, 8)"},
                  {120, cellCentre(8), Paint::Black, "frame, left"},
                  {9160, cellCentre(8), Paint::Black, "frame, right"},
                  {cellCentre(8), 120, Paint::Black, "frame, top"},
                  {cellCentre(8), 9160, Paint::Black, "frame, bottom"},
                  {120 + 565 * 7, cellCentre(9), Paint::Black, "grid line between empty cells"},
                  {9260, cellCentre(8), Paint::White, "beyond the lines' ends"}});
    std::printf("end-to-end print took %lld ms\n", static_cast<long long>(clock.elapsed()));
}

// ---- A print server that stops answering, under the real windows -------------------------------

// Runs the windows' events until `done` holds, for at most kPatienceMs.
bool runWindowsUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPatienceMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Chooses a Print menu item and answers OK, which returns once the page is on its way.
void printFromMenu(QtShell& shell, const char* item) {
    onNextModal([](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(QMessageBox::Ok)->click();
    });
    shell.mainWindow().menuAction(item)->trigger();
}

// The server is stopped (kill -STOP) while 画面１ and then 画面２ are printed: both wait, one after the
// other, while the die rolls and stops and red's first square is placed. 画面１ waits for the time
// limit and goes into a PDF file in the home folder; since the game has moved on meanwhile, the status
// line keeps its next step and its tool tip says the printer did not answer. The server goes on, and
// 画面２, which waited behind it, goes to the printer.
TEST_F(PrivateCups, StoppedServerNeitherFreezesTheWindowsNorLosesAPage) {
    addDefaultQueue("paused");
    const QString home = useHomeFolder();
    const pid_t server = serverProcess();
    ASSERT_GT(server, 0);
    const QStringList ourPdfs{"*.pdf"};

    QtShell shell;
    shell.start();
    shell.showMainWindow();
    const Form1& game = shell.program().form1();
    shell.mainWindow().menuAction("l1")->trigger();
    ASSERT_EQ(kill(server, SIGSTOP), 0);
    printFromMenu(shell, "gamen1");
    printFromMenu(shell, "gamen2");
    // The Print menu came back at once: neither page is done with.
    EXPECT_EQ(game.view().label1, "ひとりでできる練習モードです");
    EXPECT_TRUE(QDir(home).entryList(ourPdfs, QDir::Files).isEmpty());

    shell.send(DieClick{0});
    EXPECT_TRUE(runWindowsUntil([&] { return game.state().rollvalue != 0; })) << "the die did not tick";
    shell.send(DieClick{0});
    EXPECT_TRUE(runWindowsUntil([&] { return InvariantChecker::redHasItsFirstSquare(shell.program()); }))
        << "the stop click was not answered";
    EXPECT_TRUE(QDir(home).entryList(ourPdfs, QDir::Files).isEmpty()) << "a page was done with too early";

    const std::string nextStep = "正方形をおいてサイコロをふってください";
    const bool told = runWindowsUntil([&] { return !game.view().printNote.message.empty(); });
    kill(server, SIGCONT);
    ASSERT_TRUE(told) << game.view().label1;
    EXPECT_EQ(game.view().label1, nextStep);
    const QStringList saved = QDir(home).entryList(ourPdfs, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.front().startsWith("ポルカノ_画面１_")) << saved.front().toStdString();
    EXPECT_EQ(shell.mainWindow().statusLine()->toolTip(),
              "プリンターが時間内に応答しなかったので、PDF ファイル「" + saved.front() + "」（" + home + "）に保存しました。");

    const QString printed = waitForPdf("paused");
    EXPECT_FALSE(printed.isEmpty()) << "画面２ did not reach the printer\n" << serverLog().toStdString();
    EXPECT_EQ(QDir(home).entryList(ourPdfs, QDir::Files).size(), 1) << "画面２ went into a PDF file too";
    EXPECT_EQ(game.view().label1, nextStep) << "a printed page says nothing";
}

// The program ends while the stopped server holds up two pages: neither is lost, both go into PDF
// files as the windows close, without waiting for the time limit.
TEST_F(PrivateCups, PagesLeftWhenTheProgramEndsGoIntoPdfFiles) {
    addDefaultQueue("paused");
    const QString home = useHomeFolder();
    const pid_t server = serverProcess();
    ASSERT_GT(server, 0);
    {
        QtShell shell;
        shell.start();
        shell.showMainWindow();
        ASSERT_EQ(kill(server, SIGSTOP), 0);
        printFromMenu(shell, "gamen1");
        printFromMenu(shell, "gamen2");
    }
    kill(server, SIGCONT);
    QStringList saved = QDir(home).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(saved.size(), 2) << saved.join(' ').toStdString();
    EXPECT_TRUE(saved[0].startsWith("ポルカノ_画面１_")) << saved[0].toStdString();
    EXPECT_TRUE(saved[1].startsWith("ポルカノ_画面２_")) << saved[1].toStdString();
}

// The program, as main() starts it, prints 画面１ and 画面２ to a server that never answers, opens the
// settings window, says "waiting" on standard output from the window's own loop and runs until it is
// ended.
int printAndWait(int argc, char** argv) {
    QApplication app(argc, argv);
    QtShell shell;
    shell.endOnSignals();
    shell.start();
    shell.showMainWindow();
    printFromMenu(shell, "gamen1");
    printFromMenu(shell, "gamen2");
    QTimer::singleShot(0, &shell, [&shell] {
        onNextModal([](QWidget*) {
            std::puts("waiting");
            std::fflush(stdout);
        });
        shell.mainWindow().menuAction("settei")->trigger();
    });
    return QApplication::exec();
}

// Ended by a signal, as a logout, a shutdown or Ctrl+C end it, the program saves both pages that wait
// for the silent server, the one on its way and the one behind it, as PDF files, and ends well, the
// settings window's loop and its own.
TEST(EndedBySignal, PagesThatWaitGoIntoPdfFiles) {
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        QTemporaryDir work;
        ASSERT_TRUE(work.isValid());
        const SilentServer silent(work.filePath("silent.sock"));
        ASSERT_TRUE(silent.listening());
        QDir(work.path()).mkpath("home/.config");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CUPS_SERVER", work.filePath("silent.sock"));
        environment.insert("HOME", work.filePath("home"));
        environment.insert("XDG_CONFIG_HOME", work.filePath("home/.config"));
        environment.remove("PRINTER");
        environment.remove("LPDEST");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(), {"--print-and-wait"});
        ASSERT_TRUE(program.waitForStarted(kPatienceMs));
        QByteArray said;
        while (!said.contains("waiting\n") && program.waitForReadyRead(kPatienceMs)) said += program.readAllStandardOutput();
        ASSERT_TRUE(said.contains("waiting\n")) << program.readAllStandardError().toStdString();
        EXPECT_TRUE(QDir(work.filePath("home")).entryList({"*.pdf"}, QDir::Files).isEmpty()) << "done with too early";
        ASSERT_EQ(kill(static_cast<pid_t>(program.processId()), number), 0);
        ASSERT_TRUE(program.waitForFinished(kPatienceMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitCode(), 0);
        const QStringList saved = QDir(work.filePath("home")).entryList({"*.pdf"}, QDir::Files, QDir::Name);
        ASSERT_EQ(saved.size(), 2) << saved.join(' ').toStdString();
        EXPECT_TRUE(saved[0].startsWith("ポルカノ_画面１_")) << saved[0].toStdString();
        EXPECT_TRUE(saved[1].startsWith("ポルカノ_画面２_")) << saved[1].toStdString();
    }
}

}  // namespace
}  // namespace porukano

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--print-and-wait") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return porukano::printAndWait(argc, argv);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

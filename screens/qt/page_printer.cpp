// One page on the default printer or in a PDF file, drawn by the one replay of a display list.
#include "screens/qt/page_printer.h"

#include "base/qt/display_replay.h"
#include "base/qt/window_fonts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cups/cups.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace porukano {

namespace {

constexpr double kTwipsPerInch = 1440;
// A PDF page has no printer to say where its printable area lies: a margin of 10 mm all round is
// within what printers reach, so the file prints as it looks.
constexpr double kPdfMarginMm = 10;
constexpr int kPdfResolution = 1200;
// Prints of one page within one second that a folder may hold, numbered from 2 after the first.
constexpr int kMostPdfNumbers = 1000;
const QString kProgramName = QStringLiteral("ポルカノ");

// libcups asks the timeout callback again after each pause this long without an answer.
constexpr double kServerPollSeconds = 0.1;

enum class PrinterResult { Printed, NoPrinter, NoAnswer, Failed };

// Twips to device pixels of a device with `dpi` whose printable area is `printable` pixels: true
// size, or smaller with the proportions kept when the drawing would not fit.
PixelTransform pageTransform(const Page& page, int dpi, QSize printable) {
    const double pixelsPerTwip = dpi / kTwipsPerInch;
    double fit = 1;
    if (page.width > 0) fit = std::min(fit, printable.width() / (page.width * pixelsPerTwip));
    if (page.height > 0) fit = std::min(fit, printable.height() / (page.height * pixelsPerTwip));
    return {pixelsPerTwip * fit, 0, 0};
}

// The texts in the gothic face, as large as the drawing is drawn: a point is 20 twips.
void drawTexts(QPainter& painter, const std::vector<PageText>& texts, const PixelTransform& transform) {
    painter.setPen(Qt::black);
    for (const PageText& text : texts) {
        painter.setFont(windowFont(FontFace::Gothic, text.points, transform.scale));
        const Rectangle& box = text.box;
        painter.drawText(QRectF(QPointF(transform.x(box.left), transform.y(box.top)),
                                QPointF(transform.x(box.left + box.width), transform.y(box.top + box.height))),
                         (text.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                         QString::fromStdString(text.text));
    }
}

// The painter's origin is the top-left of the printable area on a printer and a PDF writer alike.
bool paintPage(QPagedPaintDevice& device, int dpi, const Page& page) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const PixelTransform transform = pageTransform(page, dpi, QSize(device.width(), device.height()));
    replayDisplayList(painter, page.drawing, transform);
    drawTexts(painter, page.texts, transform);
    return painter.end();
}

QString documentName(const Page& page) { return kProgramName + ' ' + QString::fromStdString(page.title); }

// One question to the print server: its time limit, and the program's wish to stop waiting.
struct ServerWait {
    QDeadlineTimer deadline;
    const std::atomic<bool>* giveUp;

    bool over() const { return deadline.hasExpired() || (giveUp && giveUp->load()); }
};

// libcups's timeout callback: 1 waits on, 0 ends the wait as a time-out.
int keepWaiting(http_t*, void* wait) { return static_cast<const ServerWait*>(wait)->over() ? 0 : 1; }

bool optionIs(const cups_dest_t& dest, const char* name, const char* value) {
    const char* found = cupsGetOption(name, dest.num_options, dest.options);
    return found && std::strcmp(found, value) == 0;
}

// Qt asks the print server on libcups's own connection, which waits for as long as the server keeps
// still, and hands a job to a queue that refuses jobs without a word. So the server is asked first,
// on a connection of ours that gives up at the time limit, for the default printer and whether it
// is stopped (printer-state 5) or refuses jobs. None when the printer can take the page.
std::optional<PrinterResult> whyNotPrintable(const PrintServerWait& wait) {
    ServerWait waiting{QDeadlineTimer(wait.timeLimitMs), wait.giveUp};
    if (waiting.over()) return PrinterResult::NoAnswer;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, wait.timeLimitMs,
                                nullptr);
    if (!http) return waiting.over() ? PrinterResult::NoAnswer : PrinterResult::NoPrinter;
    httpSetTimeout(http, kServerPollSeconds, keepWaiting, &waiting);
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    httpClose(http);
    if (!dest) return waiting.over() ? PrinterResult::NoAnswer : PrinterResult::NoPrinter;
    const bool refuses = optionIs(*dest, "printer-is-accepting-jobs", "false") || optionIs(*dest, "printer-state", "5");
    cupsFreeDests(1, dest);
    if (refuses) return PrinterResult::Failed;
    return std::nullopt;
}

PrinterResult printOnDefaultPrinter(const Page& page, const PrintServerWait& wait) {
    if (const auto reason = whyNotPrintable(wait)) return *reason;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) return PrinterResult::NoPrinter;
    // A queue that CUPS has stopped since reports Error.
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted) return PrinterResult::Failed;

    QPrinter printer(info, QPrinter::HighResolution);
    // Without a print plugin or a valid printer, Qt quietly makes a PDF printer instead.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid()) return PrinterResult::NoPrinter;
    printer.setDocName(documentName(page));
    printer.setCreator(kProgramName);
    printer.setCopyCount(1);
    printer.setColorMode(QPrinter::Color);
    printer.setFullPage(false);
    // Qt starts every printer on A4, not on the printer's default paper, and keeps the margins of
    // A4 when the paper changes: the printable area is set to what the printer reaches on its paper.
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid()) printer.setPageSize(paper);
    printer.setPageOrientation(QPageLayout::Portrait);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());

    // begin() fails when Qt cannot make the file it sends to CUPS: the printer is there, the job is not.
    if (!paintPage(printer, printer.resolution(), page)) return PrinterResult::Failed;
    const QPrinter::PrinterState state = printer.printerState();
    if (state == QPrinter::Error || state == QPrinter::Aborted) return PrinterResult::Failed;
    return PrinterResult::Printed;
}

// A name that says what and when; a second print within the same second gets a number from 2.
QString pdfName(const Page& page, const QDateTime& when, int number) {
    const QString stem = kProgramName + '_' + QString::fromStdString(page.title) + '_' +
                         when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return stem + (number > 1 ? '_' + QString::number(number) : QString()) + QStringLiteral(".pdf");
}

// A new file in the folder, made exclusively: a name taken by a file or by a link, even a dangling
// one, gets the next number, so nothing is overwritten and nothing is written where a link points.
// None when the folder takes no file.
std::unique_ptr<QFile> createPdfFile(const QDir& folder, const Page& page, const QDateTime& when) {
    for (int number = 1; number <= kMostPdfNumbers; ++number) {
        auto file = std::make_unique<QFile>(folder.filePath(pdfName(page, when, number)));
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file;
        const QFileInfo taken(file->fileName());
        if (!taken.exists() && !taken.isSymLink()) return nullptr;
    }
    return nullptr;
}

bool writePdf(const Page& page, QFile& file) {
    bool written = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setTitle(documentName(page));
        writer.setCreator(kProgramName);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                         QPageLayout::Millimeter));
        written = paintPage(writer, writer.resolution(), page);
    }
    // The writer reports no error of the disk: only a file with something in it counts.
    written = written && file.flush() && file.size() > 0;
    file.close();
    if (!written) file.remove();
    return written;
}

// The top folder of the file system is nobody's place for a page.
bool isRootFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return (canonical.isEmpty() ? QDir::cleanPath(folder) : canonical) == QDir::rootPath();
}

PrintOutcome savePdf(const Page& page, const QStringList& folders, const QDateTime& when, PrintOutcome::Kind saved) {
    QString tried;  // the file last tried, or else where the first folder would have held it
    for (const QString& folder : folders) {
        if (folder.isEmpty() || isRootFolder(folder)) continue;
        const bool there = QFileInfo(folder).isDir();
        if (tried.isEmpty() || there) tried = QDir(folder).filePath(pdfName(page, when, 1));
        if (!there) continue;
        if (const auto file = createPdfFile(QDir(folder), page, when)) {
            if (writePdf(page, *file)) return {saved, QDir::toNativeSeparators(file->fileName()).toStdString()};
            tried = file->fileName();
        }
    }
    return {PrintOutcome::Kind::NotSaved, QDir::toNativeSeparators(tried).toStdString()};
}

// Whether HOME names a folder of one's own: it is set (without it Qt names the top folder), it is not
// the top folder, and it is a folder.
bool usableHome(const QString& home) { return !home.isEmpty() && !isRootFolder(home) && QFileInfo(home).isDir(); }

}  // namespace

QStringList pdfFolders() {
    const QStringList last{QDir::tempPath()};
    const QString home = qEnvironmentVariable("HOME");
    if (!usableHome(home)) return last;
    return QStringList{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), home} + last;
}

PrintOutcome printPage(const Page& page, const QStringList& folders, const QDateTime& when,
                       const PrintServerWait& wait) {
    switch (printOnDefaultPrinter(page, wait)) {
        case PrinterResult::Printed: return {PrintOutcome::Kind::Printed, {}};
        case PrinterResult::NoPrinter: return savePdf(page, folders, when, PrintOutcome::Kind::NoPrinterSavedPdf);
        case PrinterResult::NoAnswer: return savePdf(page, folders, when, PrintOutcome::Kind::NoAnswerSavedPdf);
        case PrinterResult::Failed: return savePdf(page, folders, when, PrintOutcome::Kind::JobFailedSavedPdf);
    }
    return {PrintOutcome::Kind::NotSaved, {}};
}

PrintOutcome printPage(const Page& page, const PrintServerWait& wait) {
    return printPage(page, pdfFolders(), QDateTime::currentDateTime(), wait);
}

}  // namespace porukano

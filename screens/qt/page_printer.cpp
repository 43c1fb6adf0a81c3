// One page on the default printer or in a PDF file, drawn by the one replay of a display list.
#include "screens/qt/page_printer.h"

#include "base/qt/display_replay.h"
#include "base/qt/window_fonts.h"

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

namespace porukano {

namespace {

constexpr double kTwipsPerInch = 1440;
// A PDF page has no printer to say where its printable area lies: a margin of 10 mm all round is
// within what printers reach, so the file prints as it looks.
constexpr double kPdfMarginMm = 10;
constexpr int kPdfResolution = 1200;
const QString kProgramName = QStringLiteral("ポルカノ");

enum class PrinterResult { Printed, NoPrinter, Failed };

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
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(text.text));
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

// Qt hands a job to CUPS without looking at the answer, so a queue that refuses jobs would lose the
// page without a word: CUPS itself is asked whether the queue takes jobs.
bool acceptsJobs(const QPrinterInfo& printer) {
    const QByteArray name = printer.printerName().toLocal8Bit();
    // Qt names an instance of a queue "queue/instance"; CUPS wants the two apart.
    const QByteArray queue = name.left(name.indexOf('/') < 0 ? name.size() : name.indexOf('/'));
    const QByteArray instance = name.indexOf('/') < 0 ? QByteArray() : name.mid(name.indexOf('/') + 1);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return true;  // not a CUPS queue of its own: nothing more to ask
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || std::strcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return accepts;
}

// A queue that CUPS has stopped reports Error, one that refuses jobs says so to CUPS only.
bool cannotPrint(const QPrinterInfo& printer) {
    const QPrinter::PrinterState state = printer.state();
    return state == QPrinter::Error || state == QPrinter::Aborted || !acceptsJobs(printer);
}

PrinterResult printOnDefaultPrinter(const Page& page) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) return PrinterResult::NoPrinter;
    if (cannotPrint(info)) return PrinterResult::Failed;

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

// A name that says what and when; a second print within the same second gets a number.
QString freePdfPath(const QDir& folder, const Page& page, const QDateTime& when) {
    const QString stem = kProgramName + '_' + QString::fromStdString(page.title) + '_' +
                         when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString path = folder.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder.filePath(stem + '_' + QString::number(n) + ".pdf");
    return path;
}

bool writePdf(const Page& page, const QString& path) {
    bool written = false;
    {
        QPdfWriter writer(path);
        writer.setResolution(kPdfResolution);
        writer.setTitle(documentName(page));
        writer.setCreator(kProgramName);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                         QPageLayout::Millimeter));
        written = paintPage(writer, writer.resolution(), page);
    }
    // The writer reports no error of the disk: only a file with something in it counts.
    written = written && QFileInfo(path).size() > 0;
    if (!written) QFile::remove(path);
    return written;
}

PrintOutcome savePdf(const Page& page, const QStringList& folders, const QDateTime& when, PrintOutcome::Kind saved) {
    QString tried;  // the file last tried, or else where the first folder would have held it
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QString path = freePdfPath(QDir(folder), page, when);
        const bool there = QFileInfo(folder).isDir();
        if (tried.isEmpty() || there) tried = path;
        if (there && writePdf(page, path)) return {saved, QDir::toNativeSeparators(path).toStdString()};
    }
    return {PrintOutcome::Kind::NotSaved, QDir::toNativeSeparators(tried).toStdString()};
}

}  // namespace

QStringList pdfFolders() {
    return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()};
}

PrintOutcome printPage(const Page& page, const QStringList& folders, const QDateTime& when) {
    switch (printOnDefaultPrinter(page)) {
        case PrinterResult::Printed: return {PrintOutcome::Kind::Printed, {}};
        case PrinterResult::NoPrinter: return savePdf(page, folders, when, PrintOutcome::Kind::NoPrinterSavedPdf);
        case PrinterResult::Failed: return savePdf(page, folders, when, PrintOutcome::Kind::JobFailedSavedPdf);
    }
    return {PrintOutcome::Kind::NotSaved, {}};
}

PrintOutcome printPage(const Page& page) { return printPage(page, pdfFolders(), QDateTime::currentDateTime()); }

}  // namespace porukano

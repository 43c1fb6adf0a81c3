// One page on the default printer, sent as a PDF document to CUPS, or in a PDF file, drawn by the one
// replay of a display list.
#include "screens/qt/page_printer.h"

#include "base/qt/display_replay.h"
#include "base/qt/ruby_text.h"
#include "base/qt/window_fonts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
        const QRectF place(QPointF(transform.x(box.left), transform.y(box.top)),
                           QPointF(transform.x(box.left + box.width), transform.y(box.top + box.height)));
        const int alignment = (text.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        if (text.ruby.empty()) {
            painter.drawText(place, alignment, QString::fromStdString(text.text));
        } else {
            drawRuby(painter, place, alignment, text.ruby);
        }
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

// The print server's wait: the time limit on the wait's clock from the moment the page set off, and
// the program's wish to stop waiting.
class ServerWait {
public:
    explicit ServerWait(const PrintServerWait& wait) : wait_(wait), start_(now()) {}

    bool over() const { return now() - start_ >= wait_.timeLimitMs || (wait_.giveUp && wait_.giveUp->load()); }
    int millisecondsLeft() const {
        return static_cast<int>(std::clamp<std::int64_t>(wait_.timeLimitMs - (now() - start_), 0, wait_.timeLimitMs));
    }

private:
    std::int64_t now() const {
        if (wait_.clockMs) return wait_.clockMs();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    const PrintServerWait& wait_;
    std::int64_t start_;
};

// libcups's timeout callback: 1 waits on, 0 ends the wait as a time-out.
int keepWaiting(http_t*, void* wait) { return static_cast<const ServerWait*>(wait)->over() ? 0 : 1; }

bool optionIs(const cups_dest_t& dest, const char* name, const char* value) {
    const char* found = cupsGetOption(name, dest.num_options, dest.options);
    return found && std::strcmp(found, value) == 0;
}

int integerIn(ipp_t* collection, const char* name) {
    ipp_attribute_t* found = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return found ? ippGetInteger(found, 0) : 0;
}

// The default printer as the print server describes it: where jobs go, and its default paper with
// the margins the printer cannot reach, in hundredths of a millimetre.
struct DefaultPrinter {
    std::string uri;
    std::string resource;
    QSizeF paperMm;
    QMarginsF marginsMm;
};

// The print server, asked on one connection of ours from the first question to the end of the job.
// Qt's print support asks it on libcups's own connections, which wait for as long as a server keeps
// still, and hands a job to a queue that refuses jobs without a word; here every wait, the job's
// included, ends at the time limit.
class PrintServer {
public:
    explicit PrintServer(const PrintServerWait& wait) : waiting_(wait) {
        if (waiting_.over()) return;
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             std::max(1, waiting_.millisecondsLeft()), nullptr);
        if (http_) httpSetTimeout(http_, kServerPollSeconds, keepWaiting, &waiting_);
    }
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;
    ~PrintServer() {
        if (http_) httpClose(http_);
    }

    // The default printer and its paper; none, with the reason in `why`, when it cannot take the page:
    // there is none, it is stopped (printer-state 5) or refuses jobs, or the server did not answer.
    std::optional<DefaultPrinter> defaultPrinter(PrinterResult& why) {
        why = PrinterResult::NoPrinter;
        if (!http_) return fail(why);
        cups_dest_t* dest = cupsGetNamedDest(http_, nullptr, nullptr);
        if (!dest) return fail(why);
        const bool refuses = optionIs(*dest, "printer-is-accepting-jobs", "false") || optionIs(*dest, "printer-state", "5");
        const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
        DefaultPrinter printer{uri ? uri : "", {}, {}, {}};
        cupsFreeDests(1, dest);
        if (refuses) {
            why = PrinterResult::Failed;
            return std::nullopt;
        }
        char scheme[32], user[256], host[256], resource[1024];
        int port = 0;
        if (httpSeparateURI(HTTP_URI_CODING_ALL, printer.uri.c_str(), scheme, sizeof scheme, user, sizeof user, host,
                            sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
            return fail(why);
        }
        printer.resource = resource;
        if (!readPaper(printer)) return fail(why);
        return printer;
    }

    // Sends the PDF as one job to the printer; Printed, or why not.
    PrinterResult print(const DefaultPrinter& printer, const QByteArray& pdf, const QString& title) {
        ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printer.uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
        ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", 1);
        // The length is that of the whole request: its attributes and the document after them.
        http_status_t sent = cupsSendRequest(http_, request, printer.resource.c_str(), ippLength(request) + static_cast<size_t>(pdf.size()));
        if (sent == HTTP_STATUS_CONTINUE) sent = cupsWriteRequestData(http_, pdf.constData(), static_cast<size_t>(pdf.size()));
        ipp_t* response = sent == HTTP_STATUS_CONTINUE ? cupsGetResponse(http_, printer.resource.c_str()) : nullptr;
        ippDelete(request);
        const ipp_status_t status = response ? ippGetStatusCode(response) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        ippDelete(response);
        if (waiting_.over()) return PrinterResult::NoAnswer;
        return status <= IPP_STATUS_OK_EVENTS_COMPLETE ? PrinterResult::Printed : PrinterResult::Failed;
    }

    bool timedOut() const { return waiting_.over(); }

private:
    std::nullopt_t fail(PrinterResult& why) const {
        if (waiting_.over()) why = PrinterResult::NoAnswer;
        return std::nullopt;
    }

    // The printer's default paper from its media-col-default; a printer that names none prints on A4
    // with the margins of a PDF page.
    bool readPaper(DefaultPrinter& printer) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printer.uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "media-col-default");
        ipp_t* response = cupsDoRequest(http_, request, printer.resource.c_str());
        if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
            ippDelete(response);
            return false;
        }
        ipp_attribute_t* media = ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
        ipp_t* col = media ? ippGetCollection(media, 0) : nullptr;
        ipp_attribute_t* sizeAttribute = col ? ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
        ipp_t* size = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
        const auto mm = [](int hundredths) { return hundredths / 100.0; };
        if (size && integerIn(size, "x-dimension") > 0 && integerIn(size, "y-dimension") > 0) {
            printer.paperMm = QSizeF(mm(integerIn(size, "x-dimension")), mm(integerIn(size, "y-dimension")));
            printer.marginsMm = QMarginsF(mm(integerIn(col, "media-left-margin")), mm(integerIn(col, "media-top-margin")),
                                          mm(integerIn(col, "media-right-margin")), mm(integerIn(col, "media-bottom-margin")));
        } else {
            printer.paperMm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
            printer.marginsMm = QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm);
        }
        ippDelete(response);
        return true;
    }

    ServerWait waiting_;
    http_t* http_ = nullptr;
};

// The page as a PDF document on paper of that size, drawn inside the margins.
QByteArray pdfOnPaper(const Page& page, QSizeF paperMm, QMarginsF marginsMm) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(documentName(page));
        writer.setCreator(kProgramName);
        writer.setPageLayout(QPageLayout(QPageSize(paperMm, QPageSize::Millimeter), QPageLayout::Portrait, marginsMm,
                                         QPageLayout::Millimeter));
        if (!paintPage(writer, writer.resolution(), page)) return {};
    }
    return bytes;
}

PrinterResult printOnDefaultPrinter(const Page& page, const PrintServerWait& wait) {
    PrintServer server(wait);
    PrinterResult why = PrinterResult::NoPrinter;
    const std::optional<DefaultPrinter> printer = server.defaultPrinter(why);
    if (!printer) return why;
    const QByteArray pdf = pdfOnPaper(page, printer->paperMm, printer->marginsMm);
    if (pdf.isEmpty()) return PrinterResult::Failed;
    return server.print(*printer, pdf, documentName(page));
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

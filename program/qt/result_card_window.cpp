// The result card drawn to any width from one layout in card units, so that the window, its 2x
// picture and the PNG file are the same card; the QR code's modules stay whole pixels.
#include "program/qt/result_card_window.h"

#include "base/class_dice.h"
#include "base/controls.h"
#include "base/display_list.h"
#include "base/qt/display_replay.h"
#include "base/qt/ruby_text.h"
#include "base/qt/window_fonts.h"
#include "game/result_card.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <qrcodegen/qrcodegen.hpp>

#include <algorithm>
#include <chrono>

namespace porukano {

namespace {

constexpr int kCardUnits = 720;       // the card's width in its own units; its height is 400
constexpr int kCardHeightUnits = 400;
constexpr int kMostFileNumbers = 999;
const QString kCardTitle = QString::fromUtf8(kResultCardTitle.text);

QFont cardFont(double units, double scale, bool bold = false) {
    QFont font = windowFont({FontFace::Gothic, 12, bold, false}, 1.0 / 15);
    font.setPixelSize(std::max(1, static_cast<int>(units * scale)));
    return font;
}

// The lines beside the board, one text for the painter.
Sentence cardText(const ClassResult& r, bool rectangles) {
    std::string lines;
    for (const Sentence& line : resultCardLines(r, rectangles)) lines += (lines.empty() ? "" : "\n") + line.ruby();
    return Sentence(lines);
}


void drawQr(QPainter& painter, const QString& text, QRect room) {
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int modules = code.getSize() + 8;
    const int pixel = std::max(1, std::min(room.width(), room.height()) / modules);
    const QPoint origin(room.center().x() - pixel * modules / 2, room.top());
    painter.fillRect(QRect(origin, QSize(pixel * modules, pixel * modules)), Qt::white);
    for (int y = 0; y < code.getSize(); ++y) {
        for (int x = 0; x < code.getSize(); ++x) {
            if (code.getModule(x, y)) painter.fillRect(origin.x() + (x + 4) * pixel, origin.y() + (y + 4) * pixel, pixel, pixel, Qt::black);
        }
    }
}

// Where the picture goes: the documents folder, else the home folder, else the temporary one, as the
// PDF file of a print that no printer took; never the top folder of the file system.
QStringList cardFolders() {
    QStringList folders;
    for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath(), QDir::tempPath()}) {
        if (!folder.isEmpty() && QFileInfo(folder).canonicalFilePath() != QDir::rootPath()) folders << folder;
    }
    return folders;
}

}  // namespace

ResultCardWindow::ResultCardWindow(std::function<void(const Event&)> send, QWidget* parent)
    : QWidget(parent, Qt::Window), send_(std::move(send)), number_(new QSpinBox(this)), save_(new QPushButton(this)) {
    setWindowTitle(kCardTitle);
    auto* label = new QLabel(shownText(kPupilNumberLabel), this);
    number_->setRange(1, kLargestPupilNumber);
    label->setBuddy(number_);
    save_->setText(shownText(kSaveCardLabel));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(label);
    row->addWidget(number_);
    row->addWidget(save_);
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addLayout(row);
    connect(number_, &QSpinBox::valueChanged, this, [this] { update(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(cardFolders()); });
    resize(kCardUnits, kCardHeightUnits + 60);
}

void ResultCardWindow::showCard(const ResultCard& card) {
    if (card_ && *card_ == card) return;
    const bool another = !card_ || card_->game != card.game;
    card_ = card;
    update();
    if (!another) return;
    show();
    raise();
}

ClassResult ResultCardWindow::dated() const {
    ClassResult r = card_->result;
    r.date = std::chrono::year_month_day{std::chrono::year{date_.year()}, std::chrono::month{static_cast<unsigned>(date_.month())},
                                         std::chrono::day{static_cast<unsigned>(date_.day())}};
    r.number = number_->value();
    return r;
}

QString ResultCardWindow::resultText() const {
    if (!card_) return {};
    return QString::fromStdString(encodeResult(dated()).text);
}

QImage ResultCardWindow::picture(int width) const {
    const double scale = static_cast<double>(width) / kCardUnits;
    QImage image(width, static_cast<int>(kCardHeightUnits * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!card_) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto at = [scale](double x, double y, double w, double h) {
        return QRect(static_cast<int>(x * scale), static_cast<int>(y * scale), static_cast<int>(w * scale), static_cast<int>(h * scale));
    };
    painter.setPen(Qt::black);
    painter.setFont(cardFont(22, scale, true));
    drawSentence(painter, at(16, 8, 400, 32), Qt::AlignLeft | Qt::AlignVCenter, kResultCardTitle);
    // The board, 16 cells of 20 units.
    const double cell = 20;
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) {
            const int code = card_->board[x][y];
            const QColor colour = code == kRed ? qColor(paletteColour(kRedPaint)) : code == kYellow ? qColor(paletteColour(kYellowPaint)) : QColor(Qt::white);
            const QRect box = at(16 + (x - 1) * cell, 48 + (y - 1) * cell, cell, cell);
            painter.fillRect(box, colour);
            painter.setPen(QColor(160, 160, 160));
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        }
    }
    painter.setPen(Qt::black);
    painter.drawRect(at(16, 48, 16 * cell, 16 * cell).adjusted(0, 0, -1, -1));
    painter.setFont(cardFont(15, scale));
    const ClassResult r = dated();
    drawSentence(painter, at(352, 48, 360, 190), Qt::AlignLeft | Qt::AlignTop, cardText(r, card_->rectangles));
    // Beneath them the QR code, and its text beside it for typing.
    const QString text = QString::fromStdString(encodeResult(r).text);
    drawQr(painter, text, at(560, 240, 150, 150));
    painter.setFont(cardFont(14, scale));
    painter.drawText(at(352, 300, 200, 60), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    return image;
}

void ResultCardWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage card = picture(width() * devicePixelRatio());
    QImage shown = card;
    shown.setDevicePixelRatio(devicePixelRatio());
    painter.drawImage(QPoint(0, 0), shown);
}

void ResultCardWindow::resizeEvent(QResizeEvent*) { update(); }

// Named as the PDF files of a print that no printer took: the program, what it is, and the moment,
// with a number after it where that name is taken; never over a file or through a link.
void ResultCardWindow::save(const QStringList& folders) {
    if (!card_) return;
    const QImage image = picture(2 * kCardUnits);
    const QString stem = QString::fromUtf8(kResultCardFileStem) + '_' + QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss");
    QString tried;
    for (const QString& folder : folders) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) continue;
        for (int n = 1; n <= kMostFileNumbers; ++n) {
            const QString path = QDir(folder).filePath(stem + (n > 1 ? '_' + QString::number(n) : QString()) + ".png");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) continue;
                tried = path;
                break;
            }
            const bool written = image.save(&file, "PNG") && file.flush();
            file.close();
            if (written) {
                send_(ResultCardSaved{true, QDir::toNativeSeparators(path).toStdString()});
                return;
            }
            tried = path;
            break;
        }
    }
    send_(ResultCardSaved{false, QDir::toNativeSeparators(tried).toStdString()});
}

}  // namespace porukano

// The projector's view: everything drawn to the window's size, so that it is as sharp on a projector as
// on the desk; the QR code's modules stay whole pixels, so that every camera reads them.
#include "game/qt/projector_window.h"

#include "base/class_dice.h"
#include "base/controls.h"
#include "base/qt/ruby_text.h"
#include "base/qt/window_fonts.h"

#include <QKeyEvent>
#include <QPainter>

#include <qrcodegen/qrcodegen.hpp>

#include <algorithm>

namespace porukano {

namespace {

constexpr int kQuietModules = 4;  // the white border a reader needs round the code

// The QR code of `text` at one pixel a module, black on white with its quiet zone.
QImage qrImage(const QString& text) {
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int size = code.getSize() + 2 * kQuietModules;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code.getSize(); ++y) {
        for (int x = 0; x < code.getSize(); ++x) {
            if (code.getModule(x, y)) image.setPixel(x + kQuietModules, y + kQuietModules, qRgb(0, 0, 0));
        }
    }
    return image;
}

QFont gothicOfHeight(int pixels, bool bold) {
    QFont font = windowFont({FontFace::Gothic, 12, bold, false}, 1.0 / 15);
    font.setPixelSize(std::max(pixels, 1));
    return font;
}

}  // namespace

ProjectorWindow::ProjectorWindow(std::string site, QWidget* parent) : QWidget(parent, Qt::Window), site_(std::move(site)) {
    setWindowTitle(QString::fromUtf8(classCodeLabel().text));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(960, 600);
}

void ProjectorWindow::open(std::optional<int> code, bool aids) {
    if (!code) return;
    follow(code, aids);
    show();
    raise();
    activateWindow();
}

void ProjectorWindow::follow(std::optional<int> code, bool aids) {
    if (!code) {
        close();
        return;
    }
    if (*code == code_ && aids == aids_ && !accessibleName().isEmpty()) return;
    code_ = *code;
    aids_ = aids;
    address_ = site_.empty() ? QString() : QString::fromStdString(classAddress(site_, code_, aids));
    qr_ = address_.isEmpty() ? QImage() : qrImage(address_);
    setAccessibleName(QString::fromUtf8(classCodeLabel().text) + ' ' + QString::fromStdString(classCodeText(code_)));
    setAccessibleDescription(QString::fromStdString(classJoinSentence(!address_.isEmpty(), code_)));
    update();
}

// The code on the left half, the QR code on the right; the sentence and the address beneath, across.
void ProjectorWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int w = width();
    const int h = height();
    const int margin = std::max(8, std::min(w, h) / 24);
    const int textBand = h / 5;  // the sentence and the address
    const QRect top(margin, margin, w - 2 * margin, h - 2 * margin - textBand);
    const QRect codeSide = qr_.isNull() ? top : QRect(top.left(), top.top(), top.width() / 2, top.height());
    painter.setPen(Qt::black);
    painter.setFont(gothicOfHeight(codeSide.height() / 8, false));
    drawSentence(painter, QRect(codeSide.left(), codeSide.top(), codeSide.width(), codeSide.height() / 4), Qt::AlignCenter,
                 classCodeLabel().textWording());
    const QString digits = QString::fromStdString(classCodeText(code_));
    QFont big = gothicOfHeight(codeSide.height() / 2, true);
    // The digits as large as the side's width leaves them.
    const int wide = QFontMetrics(big).horizontalAdvance(digits);
    if (wide > codeSide.width()) big.setPixelSize(std::max(1, big.pixelSize() * codeSide.width() / wide));
    painter.setFont(big);
    painter.drawText(QRect(codeSide.left(), codeSide.top() + codeSide.height() / 4, codeSide.width(), codeSide.height() * 3 / 4),
                     Qt::AlignCenter, digits);
    if (!qr_.isNull()) {
        const QRect qrSide(top.left() + top.width() / 2, top.top(), top.width() - top.width() / 2, top.height());
        const int module = std::max(1, std::min(qrSide.width(), qrSide.height()) / qr_.width());
        const int side = module * qr_.width();
        painter.drawImage(QRect(qrSide.center().x() - side / 2, qrSide.center().y() - side / 2, side, side), qr_);
    }
    const QRect bottom(margin, h - margin - textBand, w - 2 * margin, textBand);
    painter.setFont(gothicOfHeight(textBand / 5, false));
    QString under = QString::fromStdString(classJoinSentence(!address_.isEmpty(), code_));
    if (!address_.isEmpty()) under += '\n' + address_;
    painter.drawText(bottom, Qt::AlignCenter | Qt::TextWordWrap, under);
}

// The whole projector for the view: F11 or a double click, and Escape gives the screen back.
void ProjectorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F11) {
        setWindowState(windowState() ^ Qt::WindowFullScreen);
    } else if (event->key() == Qt::Key_Escape) {
        if (isFullScreen()) {
            showNormal();
        } else {
            close();
        }
    } else {
        QWidget::keyPressEvent(event);
    }
}

void ProjectorWindow::mouseDoubleClickEvent(QMouseEvent*) { setWindowState(windowState() ^ Qt::WindowFullScreen); }

}  // namespace porukano

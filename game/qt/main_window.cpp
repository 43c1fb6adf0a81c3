// The main window's widgets at their twips places, its menus, and the forwarding of events to the game.
#include "game/qt/main_window.h"

#include "assets/qt/face_pictures.h"
#include "base/qt/twips_surface.h"
#include "base/qt/label_button.h"
#include "base/qt/picture_box.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

const QColor kFaceColour(192, 192, 192);
// The window's frame at design size, in twips: a 4-pixel border, and the title and menu bars above the
// client area. The popup of a caption is placed from the frame's corner, so it lands below the pointer
// at every scale as it does at design size.
constexpr double kFrameLeftTwips = 60;
constexpr double kFrameTopTwips = 630;

}  // namespace

MainWindow::MainWindow(const Form1& form1, std::function<void(const Event&)> send, QWidget* parent)
    : QMainWindow(parent),
      form1_(form1),
      send_(std::move(send)),
      surface_(new TwipsSurface(mainDesign(), kFaceColour, this)) {
    setWindowTitle("ポルカノ");
    QPalette face = surface_->palette();
    face.setColor(QPalette::Window, kFaceColour);
    surface_->setPalette(face);
    setCentralWidget(surface_);
    surface_->setDrawing(&form1_.canvas());
    buildMenus();
    buildControls();

    connect(surface_, &TwipsSurface::pressed, this, [this](Qt::MouseButton button, QPointF twips) {
        send_(MouseEvent{PointerWindow::Main, MouseAction::Press, gameButton(button), twips.x(), twips.y()});
    });
    connect(surface_, &TwipsSurface::moved, this, [this](QPointF twips) {
        send_(MouseEvent{PointerWindow::Main, MouseAction::Move, MouseButton::Left, twips.x(), twips.y()});
    });
    // The menus grow with the window, for a projector or a large screen.
    connect(surface_, &TwipsSurface::rescaled, this, [this](double pixelsPerTwip) {
        scaleMenus(pixelsPerTwip);
        if (label1_) showStatus(label1_->text());
    });
    installEventFilter(this);
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &MainWindow::toggleFullScreen);

    surface_->setMinimumSize(surface_->sizeAtScale(kSmallestLegibleShare * kDesignPixelsPerTwip));
    resizeToScale(kDesignPixelsPerTwip);
    refresh();
}

void MainWindow::resizeToScale(double pixelsPerTwip) {
    // The menu bar takes its font for the new scale first, so that its height is known.
    scaleMenus(pixelsPerTwip);
    resize(surface_->sizeAtScale(pixelsPerTwip) + QSize(0, menuBar()->sizeHint().height()));
}

void MainWindow::buildMenus() {
    // Each action is named as scripts name its item.
    auto bind = [this](QAction* action, MenuItem item) {
        action->setObjectName(QString::fromUtf8(menuItemName(item)));
        connect(action, &QAction::triggered, this, [this, item] { send_(MenuChoice{item}); });
    };
    QMenu* sinnki = menuBar()->addMenu("ニューゲーム");
    sinnki->setObjectName("sinnki");
    bind(sinnki->addAction("レベル１"), MenuItem::L1);
    bind(sinnki->addAction("レベル２"), MenuItem::L2);
    bind(sinnki->addAction("おまけ"), MenuItem::Omake);

    QMenu* insatu = menuBar()->addMenu("印刷");
    insatu->setObjectName("insatu");
    bind(insatu->addAction("画面１"), MenuItem::Gamen1);
    bind(insatu->addAction("画面２"), MenuItem::Gamen2);
    bind(insatu->addAction("画面３"), MenuItem::Gamen3);
    bind(insatu->addAction("画面４"), MenuItem::Gamen4);

    bind(menuBar()->addAction("設定"), MenuItem::Settei);
    bind(menuBar()->addAction("終了"), MenuItem::Gameend);
}

QLabel* MainWindow::addLabel(QWidget* parent, std::string_view name, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setAlignment(alignment);
    label->setText(QString::fromUtf8(surface_->place(label, name).text));
    return label;
}

void MainWindow::buildControls() {
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
    label1_ = addLabel(surface_, "Label1", Qt::AlignCenter);
    label1_->setFrameShape(QFrame::Box);
    label1_->setAutoFillBackground(true);
    label1_->setBackgroundRole(QPalette::Base);

    image1_ = new PictureBox(true, surface_);
    surface_->place(image1_, "Image1");
    image1_->setPicture(storedDieFace(6));
    // The die reseeds from the time of day of the click.
    connect(image1_, &PictureBox::clicked, this,
            [this] { send_(DieClick{QTime::currentTime().msecsSinceStartOfDay()}); });
    image2_ = new PictureBox(true, surface_);
    surface_->place(image2_, "Image2");
    image2_->setPicture(storedDieFace(6));

    for (int k = 0; k < kKeptScreens; ++k) {
        auto* caption = new LabelButton(surface_);
        caption->setText(QString::fromUtf8(surface_->place(caption, arrayControlName("Label2", k)).text));
        // Opaque like the window behind it, so a caption covers the line of the thumbnail it names.
        caption->setAutoFillBackground(true);
        connect(caption, &LabelButton::pressed, this,
                [this, k](Qt::MouseButton button, QPointF position) { captionPressed(k, button, position); });
        label2_[static_cast<std::size_t>(k)] = caption;
    }

    areaLabels_ = {addLabel(surface_, "Label4"), addLabel(surface_, "Label6", kRight), addLabel(surface_, "Label5"),
                   addLabel(surface_, "Label7", kRight)};
    label6_ = areaLabels_[1];
    label7_ = areaLabels_[3];

    command1_ = new QPushButton(surface_);
    command1_->setText(QString::fromUtf8(surface_->place(command1_, "Command1").text));
    connect(command1_, &QPushButton::clicked, this, [this] { send_(QuitButtonClick{}); });

    frame1_ = new QGroupBox(surface_);
    frame1_->setTitle(QString::fromUtf8(surface_->place(frame1_, "Frame1").text));
    for (int n = 0; n < kDieFaces; ++n) {
        auto* face = new PictureBox(false, frame1_);
        surface_->place(face, arrayControlName("Picture1", n));
        face->setPicture(storedDieFace(n + 1));
        label3_[n] = addLabel(frame1_, arrayControlName("Label3", n), kRight);
    }
}

// Only what changed since the last copy is set: a pointer move or a die tick leaves the texts as they
// were, and a label set again would be measured and painted again.
void MainWindow::refresh(bool dieTicked) {
    const MainView& v = form1_.view();
    const auto changed = [this, &v](auto MainView::*field) { return !shown_ || v.*field != shown_.value().*field; };
    if (changed(&MainView::label1)) showStatus(QString::fromStdString(v.label1));
    if (changed(&MainView::label6)) label6_->setText(QString::fromStdString(v.label6));
    if (changed(&MainView::label7)) label7_->setText(QString::fromStdString(v.label7));
    if (changed(&MainView::areaLabelsVisible)) {
        for (QLabel* label : areaLabels_) label->setVisible(v.areaLabelsVisible);
    }
    for (std::size_t n = 0; n < label3_.size(); ++n) {
        if (!shown_ || v.label3[n] != shown_->label3[n]) label3_[n]->setText(QString::fromStdString(v.label3[n]));
    }
    if (changed(&MainView::frame1Visible)) frame1_->setVisible(v.frame1Visible);
    if (changed(&MainView::command1Enabled)) command1_->setEnabled(v.command1Enabled);
    if (!shown_ || *shown_ != v) shown_ = v;
    // The face file is looked at on every tick, so a picture put in its place shows at the next roll;
    // it is read again only when it has changed.
    if (dieTicked) image1_->setPicture(loadDieFace(v.image1Face));
    if (dieTicked && v.image2Face != shownImage2Face_) {
        image2_->setPicture(image1_->picture());
        shownImage2Face_ = v.image2Face;
    }
    surface_->setOverlay(v.shape1.visible ? std::optional(v.shape1.place) : std::nullopt, qColor(kPreviewBorder));
    surface_->drawingChanged();
}

// A text too long for the status line's one line (the name of a PDF file written instead of printing)
// runs onto two, drawn only as much smaller as that needs; the tool tip shows it whole.
void MainWindow::showStatus(const QString& text) {
    const QFont full = windowFont(mainDesign().control("Label1").font, surface_->pixelsPerTwip());
    const QRect room = label1_->contentsRect().adjusted(2, 0, -2, 0);
    const bool oneLine = QFontMetrics(full).horizontalAdvance(text) <= room.width();
    QFont font = full;
    while (!oneLine && font.pixelSize() > 6 &&
           QFontMetrics(font).boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, text).height() > room.height()) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    label1_->setWordWrap(!oneLine);
    label1_->setFont(font);
    label1_->setText(text);
    label1_->setToolTip(oneLine ? QString() : text);
}

// A new size whose font and gaps come out as before leaves the menus alone: a new style sheet makes
// the bar lay itself out and paint anew.
void MainWindow::scaleMenus(double pixelsPerTwip) {
    const QFont font = windowFont(FontFace::Gothic, 9, pixelsPerTwip);
    // The gaps between the menus grow with the window too: 6 by 3 pixels at design size.
    const auto gap = [pixelsPerTwip](double twips) { return std::max(1L, std::lround(twips * pixelsPerTwip)); };
    const QString style = QString("QMenuBar::item { padding: %1px %2px; background: transparent; }"
                                  "QMenuBar::item:selected { background: palette(highlight);"
                                  " color: palette(highlighted-text); }")
                              .arg(gap(45))
                              .arg(gap(90));
    if (font == menuBar()->font() && style == menuBar()->styleSheet()) return;
    menuBar()->setFont(font);
    menuBar()->setStyleSheet(style);
    // The drop-down menus are windows of their own and take no font from the bar.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(font);
}

// The bar's height follows its font, the font the scale, and the scale the height left below the bar:
// settled as the window takes its new size, before anything is painted, so that the board's drawing
// is replayed once, at the board's last size.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != this || event->type() != QEvent::Resize) return QMainWindow::eventFilter(watched, event);
    const QSize window = static_cast<QResizeEvent*>(event)->size();
    const WindowDesign& design = mainDesign();
    for (int tries = 0; tries < 3; ++tries) {
        const int bar = menuBar()->sizeHint().height();
        scaleMenus(std::min(window.width() / design.width, (window.height() - bar) / design.height));
        if (menuBar()->sizeHint().height() == bar) break;
    }
    return false;
}

QAction* MainWindow::menuAction(const QString& objectName) const { return findChild<QAction*>(objectName); }

void MainWindow::toggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
}

// Any button opens the popup; its place is worked out from the window's frame in screen twips.
void MainWindow::captionPressed(int k, Qt::MouseButton button, QPointF position) {
    const double scale = surface_->pixelsPerTwip();
    const QPointF origin = surface_->mapToGlobal(surface_->toPixels(QPointF(0, 0)));
    const QPointF inCaption = position / scale;
    send_(CaptionPress{k, inCaption.x(), inCaption.y(), gameButton(button), origin.x() / scale - kFrameLeftTwips,
                       origin.y() / scale - kFrameTopTwips});
}

// The close box asks like 終了 does; only once the program has ended does the window close.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!programEnded_) send_(CloseBoxClick{PointerWindow::Main});
    if (programEnded_) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace porukano

// The main window's widgets at their twips places, its menus, and the forwarding of events to the game.
#include "game/main_window.h"

#include "assets/face_pictures.h"
#include "game/canvas_widget.h"
#include "game/picture_box.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace porukano {

namespace {

// The client area holds every control: the thumbnails reach x = 8500, the button row y = 6255.
constexpr QSizeF kClientTwips(8685, 6375);
// A length in twips times this gives pixels: the client area of 8685 by 6375 twips opens at 579 by
// 425.
constexpr double kDesignScale = 1.0 / 15;  // 15 twips to the pixel on a 96-dpi screen
const QColor kFaceColour(192, 192, 192);
// The same value as kPreviewBorder in main_view.h; the two are separate constants, so a change to
// one has to be made in the other.
const QColor kPreviewColour(255, 0, 255);

TwipsPlacement at(double left, double top, double width, double height, FontFace face = FontFace::Gothic,
                  double points = 9, bool italic = false) {
    return textAt(left, top, width, height, face, points, false, italic);
}

// Every button besides left and right, side buttons included, arrives as Middle. In the Bonus mode
// paintBonusCell paints yellow for whatever is not Left.
MouseButton gameButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    return MouseButton::Middle;
}

}  // namespace

// The order matters: scaleMenus finds only menus that buildMenus has already made, and refresh
// dereferences the label and picture pointers that buildControls fills in.
MainWindow::MainWindow(Game& game, QWidget* parent)
    : QMainWindow(parent), game_(game), surface_(new TwipsSurface(kClientTwips, kFaceColour, this)) {
    setWindowTitle("ポルカノ");
    QPalette face = surface_->palette();
    face.setColor(QPalette::Window, kFaceColour);
    surface_->setPalette(face);
    setCentralWidget(surface_);
    // The surface is given the address of the game's canvas once, and refresh later only reports
    // that the drawing changed. The game must therefore outlive this window.
    surface_->setDrawing(&game_.canvas);
    buildMenus();
    buildControls();

    connect(surface_, &TwipsSurface::pressed, this, [this](Qt::MouseButton button, QPointF twips) {
        forward([&] { game_.mousePress(gameButton(button), twips.x(), twips.y()); });
    });
    connect(surface_, &TwipsSurface::moved, this,
            [this](QPointF twips) { forward([&] { game_.mouseMove(twips.x(), twips.y()); }); });
    // The menus grow with the window, for a projector or a large screen.
    connect(surface_, &TwipsSurface::rescaled, this, &MainWindow::scaleMenus);
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &MainWindow::toggleFullScreen);

    resizeToScale(kDesignScale);
    refresh();
}

void MainWindow::resizeToScale(double pixelsPerTwip) {
    // The menu bar takes its font for the new scale first, so that its height is known.
    scaleMenus(pixelsPerTwip);
    // The menu bar takes its height from the window, so it is added to the surface's own size;
    // without it the surface would come out shorter than the scale asks for.
    resize(surface_->sizeAtScale(pixelsPerTwip) + QSize(0, menuBar()->sizeHint().height()));
}

// Runs one event on the game to its end and then copies the resulting view onto the widgets, so a
// handler changes only the game and never touches a widget. The body stands in this source file,
// so a call from another one would find nothing to instantiate.
template <typename Event>
void MainWindow::forward(Event&& event) {
    event();
    refresh();
}

void MainWindow::buildMenus() {
    // The handler is captured by value because the connection lives on after buildMenus returns.
    // The inner lambda may capture by reference, since forward calls it at once.
    auto bind = [this](QAction* action, const char* name, auto handler) {
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, handler] { forward([&] { handler(game_); }); });
    };
    QMenu* sinnki = menuBar()->addMenu("ニューゲーム");
    sinnki->setObjectName("sinnki");
    bind(sinnki->addAction("レベル１"), "l1", [](Game& g) { g.chooseNewGame(GameMode::Level1); });
    bind(sinnki->addAction("レベル２"), "l2", [](Game& g) { g.chooseNewGame(GameMode::Level2); });
    bind(sinnki->addAction("おまけ"), "omake", [](Game& g) { g.chooseNewGame(GameMode::Bonus); });

    QMenu* insatu = menuBar()->addMenu("印刷");
    insatu->setObjectName("insatu");
    const std::array<std::pair<const char*, QString>, 4> screens{
        {{"gamen1", "画面１"}, {"gamen2", "画面２"}, {"gamen3", "画面３"}, {"gamen4", "画面４"}}};
    // These four get a name but no handler here, unlike the bound entries; menuAction can fetch
    // each one by that name.
    for (const auto& [name, text] : screens) insatu->addAction(text)->setObjectName(name);

    bind(menuBar()->addAction("設定"), "settei", [](Game& g) { g.openSettings(); });
    bind(menuBar()->addAction("終了"), "gameend", [](Game& g) { g.quitMenu(); });
}

// The placement is relative to the parent, yet it is always registered with surface_, so labels
// inside frame1_ are placed by the same surface as those outside it.
QLabel* MainWindow::addLabel(QWidget* parent, const QString& text, const TwipsPlacement& placement,
                             Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    surface_->place(label, placement);
    return label;
}

void MainWindow::buildControls() {
    label1_ = addLabel(surface_, {}, at(960, 5280, 5655, 375, FontFace::Rounded, 12, true), Qt::AlignCenter);
    label1_->setFrameShape(QFrame::Box);
    label1_->setAutoFillBackground(true);
    // The role shows only because the label fills its own background; a QLabel is otherwise
    // transparent.
    label1_->setBackgroundRole(QPalette::Base);

    image1_ = new PictureBox(true, surface_);
    surface_->place(image1_, placedAt(240, 5040, 690, 690));
    // Both dice get face 6 here, matching the starting values in MainView, because refresh leaves
    // the pictures alone until the die ticks.
    image1_->setPicture(storedDieFace(6));
    connect(image1_, &PictureBox::clicked, this, [this] { forward([&] { game_.clickDie(); }); });
    image2_ = new PictureBox(true, surface_);
    surface_->place(image2_, placedAt(5160, 120, 1530, 1530));
    image2_->setPicture(storedDieFace(6));

    const std::array<double, kKeptScreens> captionTops{0, 1920, 3960};
    const std::array<QString, kKeptScreens> captions{"画面２", "画面３", "画面４"};
    for (int k = 0; k < kKeptScreens; ++k) {
        // Opaque like the window behind it, so a caption covers the line of the thumbnail it names.
        addLabel(surface_, captions[k], at(6840, captionTops[k], 615, 195))->setAutoFillBackground(true);
    }

    areaLabels_ = {addLabel(surface_, "赤色保有面積", at(240, 5880, 1455, 255, FontFace::Gothic, 11.25)),
                   addLabel(surface_, "0", at(1680, 5880, 615, 255, FontFace::Gothic, 11.25),
                            Qt::AlignRight | Qt::AlignVCenter),
                   addLabel(surface_, "黄色保有面積", at(2640, 5880, 1455, 255, FontFace::Gothic, 11.25)),
                   addLabel(surface_, "0", at(4080, 5880, 615, 255, FontFace::Gothic, 11.25),
                            Qt::AlignRight | Qt::AlignVCenter)};
    // Entries 1 and 3 are the numbers, 0 and 2 their captions; reordering the list above would
    // make refresh write an area over a caption.
    label6_ = areaLabels_[1];
    label7_ = areaLabels_[3];

    command1_ = new QPushButton("強制終了", surface_);
    surface_->place(command1_, at(5280, 5880, 1455, 375));
    connect(command1_, &QPushButton::clicked, this, [this] { forward([&] { game_.clickQuitButton(); }); });

    frame1_ = new QGroupBox("使ったサイコロ", surface_);
    surface_->place(frame1_, at(5160, 1800, 1575, 3255, FontFace::Rounded, 9));
    // Row n pairs the face n + 1 with the count of squares of that side. The last row, n = 5,
    // starts at 360 + 480 * 5 = 2760 and ends at 3135, inside the frame's height of 3255.
    for (int n = 0; n < kDieFaces; ++n) {
        auto* face = new PictureBox(false, frame1_);
        surface_->place(face, placedAt(120, 360 + 480 * n, 375, 375));
        face->setPicture(storedDieFace(n + 1));
        label3_[n] = addLabel(frame1_, "0", at(600, 360 + 480 * n, 615, 375, FontFace::Rounded, 18),
                              Qt::AlignRight | Qt::AlignVCenter);
    }
}

void MainWindow::refresh(bool dieTicked) {
    const MainView& v = game_.view;
    label1_->setText(QString::fromStdString(v.label1));
    label6_->setText(QString::fromStdString(v.label6));
    label7_->setText(QString::fromStdString(v.label7));
    for (QLabel* label : areaLabels_) label->setVisible(v.areaLabelsVisible);
    for (int n = 0; n < kDieFaces; ++n) label3_[n]->setText(QString::fromStdString(v.label3[n]));
    frame1_->setVisible(v.frame1Visible);
    command1_->setEnabled(v.command1Enabled);
    // The face file is read on every tick, so a picture put in its place shows at the next roll.
    if (dieTicked) image1_->setPicture(loadDieFace(v.image1Face));
    // The large die reuses the picture just loaded for the small one, so that load must come first
    // and both faces must be the same number on this tick. A change that arrives without a tick is
    // not lost: shownImage2Face_ keeps the old number, and the next tick picks it up.
    if (dieTicked && v.image2Face != shownImage2Face_) {
        image2_->setPicture(image1_->picture());
        shownImage2Face_ = v.image2Face;
    }
    // An empty optional takes the preview square off the surface again.
    surface_->setOverlay(v.shape1.visible ? std::optional(v.shape1.place) : std::nullopt, kPreviewColour);
    surface_->drawingChanged();
}

// Runs on every rescale of the surface as well as before the first resize, so the font is worked
// out from the scale each time and not from the previous font.
void MainWindow::scaleMenus(double pixelsPerTwip) {
    const QFont font = windowFont(FontFace::Gothic, 9, pixelsPerTwip);
    menuBar()->setFont(font);
    // The drop-down menus are windows of their own and take no font from the bar.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(font);
}

// Searches all descendants, so actions inside the drop-down menus are found too. The result is
// null for an unknown name, and also for "sinnki" and "insatu", which name a QMenu and not a
// QAction.
QAction* MainWindow::menuAction(const QString& objectName) const { return findChild<QAction*>(objectName); }

void MainWindow::toggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
}

// The close box asks like 終了 does, and ends the whole program on OK.
void MainWindow::closeEvent(QCloseEvent* event) {
    // A game that has already ended closes without a second question. Otherwise closeBox may end
    // it, which is why hasEnded is asked again; if it has not ended, the ignored event keeps the
    // window open.
    if (!game_.hasEnded()) game_.closeBox();
    if (game_.hasEnded()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace porukano

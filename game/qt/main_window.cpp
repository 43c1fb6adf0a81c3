// The main window's widgets at their twips places, its menus, and the forwarding of events to the game.
#include "game/qt/main_window.h"

#include "assets/qt/face_pictures.h"
#include "base/event_text.h"
#include "base/qt/accessible_roles.h"
#include "base/qt/control_style.h"
#include "base/qt/phrase_text.h"
#include "base/qt/ruby_text.h"
#include "base/qt/twips_surface.h"
#include "base/qt/window_placement.h"
#include "base/qt/label_button.h"
#include "base/qt/picture_box.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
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
// The record's lines in a light tint of their side's colour, so that the black text stays clear.
const QColor kRedLine(255, 214, 214);
const QColor kYellowLine(255, 250, 190);

// What a screen reader says of a die picture: its name and the number it shows, or both dice of a
// game of rectangles as たて and よこ.
QString spokenFace(std::string_view control, int face, int second = 0) {
    const std::string name = std::string(mainDesign().control(control).spokenWording().withReadings()) + ' ';
    if (second == 0) return shownText(Sentence(name + std::to_string(face)));
    return shownText(Sentence(name + "たて " + std::to_string(face) + "、よこ " + std::to_string(second)));
}

}  // namespace

MainWindow::MainWindow(const Form1& form1, std::function<void(const Event&)> send, QWidget* parent)
    : QMainWindow(parent),
      form1_(form1),
      send_(std::move(send)),
      surface_(new TwipsSurface(mainDesignWithAids(), kFaceColour, this)) {
    setWindowTitle(QString::fromUtf8(mainDesign().caption.text));
    QPalette face = surface_->palette();
    face.setColor(QPalette::Window, kFaceColour);
    surface_->setPalette(face);
    setCentralWidget(surface_);
    surface_->setDrawing(&form1_.canvas());
    buildMenus();
    buildControls();
    buildAidsControls();
    // Without the aids the window is as designed; their controls wait beyond its right edge.
    surface_->setDesign(mainDesign());

    connect(surface_, &TwipsSurface::pressed, this, [this](Qt::MouseButton button, QPointF twips) {
        send_(MouseEvent{PointerWindow::Main, MouseAction::Press, gameButton(button), twips.x(), twips.y()});
    });
    connect(surface_, &TwipsSurface::moved, this, [this](QPointF twips) {
        send_(MouseEvent{PointerWindow::Main, MouseAction::Move, MouseButton::Left, twips.x(), twips.y()});
    });
    // The board has the keyboard's focus: no button that ends or resets anything takes it by itself.
    connect(surface_, &TwipsSurface::keyPressed, this,
            [this](Key key) { send_(KeyPress{key, QTime::currentTime().msecsSinceStartOfDay()}); });
    surface_->setFocusPolicy(Qt::StrongFocus);
    surface_->setFocusFrame(kBoardFocusFrame);
    setAccessible(surface_, QAccessible::Canvas, QString::fromUtf8(mainDesign().control("Board").spoken));
    surface_->setFocus();
    // The menus grow with the window, for a projector or a large screen.
    connect(surface_, &TwipsSurface::rescaled, this, [this](double pixelsPerTwip) {
        scaleMenus(pixelsPerTwip);
        if (label1_) showStatus();
    });
    installEventFilter(this);
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &MainWindow::toggleFullScreen);

    surface_->setMinimumSize(surface_->sizeAtScale(smallestScale(this, kDesignPixelsPerTwip)));
    resizeToScale(kDesignPixelsPerTwip);
    refresh();
}

void MainWindow::resizeToScale(double pixelsPerTwip) {
    // The menu bar takes its font for the new scale first, so that its height is known.
    scaleMenus(pixelsPerTwip);
    resize(surface_->sizeAtScale(pixelsPerTwip) + QSize(0, menuBar()->sizeHint().height()));
}

// The menu bar's height at the wanted scale is room enough: at a smaller one its font is smaller too.
void MainWindow::openAtScale(double pixelsPerTwip) {
    scaleMenus(pixelsPerTwip);
    resizeToScale(scaleOnScreen(pixelsPerTwip));
    centreOnScreen(this);
}

double MainWindow::scaleOnScreen(double wanted) {
    const double fits = scaleThatFits(this, surface_->designTwips(), QSize(0, menuBar()->sizeHint().height()), wanted);
    surface_->setMinimumSize(surface_->sizeAtScale(smallestScale(this, fits)));
    return fits;
}

void MainWindow::buildMenus() {
    // Each action is named as scripts name its item.
    auto bind = [this](QAction* action, MenuItem item) {
        action->setObjectName(QString::fromUtf8(nameOf(item)));
        connect(action, &QAction::triggered, this, [this, item] { send_(MenuChoice{item}); });
    };
    // A menu of the bar with items opens them; one without is itself chosen. 記録 shows with the aids.
    const std::span<const MenuEntry> entries = mainDesign().menus;
    const auto text = [](const MenuEntry& entry) { return QString::fromUtf8(entry.text.text); };
    for (const MenuEntry& bar : entries) {
        if (!bar.parent.empty()) continue;
        const auto itemOf = [&](const MenuEntry& entry) { return entry.parent == bar.name; };
        if (std::none_of(entries.begin(), entries.end(), itemOf)) {
            bind(menuBar()->addAction(text(bar)), *bar.item);
            continue;
        }
        QMenu* menu = menuBar()->addMenu(text(bar));
        menu->setObjectName(QString::fromUtf8(bar.name));
        for (const MenuEntry& item : entries) {
            if (itemOf(item)) bind(menu->addAction(text(item)), *item.item);
        }
    }
    menuAction("kiroku")->setVisible(false);
}

QLabel* MainWindow::addLabel(QWidget* parent, std::string_view name, Qt::Alignment alignment) {
    return placeLabel(new QLabel(parent), name, alignment);
}

QLabel* MainWindow::placeLabel(QLabel* label, std::string_view name, Qt::Alignment alignment) {
    label->setAlignment(alignment);
    label->setText(QString::fromUtf8(surface_->place(label, name).text));
    return label;
}

void MainWindow::buildControls() {
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
    // Every prompt and result of the game stands here: a screen reader says each as it comes.
    label1_ = placeLabel(new NoticeLabel(surface_), "Label1", Qt::AlignCenter);
    label1_->setFrameShape(QFrame::Box);
    label1_->setAutoFillBackground(true);
    label1_->setBackgroundRole(QPalette::Base);

    image1_ = new PictureBox(true, surface_);
    image1_->setToolTip(QString::fromUtf8(surface_->place(image1_, "Image1").toolTip));
    image1_->setPicture(storedDieFace(6));
    // The die reseeds from the time of day of the click.
    connect(image1_, &PictureBox::clicked, this,
            [this] { send_(DieClick{QTime::currentTime().msecsSinceStartOfDay()}); });
    setAccessible(image1_, QAccessible::Button, spokenFace("Image1", 6));
    image2_ = new PictureBox(true, surface_);
    surface_->place(image2_, "Image2");
    // The last number rolled, said at each stop of the die.
    setAccessible(image2_, QAccessible::Notification, spokenFace("Image2", 6));
    image2_->setPicture(storedDieFace(6));

    for (int k = 0; k < kKeptScreens; ++k) {
        auto* caption = new LabelButton(surface_);
        const Control& control = surface_->place(caption, arrayControlName("Label2", k));
        // The role before any text, so that screen readers know it from the start.
        setAccessible(caption, QAccessible::Button, QString::fromUtf8(control.text));
        caption->setText(QString::fromUtf8(control.text));
        caption->setToolTip(QString::fromUtf8(control.toolTip));
        // Opaque like the window behind it, so a caption covers the line of the thumbnail it names.
        caption->setAutoFillBackground(true);
        caption->setFocusPolicy(Qt::TabFocus);
        connect(caption, &LabelButton::pressed, this,
                [this, k](Qt::MouseButton button, QPointF position) { captionPressed(k, button, position); });
        label2_[static_cast<std::size_t>(k)] = caption;
    }

    areaLabels_ = {addLabel(surface_, "Label4"), addLabel(surface_, "Label6", kRight), addLabel(surface_, "Label5"),
                   addLabel(surface_, "Label7", kRight)};
    label6_ = areaLabels_[1];
    label7_ = areaLabels_[3];

    command1_ = new QPushButton(surface_);
    const Control& quit = surface_->place(command1_, "Command1");
    command1_->setText(QString::fromUtf8(quit.text));
    command1_->setToolTip(QString::fromUtf8(quit.toolTip));
    // Reached by Tab only: a click or a start never leaves the focus on it, where a Space would end the game.
    command1_->setFocusPolicy(Qt::TabFocus);
    useControlStyle(command1_);
    connect(command1_, &QPushButton::clicked, this, [this] { send_(QuitButtonClick{}); });

    turn_ = new QPushButton(surface_);
    turnPlace_ = movedWithRow(mainTurnButton(), "Image2", mainDesign(), surface_->shownDesign());
    const Control& turn = surface_->place(turn_, turnPlace_);
    turn_->setText(QString::fromUtf8(turn.text));
    turn_->setToolTip(QString::fromUtf8(turn.toolTip));
    // Like 強制終了, reached by Tab only: the board keeps the focus for the keys that move the rectangle.
    turn_->setFocusPolicy(Qt::TabFocus);
    useControlStyle(turn_);
    connect(turn_, &QPushButton::clicked, this, [this] { send_(TurnButtonClick{}); });
    turn_->hide();

    frame1_ = new QGroupBox(surface_);
    frame1_->setTitle(QString::fromUtf8(surface_->place(frame1_, "Frame1").text));
    for (int n = 0; n < kDieFaces; ++n) {
        auto* face = new PictureBox(false, frame1_);
        setAccessible(face, QAccessible::Graphic, QString::fromUtf8(surface_->place(face, arrayControlName("Picture1", n)).spoken));
        face->setPicture(storedDieFace(n + 1));
        label3_[n] = addLabel(frame1_, arrayControlName("Label3", n), kRight);
    }

    label9_ = new LabelButton(surface_);
    surface_->place(label9_, classCodeLabel(surface_->shownDesign()));
    label9_->setAlignment(Qt::AlignCenter);
    label9_->setToolTip(QString::fromUtf8(classCodeLabel().toolTip));
    label9_->setFocusPolicy(Qt::TabFocus);
    setAccessible(label9_, QAccessible::Button, QString::fromUtf8(classCodeLabel().text));
    connect(label9_, &LabelButton::clicked, this, &MainWindow::classCodeOpened);
    label9_->hide();
}

void MainWindow::buildAidsControls() {
    frame2_ = new QGroupBox(surface_);
    frame2_->setTitle(QString::fromUtf8(surface_->place(frame2_, "Frame2").text));
    list1_ = new QListWidget(frame2_);
    list1_->setToolTip(QString::fromUtf8(surface_->place(list1_, "List1").toolTip));
    list1_->setSelectionMode(QAbstractItemView::NoSelection);
    list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list1_->setFocusPolicy(Qt::NoFocus);
    label8_ = placeLabel(new NoticeLabel(surface_), "Label8", Qt::AlignLeft | Qt::AlignTop);
    label8_->setWordWrap(true);
    recordNotice_ = new NoticeLabel(frame2_);
    recordNotice_->hide();
    frame2_->hide();
    label8_->hide();
}

// Only what changed since the last copy is set: a pointer move or a die tick leaves the texts as they
// were, and a label set again would be measured and painted again.
void MainWindow::refresh(bool dieTicked) {
    const MainView& v = form1_.view();
    const auto changed = [this, &v](auto MainView::*field) { return !shown_ || v.*field != shown_.value().*field; };
    if (changed(&MainView::label1) || changed(&MainView::printNote)) showStatus();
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
    if (changed(&MainView::classCodeLabel)) {
        label9_->setText(shownText(v.classCodeLabel));
        label9_->setVisible(!v.classCodeLabel.text().empty());
    }
    if (changed(&MainView::boardFocusRequests)) surface_->setFocus(Qt::OtherFocusReason);
    if (!shown_ || *shown_ != v) shown_ = v;
    // The face file is looked at on every tick, so a picture put in its place shows at the next roll;
    // it is read again only when it has changed.
    if (dieTicked) image1_->setPicture(loadDieFace(v.image1Face));
    if (dieTicked && v.image2Face != shownImage2Face_) {
        image2_->setPicture(image1_->picture());
        shownImage2Face_ = v.image2Face;
    }
    showRectangleControls(v, dieTicked);
    showDie(v);
    setSpokenDescription(surface_, shownText(boardCursorText(form1_.state(), v)));
    std::vector<SurfaceShape> shapes;
    if (v.shape1.visible) shapes.push_back({v.shape1.place, qColor(kPreviewBorder), std::nullopt});
    if (v.keyCursor) {
        shapes.push_back({kMainBoard.cell(v.keyCursor->column, v.keyCursor->row), qColor(kKeyCursor), std::nullopt,
                          kKeyCursorPenTwips});
    }
    surface_->setShapes(std::move(shapes));
    showAids(v.aids);
    surface_->drawingChanged();
}

// While the die rolls its name stays: twenty names a second would drown every other word.
void MainWindow::showDie(const MainView& v) {
    const GameState& s = form1_.state();
    const bool rolling = s.interval(TimerId::Timer1) != 0 || s.finalTickPending;
    if (!rolling) setSpokenName(image1_, spokenFace("Image1", v.image1Face, v.image1SecondFace));
    if (dieRolling_ && !rolling) announce(image2_, spokenFace("Image2", v.image2Face, v.image2SecondFace));
    dieRolling_ = rolling;
}

// Wider with the aids, or taller with ふりがな, the window keeps its scale where it still fits on the screen.
void MainWindow::showDesign(const WindowDesign& design) {
    const double scale = surface_->pixelsPerTwip();
    surface_->setDesign(design);
    // The class code's label stands beside the table: it follows the row of 強制終了.
    surface_->place(label9_, classCodeLabel(surface_->shownDesign()));
    // 90°回転 stands in the large picture: it moves down with it when ふりがな makes room.
    turnPlace_ = movedWithRow(mainTurnButton(), "Image2", design, surface_->shownDesign());
    surface_->place(turn_, turnPlace_);
    const double fits = scaleOnScreen(scale);
    // The window's layout takes the surface's new minimum now, or it would hold the window at the old.
    layout()->activate();
    if (!isFullScreen() && !isMaximized()) resizeToScale(fits);
}

void MainWindow::readingsSwitched() {
    scaleMenus(surface_->pixelsPerTwip());
    showDesign(aidsShown_ ? mainDesignWithAids() : mainDesign());
}

// The second die's picture is loaded anew on every tick, as the first's is.
void MainWindow::showRectangleControls(const MainView& v, bool dieTicked) {
    const bool rectangles = form1_.state().rectangles;
    turn_->setVisible(rectangles);
    turn_->setEnabled(rectangles && v.shape1.visible);
    const std::pair faces{v.image1SecondFace, v.image2SecondFace};
    if (!dieTicked && faces == shownSecondFaces_) return;
    const auto picture = [](int face) { return face == 0 ? std::nullopt : std::optional(loadDieFace(face)); };
    image1_->setSecondPicture(picture(faces.first));
    if (faces.second != shownSecondFaces_.second || !dieTicked) image2_->setSecondPicture(picture(faces.second));
    shownSecondFaces_ = faces;
}

void MainWindow::showAids(const MainAids& aids) {
    if (aids.shown != aidsShown_) {
        aidsShown_ = aids.shown;
        frame2_->setVisible(aids.shown);
        label8_->setVisible(aids.shown);
        menuAction("kiroku")->setVisible(aids.shown);
        showDesign(aids.shown ? mainDesignWithAids() : mainDesign());
    }
    std::vector<SurfaceText> equations;
    if (aids.shown) {
        for (const BoardText& e : aids.equations) equations.push_back({e.place, e.points, QString::fromStdString(e.text)});
    }
    surface_->setTexts(std::move(equations));
    showRecord(aids.list1);
    // Why the game ended wraps between its phrases; a screen reader is told the sentence itself, once.
    const QString ended = shownText(aids.label8);
    if (spokenForm(ended) != label8_->accessibleName()) announce(label8_, ended);
    label8_->setText(wrappingAtPhrases(aids.label8.text()));
}

// The list is made again only when the record changed, and shows its newest line.
void MainWindow::showRecord(const std::vector<RecordLine>& lines) {
    if (lines == shownRecord_) return;
    if (lines.size() > shownRecord_.size()) announce(recordNotice_, QString::fromStdString(lines.back().text));
    list1_->clear();
    // In a game of rectangles a line, "たて 3 × よこ 5", runs onto a second line between its phrases
    // rather than losing its total.
    const bool wraps = form1_.state().rectangles;
    list1_->setWordWrap(wraps);
    for (const RecordLine& line : lines) {
        const QString text = QString::fromStdString(line.text);
        auto* item = new QListWidgetItem(wraps ? wrappingAtPhrases(line.text) : text, list1_);
        item->setData(Qt::AccessibleTextRole, text);
        item->setBackground(line.code == kRed ? kRedLine : kYellowLine);
    }
    list1_->scrollToBottom();
    shownRecord_ = lines;
}

// A text too long for the status line's one line runs onto two, between its phrases, drawn only as
// much smaller as that needs; the tool tip shows it whole, or the whole sentence the game gives for it
// (a PDF's path).
void MainWindow::showStatus() {
    const QString text = shownText(form1_.view().label1);
    const QString shown = wrappingAtPhrases(form1_.view().label1.text());
    const QString toolTip = QString::fromStdString(form1_.view().label1ToolTip());
    const QFont full = windowFont(mainDesign().control("Label1").font, surface_->pixelsPerTwip());
    const QRect room = label1_->contentsRect().adjusted(2, 0, -2, 0);
    const bool oneLine = QFontMetrics(full).horizontalAdvance(shown) <= room.width();
    const auto fits = [&](const QFont& font) {
        const QRect needed = QFontMetrics(font).boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, shown);
        return needed.height() <= room.height() && needed.width() <= room.width();
    };
    QFont font = full;
    while (!oneLine && font.pixelSize() > 6 && !fits(font)) font.setPixelSize(font.pixelSize() - 1);
    // Said whenever it changes, not when it is only drawn at a new size; named before its text is set,
    // so that the text tells the reader nothing a second time.
    if (label1_->accessibleName() != spokenForm(text)) announce(label1_, text);
    label1_->setWordWrap(!oneLine);
    label1_->setFont(font);
    // On one line the text is drawn as it is: the joiners matter only where it wraps.
    label1_->setText(oneLine ? text : shown);
    label1_->setToolTip(!toolTip.isEmpty() ? toolTip : oneLine ? QString() : text);
}

// A new size whose font and gaps come out as before leaves the menus alone: a new style sheet makes
// the bar lay itself out and paint anew.
void MainWindow::scaleMenus(double pixelsPerTwip) {
    const QFont font = windowFont(FontFace::Gothic, 9, pixelsPerTwip);
    // The gaps between the menus grow with the window too: 6 by 3 pixels at design size.
    const auto gap = [pixelsPerTwip](double twips) { return std::max(1L, std::lround(twips * pixelsPerTwip)); };
    // With ふりがな the readings stand in the room above the texts.
    const long above = gap(45) + (readingsShown() ? readingsHeight(font) : 0);
    const QString style = QString("QMenuBar::item { padding: %3px %2px %1px %2px; background: transparent; }"
                                  "QMenuBar::item:selected { background: palette(highlight);"
                                  " color: palette(highlighted-text); }")
                              .arg(gap(45))
                              .arg(gap(90))
                              .arg(above);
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

// Any button opens the popup.
void MainWindow::captionPressed(int k, Qt::MouseButton button, QPointF position) {
    const QPointF inCaption = position / surface_->pixelsPerTwip();
    send_(CaptionPress{k, inCaption.x(), inCaption.y(), gameButton(button)});
}

QPointF MainWindow::clientOriginOnScreen() const { return surface_->mapToGlobal(surface_->toPixels(QPointF(0, 0))); }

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

// porukano-screenshot: plays the real windows into the README's pictures and writes them as PNG files.
#include "assets/qt/face_pictures.h"
#include "base/board_drawing.h"
#include "base/qt/twips_surface.h"
#include "game/qt/main_window.h"
#include "game/qt/projector_window.h"
#include "base/qt/picture_box.h"
#include "program/qt/qt_shell.h"
#include "program/qt/result_card_window.h"
#include "base/qt/window_fonts.h"
#include "base/qt/label_button.h"
#include "support/set_up.h"
#include "screens/qt/conversion_window.h"
#include "screens/qt/popup_window.h"
#include "settings/qt/settings_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace porukano;

constexpr CheckBox kGrid = CheckBox::Dankai2;
constexpr CheckBox kUsedDice = CheckBox::Dankai3;
constexpr CheckBox kAreaLabels = CheckBox::Dankai5;

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "porukano-screenshot: " << what << '\n';
    std::exit(1);
}

void expect(bool holds, const std::string& what) {
    if (!holds) fail(what);
}

// Lets the window system answer: showing, resizing and exposing arrive as events of their own.
void settle() {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

void sendMouse(QWidget* target, QEvent::Type type, QPointF pixels, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pixels, target->mapToGlobal(pixels), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target, QPointF pixels) {
    sendMouse(target, QEvent::MouseButtonPress, pixels, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, pixels, Qt::LeftButton);
}

// The middle of a cell of the playing area (column and row 1..16), in pixels of the board surface.
QPointF cellCentre(const TwipsSurface* surface, int column, int row) {
    const double half = kCellTwips / 2;
    return surface->toPixels(
        QPointF(kBoardOrigin + kCellTwips * (column - 1) + half, kBoardOrigin + kCellTwips * (row - 1) + half));
}

void save(QWidget* window, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    expect(window->grab().save(path, "PNG"), "cannot write " + path.toStdString());
    std::cout << path.toStdString() << ' ' << window->width() << 'x' << window->height() << '\n';
}

// Ticks the given check boxes of the settings window, clears the others, and confirms with OK,
// as a teacher does through the 設定 menu.
void chooseSettings(QtShell& shell, std::vector<CheckBox> ticked, const QDir* pictureFolder = nullptr,
                    const QString& pictureName = "settings.png") {
    SettingsWindow& settings = shell.settingsWindow();
    // The window waits in its own event loop, so the choice is made from inside that loop.
    QTimer::singleShot(pictureFolder ? 300 : 0, &settings, [&settings, ticked, pictureFolder, pictureName] {
        if (pictureFolder) save(&settings, *pictureFolder, pictureName);
        for (const CheckBox box : {CheckBox::Dankai2, CheckBox::Dankai3, CheckBox::Dankai4, CheckBox::Dankai5,
                                   CheckBox::Aids, CheckBox::Marks, CheckBox::Furigana, CheckBox::Rectangles}) {
            settings.checkBox(box)->setChecked(std::find(ticked.begin(), ticked.end(), box) != ticked.end());
        }
        settings.okButton()->click();
    });
    shell.mainWindow().menuAction("settei")->trigger();
    expect(!shell.program().form4().visible(), "the settings window did not close on OK");
}

// One roll that lands on `face` with the limit at 6: a click starts the die, one tick turns it,
// a second click stops it, and the final tick comes through the event loop. In a game of rectangles
// the second die lands on `second`.
void rollDie(QtShell& shell, int face, int second = 0) {
    const GameState& game = shell.program().form1().state();
    for (int tick = 0; tick < 2; ++tick) {  // the tick while rolling, and the final tick, whose numbers count
        shell.program().random().queueFixed((face - 0.5) / kDieFaces);
        if (second != 0) shell.program().random().queueFixed((second - 0.5) / kDieFaces);
    }
    PictureBox* die = shell.mainWindow().die();
    const QPointF middle(die->width() / 2.0, die->height() / 2.0);
    click(die, middle);
    shell.send(TimerTick{TimerId::Timer1});
    click(die, middle);
    QCoreApplication::processEvents();
    expect(game.side == face && game.rollvalue == 0, "the die did not come to rest on " + std::to_string(face));
}

// Moves the pointer onto a cell of the board, so that the preview square's corner sits there.
void pointAt(QtShell& shell, int column, int row) {
    TwipsSurface* surface = shell.mainWindow().surface();
    sendMouse(surface, QEvent::MouseMove, cellCentre(surface, column, row), Qt::NoButton);
}

// Rolls `face` and places the square with its top-left corner on the given cell.
void rollAndPlace(QtShell& shell, int face, int column, int row) {
    rollDie(shell, face);
    pointAt(shell, column, row);
    click(shell.mainWindow().surface(), cellCentre(shell.mainWindow().surface(), column, row));
    expect(shell.program().form1().state().board[column][row] == kRed && !shell.program().form1().view().shape1.visible,
           "the square of " + std::to_string(face) + " was not placed");
}



// Level 2 just started with the grid, at design size and at twice that size.
void shootLevel2(QtShell& shell, const QDir& folder) {
    MainWindow& window = shell.mainWindow();
    chooseSettings(shell, {kGrid});
    window.menuAction("l2")->trigger();
    settle();
    save(&window, folder, "level2-grid.png");
    window.resizeToScale(2.0 / 15);
    settle();
    expect(window.surface()->size() == window.surface()->sizeAtScale(2.0 / 15), "the board did not take twice its size");
    save(&window, folder, "level2-grid-2x.png");
    window.resizeToScale(1.0 / 15);
    settle();
}

// A Level 1 game a few squares in, with the next square waiting beside red as its preview.
void shootLevel1(QtShell& shell, const QDir& folder) {
    MainWindow& window = shell.mainWindow();
    chooseSettings(shell, {kGrid, kUsedDice, kAreaLabels}, &folder);
    window.menuAction("l1")->trigger();
    rollDie(shell, 4);  // the opening square: columns 13..16, rows 1..4
    rollAndPlace(shell, 3, 10, 1);
    rollAndPlace(shell, 2, 13, 5);
    rollAndPlace(shell, 5, 8, 4);
    rollAndPlace(shell, 6, 2, 4);
    rollDie(shell, 3);
    pointAt(shell, 13, 7);  // below the 2 and right of the 5: a place the pupil may take
    expect(shell.program().form1().view().shape1.visible, "the preview square is not shown");
    window.refresh();
    settle();
    save(&window, folder, "level1-preview.png");
}

// Cells `code` in columns left..right, rows top..bottom of the board.
void fill(Board& board, int left, int right, int top, int bottom, int code) {
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) board[x][y] = code;
    }
}

// A Level 1 game of this board ended with 強制終了, so that 画面２ keeps it.
void keepBoard(QtShell& shell, const Board& board) {
    shell.mainWindow().menuAction("l1")->trigger();
    SetUp(shell.program()).board(board);
    click(shell.mainWindow().quitButton(), QPointF(10, 10));
}

// A finished game whose red territory is an L of 20 cells and a few yellow squares: 画面２ keeps it.
void keepAFinishedGame(QtShell& shell) {
    Board board{};
    fill(board, 9, 14, 2, 3, kRed);
    fill(board, 9, 10, 4, 7, kRed);
    fill(board, 2, 5, 10, 13, kYellow);
    keepBoard(shell, board);
}

// Runs `act` once the next modal window has opened and settled, from inside its own loop.
void inNextModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(300, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        expect(modal != nullptr, "no modal window opened");
        act(modal);
    });
}

// The popup open beside the caption of 画面２, with the main window behind it.
void shootPopup(QtShell& shell, const QDir& folder, const QString& name) {
    MainWindow& window = shell.mainWindow();
    inNextModal([&](QWidget* popup) {
        const QRect around = window.frameGeometry().united(popup->frameGeometry());
        const QString path = folder.filePath(name);
        expect(window.screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height()).save(path),
               "cannot write " + path.toStdString());
        std::cout << path.toStdString() << '\n';
        click(shell.popupWindow().entry(2), QPointF(5, 5));
    });
    LabelButton* caption = window.caption(0);
    sendMouse(caption, QEvent::MouseButtonPress, QPointF(caption->width() / 2.0, caption->height() / 2.0), Qt::LeftButton);
}

// The conversion window with the L's foot lifted and carried beside it.
void shootConversion(QtShell& shell, const QDir& folder, const QString& name = "conversion-carrying.png") {
    inNextModal([&](QWidget*) {
        inNextModal([&](QWidget*) {
            ConversionWindow& conversion = shell.conversionWindow();
            TwipsSurface* surface = conversion.surface();
            auto at = [surface](double x, double y) { return surface->toPixels(QPointF(x, y)); };
            // Cells (9, 4) to (10, 7): the L's foot, four rows of two.
            sendMouse(surface, QEvent::MouseButtonPress, at(2650, 1150), Qt::LeftButton);
            sendMouse(surface, QEvent::MouseMove, at(2950, 2050), Qt::NoButton);
            sendMouse(surface, QEvent::MouseButtonRelease, at(2950, 2050), Qt::LeftButton);
            sendMouse(surface, QEvent::MouseMove, at(4900, 1400), Qt::NoButton);
            settle();
            save(&conversion, folder, name);
            click(conversion.cancelButton(), QPointF(5, 5));
        });
        click(shell.popupWindow().entry(0), QPointF(5, 5));
    });
    LabelButton* caption = shell.mainWindow().caption(0);
    sendMouse(caption, QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
}

// The marks beside the colours: the kept game's thumbnail, and the same game shown on 画面１.
void shootMarks(QtShell& shell, const QDir& folder) {
    MainWindow& window = shell.mainWindow();
    chooseSettings(shell, {kGrid, CheckBox::Marks});
    keepAFinishedGame(shell);
    inNextModal([&](QWidget*) { click(shell.popupWindow().entry(1), QPointF(5, 5)); });
    LabelButton* caption = window.caption(0);
    sendMouse(caption, QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
    settle();
    save(&window, folder, "marks.png");
}

// A Level 1 game of rectangles with the aids: red's opening 3 x 5 in the corner, a 2 x 6 placed
// beneath it, and the next roll, 4 and 2, waiting turned beside them; the two dice where the one was.
void shootRectangles(QtShell& shell, const QDir& folder) {
    MainWindow& window = shell.mainWindow();
    // The values that the computer's turns of the scenes before left over go first, and the class code
    // of the scene before goes: these dice are the game's own.
    while (shell.program().random().queuedCount() > 0) shell.program().random().next();
    SettingsWindow& settings = shell.settingsWindow();
    QTimer::singleShot(0, &settings, [&settings] {
        settings.classCodeField()->setText("");
        emit settings.classCodeField()->textEdited("");
        settings.okButton()->click();
    });
    shell.mainWindow().menuAction("settei")->trigger();
    chooseSettings(shell, {kGrid, kUsedDice, CheckBox::Aids, CheckBox::Rectangles});
    window.menuAction("l1")->trigger();
    rollDie(shell, 3, 5);  // columns 12..16, rows 1..3
    rollDie(shell, 2, 6);
    pointAt(shell, 11, 4);
    click(window.surface(), cellCentre(window.surface(), 11, 4));
    expect(shell.program().form1().state().board[16][5] == kRed, "the rectangle of 2 x 6 was not placed");
    rollDie(shell, 4, 2);
    pointAt(shell, 14, 6);
    click(window.turnButton(), QPointF(5, 5));
    expect(shell.program().form1().view().shape1.place.width == 4 * kCellTwips, "90°回転 did not turn the rectangle");
    window.refresh();
    settle();
    save(&window, folder, "rectangles.png");
}

// --- 学習サポート

// The computer's whole turn in real time: its 30 ticks of the die land on `face`, and its strategy
// draws its lot on the same value; a value it leaves over comes before the next roll's own two.
void waitForComputersTurn(QtShell& shell, int face) {
    for (int i = 0; i < 31; ++i) shell.program().random().queueFixed((face - 0.5) / kDieFaces);
    QElapsedTimer waited;
    waited.start();
    while (shell.program().form1().state().turn != kPlayersTurn && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    expect(shell.program().form1().state().turn == kPlayersTurn, "the computer's turn did not end");
}

// Level 2 with the aids a few squares in: the equations in the squares and the record beside the
// board; then the end of the game by 強制終了 with its sentence.
void shootAidsOnTheMainWindow(QtShell& shell, const QDir& folder) {
    MainWindow& window = shell.mainWindow();
    chooseSettings(shell, {kGrid, kAreaLabels, CheckBox::Aids});
    window.menuAction("l2")->trigger();
    rollDie(shell, 4);  // red's corner: columns 13..16, rows 1..4
    waitForComputersTurn(shell, 3);
    rollAndPlace(shell, 3, 10, 1);
    waitForComputersTurn(shell, 5);
    rollAndPlace(shell, 2, 13, 5);
    waitForComputersTurn(shell, 2);
    rollAndPlace(shell, 5, 8, 4);
    waitForComputersTurn(shell, 6);
    rollAndPlace(shell, 1, 15, 5);
    waitForComputersTurn(shell, 4);
    window.refresh();
    settle();
    save(&window, folder, "aids-main.png");
    click(window.quitButton(), QPointF(10, 10));
    settle();
    save(&window, folder, "aids-end.png");
}

// The record sheet of that game as the PDF that a classroom without a printer gets, as a picture.
void shootRecordSheet(QtShell& shell, const QDir& folder, const QString& name = "aids-record-sheet") {
    QTemporaryDir home;
    const QByteArray realHome = qgetenv("HOME");
    const QByteArray realServer = qgetenv("CUPS_SERVER");
    qputenv("HOME", home.path().toLocal8Bit());
    // No print server answers there: the page goes into a PDF file in that home, never to a printer.
    qputenv("CUPS_SERVER", QDir(home.path()).filePath("no-server.sock").toLocal8Bit());
    inNextModal([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
    shell.mainWindow().menuAction("kiroku")->trigger();
    // The page is printed on a thread of its own; the status line's note tells that it is done with.
    QElapsedTimer waited;
    waited.start();
    while (shell.program().form1().view().printNote.message.empty() && waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    qputenv("HOME", realHome);
    qputenv("CUPS_SERVER", realServer);
    const QStringList pdfs = QDir(home.path()).entryList({"*.pdf"});
    expect(pdfs.size() == 1, "the record sheet did not go into a PDF file");
    const QString png = folder.filePath(name);
    const int rendered = QProcess::execute("pdftoppm", {"-r", "60", "-png", "-singlefile",
                                                        QDir(home.path()).filePath(pdfs.front()), png});
    expect(rendered == 0, "pdftoppm could not draw the record sheet");
    std::cout << png.toStdString() << ".png\n";
}

// A territory of 73 cells kept as 画面２: 8 x 7, a 2 x 8 block away to the right and one cell below.
void keepSeventyThreeCells(QtShell& shell) {
    Board board{};
    fill(board, 1, 7, 1, 8, kRed);
    fill(board, 11, 12, 3, 10, kRed);
    board[4][12] = kRed;
    keepBoard(shell, board);
}

// The conversion window with the aids: the 2 x 8 block carried, its cells shown, and the hint; then the
// block beside the 8 x 7, the single cell below them, and the check.
void shootAidsInTheConversionWindow(QtShell& shell, const QDir& folder) {
    inNextModal([&](QWidget*) {
        inNextModal([&](QWidget*) {
            ConversionWindow& conversion = shell.conversionWindow();
            TwipsSurface* surface = conversion.surface();
            auto at = [surface](double x, double y) { return surface->toPixels(QPointF(x, y)); };
            auto clickAt = [&](double x, double y) {
                sendMouse(surface, QEvent::MouseMove, at(x, y), Qt::NoButton);
                click(surface, at(x, y));
            };
            // Cells (11, 3) to (12, 10): the block, two columns of eight.
            sendMouse(surface, QEvent::MouseButtonPress, at(3250, 850), Qt::LeftButton);
            sendMouse(surface, QEvent::MouseMove, at(3550, 2950), Qt::NoButton);
            sendMouse(surface, QEvent::MouseButtonRelease, at(3550, 2950), Qt::LeftButton);
            sendMouse(surface, QEvent::MouseMove, at(4400, 3900), Qt::NoButton);
            click(conversion.hintButton(), QPointF(5, 5));
            settle();
            save(&conversion, folder, "aids-conversion-carrying.png");
            clickAt(2555, 1355);  // centred there, the block snaps to columns 8..9, rows 1..8
            clickAt(1150, 3550);  // the single cell (4, 12) lifted...
            clickAt(300, 2650);   // ...and put down at (1, 9)
            click(conversion.checkButton(), QPointF(5, 5));
            settle();
            save(&conversion, folder, "aids-conversion-check.png");
            click(conversion.cancelButton(), QPointF(5, 5));
        });
        click(shell.popupWindow().entry(0), QPointF(5, 5));
    });
    LabelButton* caption = shell.mainWindow().caption(0);
    sendMouse(caption, QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
}

// A lesson with the class code 1234: typed into the settings, shown on the main window in a game, and
// the class's view of it with the QR code of the school's page.
void shootClassCode(QtShell& shell, const QDir& folder, const QString& prefix = "class-code") {
    SettingsWindow& settings = shell.settingsWindow();
    QTimer::singleShot(300, &settings, [&settings, &folder, &prefix] {
        settings.classCodeField()->setText("1234");
        emit settings.classCodeField()->textEdited("1234");
        settle();
        save(&settings, folder, prefix + "-settings.png");
        settings.okButton()->click();
    });
    shell.mainWindow().menuAction("settei")->trigger();
    expect(shell.program().form4().values().classCode == 1234, "the class code was not kept");
    MainWindow& window = shell.mainWindow();
    window.menuAction("l2")->trigger();
    // The class's first roll of 1234 is red's 6, whatever the faces before it.
    shell.program().random().queueFixed(0.5);
    PictureBox* die = window.die();
    click(die, QPointF(die->width() / 2.0, die->height() / 2.0));
    shell.send(TimerTick{TimerId::Timer1});
    click(die, QPointF(die->width() / 2.0, die->height() / 2.0));
    QCoreApplication::processEvents();
    expect(shell.program().form1().state().side == 6, "the class's first roll of 1234 is not 6");
    settle();
    save(&window, folder, prefix + "-main.png");
    click(window.classCode(), QPointF(5, 5));
    settle();
    save(&shell.projectorWindow(), folder, prefix + "-projector.png");
    shell.projectorWindow().close();
    // Once the computer has placed its first square and red rolled again, 強制終了 ends the game: its
    // result card shows, as saved.
    QElapsedTimer waited;
    waited.start();
    while (shell.program().form1().state().turn != kPlayersTurn && waited.elapsed() < 10000) settle();
    // 強制終了 answers again once red has rolled: the class's second roll, a 1, waits unplaced.
    click(die, QPointF(die->width() / 2.0, die->height() / 2.0));
    shell.send(TimerTick{TimerId::Timer1});
    click(die, QPointF(die->width() / 2.0, die->height() / 2.0));
    QCoreApplication::processEvents();
    click(window.quitButton(), QPointF(5, 5));
    settle();
    expect(shell.program().resultCard() && shell.program().resultCard()->result.classCode == 1234,
           "the class game gave no card (turn " + std::to_string(shell.program().form1().state().turn) + ")");
    ResultCardWindow& card = shell.resultCardWindow();
    expect(card.isVisible(), "the result card did not show");
    card.numberBox()->setValue(12);
    const QString path = folder.filePath(prefix + "-card.png");
    expect(card.picture(720).save(path, "PNG"), "cannot write " + path.toStdString());
    std::cout << path.toStdString() << '\n';
}

// --- ふりがな

// The readings over the kanji: the settings window with the switch on, the main window with the aids
// at design size and at twice it, and below it; the end of a game, the popup and the conversion window.
void shootFurigana(QtShell& shell, const QDir& folder) {
    MainWindow& window = shell.mainWindow();
    const std::vector<CheckBox> ticked{kGrid, kAreaLabels, CheckBox::Aids, CheckBox::Furigana};
    chooseSettings(shell, ticked);
    chooseSettings(shell, ticked, &folder, "furigana-settings.png");
    window.menuAction("l1")->trigger();
    rollDie(shell, 4);
    settle();
    save(&window, folder, "furigana-main.png");
    // 強制終了's tool tip, with the reading of 選 in its margin.
    QPushButton* quit = window.quitButton();
    QToolTip::showText(quit->mapToGlobal(QPoint(5, 5)), quit->toolTip(), quit);
    settle();
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (tip->objectName() == "qtooltip_label" && tip->isVisible()) save(tip, folder, "furigana-tooltip.png");
    }
    QToolTip::hideText();
    for (const double scale : {2.0, 0.8}) {
        window.resizeToScale(scale / 15);
        settle();
        save(&window, folder, scale > 1 ? "furigana-main-2x.png" : "furigana-main-small.png");
    }
    window.resizeToScale(1.0 / 15);
    settle();
    click(window.quitButton(), QPointF(10, 10));
    settle();
    save(&window, folder, "furigana-end.png");
    shootRecordSheet(shell, folder, "furigana-record-sheet");
    keepAFinishedGame(shell);
    settle();
    shootPopup(shell, folder, "furigana-popup.png");
    shootConversion(shell, folder, "furigana-conversion.png");
    // Back to the settings the marks' pictures left, for the pictures that follow.
    chooseSettings(shell, {kGrid, CheckBox::Marks});
}

}  // namespace

int main(int argc, char** argv) {
    // No page of the screenshots reaches a printer: the record sheet goes into a PDF file.
    qputenv("CUPS_SERVER", "/nonexistent/porukano-screenshot.sock");
    QApplication app(argc, argv);
    setUpApplication();
    if (argc != 2) {
        std::cerr << "usage: porukano-screenshot OUTDIR\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    expect(folder.mkpath("."), std::string("cannot make ") + argv[1]);

    QtShell shell;
    shell.setSiteAddress("https://school.example/porukano/");
    shell.start();
    shell.showMainWindow();
    settle();
    shootLevel2(shell, folder);
    shootLevel1(shell, folder);
    chooseSettings(shell, {kGrid});
    keepAFinishedGame(shell);
    settle();
    shootPopup(shell, folder, "popup.png");
    shootConversion(shell, folder);
    // The windows at twice their size, as on a projector: the popup and the settings grow with them.
    shell.mainWindow().resizeToScale(2.0 / 15);
    settle();
    shootPopup(shell, folder, "popup-2x.png");
    chooseSettings(shell, {kGrid}, &folder, "settings-2x.png");
    settle();
    shell.mainWindow().resizeToScale(1.0 / 15);
    settle();
    shootAidsOnTheMainWindow(shell, folder);
    shootRecordSheet(shell, folder);
    keepSeventyThreeCells(shell);
    settle();
    shootAidsInTheConversionWindow(shell, folder);
    shootMarks(shell, folder);
    shootFurigana(shell, folder);
    shootClassCode(shell, folder);
    // The same with ふりがな: 授業コード, the projector's view and the card with their readings.
    chooseSettings(shell, {kGrid, CheckBox::Marks, CheckBox::Furigana});
    shootClassCode(shell, folder, "furigana-class-code");
    chooseSettings(shell, {kGrid, CheckBox::Marks});
    shootRectangles(shell, folder);
    return 0;
}

// The windows by keys and for screen readers, with real key events: no key ends or resets anything by
// accident, the board, the popup and the conversion window play by keys at 1x and 2x, and every control
// has a name that the screen reader hears change.
#include "base/qt/label_button.h"
#include "base/qt/picture_box.h"
#include "base/qt/twips_surface.h"
#include "game/qt/main_window.h"
#include "program/qt/qt_shell.h"
#include "screens/qt/conversion_window.h"
#include "screens/qt/popup_window.h"
#include "settings/qt/settings_window.h"
#include "support/set_up.h"

#include "tests/next_modal.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using namespace porukano;

namespace {

// The names of every visible node of the accessible tree under `root` that ought to have one.
void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed) {
    if (!node) return;
    static const std::vector<QAccessible::Role> named{QAccessible::StaticText, QAccessible::Button,
                                                      QAccessible::PushButton, QAccessible::Canvas,
                                                      QAccessible::Graphic,    QAccessible::Grouping};
    const bool visible = !node->state().invisible;
    const bool wanted = std::find(named.begin(), named.end(), node->role()) != named.end();
    if (visible && wanted && node->text(QAccessible::Name).trimmed().isEmpty()) {
        unnamed << QString("%1 (role %2)").arg(node->object() ? node->object()->metaObject()->className() : "?").arg(node->role());
    }
    for (int i = 0; i < node->childCount(); ++i) collectUnnamed(node->child(i), unnamed);
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        shell_ = std::make_unique<QtShell>();
        shell_->start();
        shell_->showMainWindow();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }
    void cleanup() { shell_.reset(); }

    // After every start the board has the focus: Space and Enter there roll and stop the die (or show
    // おまけ's cursor and paint), and never end the game or touch the kept screens; a click on 強制終了
    // leaves the focus where it was.
    void spaceAndEnterAfterEachStartOnlyPlay() {
        for (const char* mode : {"l1", "l2", "omake"}) {
            window().menuAction(mode)->trigger();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window().surface()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            if (std::string(mode) == "omake") {
                QVERIFY(game().view().keyCursor.has_value());
            } else {
                QTRY_VERIFY(game().state().rollvalue != 0);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QVERIFY(game().state().turn != kNoGame || std::string(mode) == "omake");
            QCOMPARE(shell_->program().module1().game.history, (std::array<KeptScreen, kKeptScreens>{}));
        }
        // おまけ's Enter painted the cursor's cell red.
        QCOMPARE(game().state().board[1][1], kRed);
        QTest::mouseClick(window().quitButton(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window().surface()));
    }

    // Enter or Space in the quit box means キャンセル, which has the focus; OK must be chosen on purpose.
    void noKeyQuitsByAccident() {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            QString focused;
            onNextModal([key, &focused](QWidget* modal) {
                // The box takes the focus once the window system has made it active.
                const bool ready = QTest::qWaitFor([] { return qobject_cast<QPushButton*>(QApplication::focusWidget()); });
                if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()); ready && button) {
                    focused = button->text();
                    QTest::keyClick(button, key);
                } else {
                    qobject_cast<QMessageBox*>(modal)->reject();  // no focus: the check below fails, nothing hangs
                }
            });
            window().menuAction("gameend")->trigger();
            QCOMPARE(focused, QString("キャンセル"));
            QVERIFY(!shell_->program().hasEnded());
        }
    }

    // A roll and a placement by keys, at design size and twice it: the square first shows next to
    // red (no mouse over the board), where the keys put it on the screen.
    void rollAndPlaceByKeys_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void rollAndPlaceByKeys() {
        QFETCH(double, factor);
        window().resizeToScale(factor / 15);
        window().menuAction("l1")->trigger();
        TwipsSurface* board = window().surface();
        rollByKeys(0.3);  // a 2 in the top-right corner: columns 15..16, rows 1..2
        rollByKeys(0.3);  // a 2 waits
        QVERIFY(game().view().shape1.visible);
        QTest::keyClick(board, Qt::Key_Right);
        // The first place of a 2 beside red in scan order: columns 13..14, rows 1..2.
        QCOMPARE(game().view().shape1.place.left, 100.0 + 300 * 12);
        QCOMPARE(game().view().shape1.place.top, 100.0);
        const QImage shown = board->grab().toImage();
        const QPoint border = board->toPixels(QPointF(100 + 300 * 12, 400)).toPoint();  // its left edge
        QCOMPARE(shown.pixelColor(border.x(), border.y()), QColor(255, 0, 255));
        QTest::keyClick(board, Qt::Key_Down);
        QTest::keyClick(board, Qt::Key_Up);
        QTest::keyClick(board, Qt::Key_Return);
        QCOMPARE(game().state().board[13][1], kRed);
        QCOMPARE(game().state().board[14][2], kRed);
        QVERIFY(!game().view().shape1.visible);
        QCOMPARE(shell_->program().module1().game.redarea, 8);
    }

    // おまけ's cursor shows over the board where the keys move it, and the keys paint as the buttons do.
    void bonusCursorByKeys() {
        window().resizeToScale(2.0 / 15);
        window().menuAction("omake")->trigger();
        TwipsSurface* board = window().surface();
        QTest::keyClick(board, Qt::Key_Space);
        QTest::keyClick(board, Qt::Key_Right);
        QTest::keyClick(board, Qt::Key_Y);
        QCOMPARE(game().state().board[2][1], kYellow);
        const QImage shown = board->grab().toImage();
        const QPoint edge = board->toPixels(QPointF(400 + 10, 250)).toPoint();  // the cursor's left edge on (2, 1)
        QCOMPARE(shown.pixelColor(edge.x(), edge.y()), QColor(kKeyCursor.r, kKeyCursor.g, kKeyCursor.b));
        QTest::keyClick(board, Qt::Key_Delete);
        QCOMPARE(game().state().board[2][1], kEmpty);
    }

    // The focus frame around the board shows from the start, goes at a mouse press on the board and
    // comes back with the next key.
    void focusFrameFollowsTheKeyboard() {
        window().menuAction("l1")->trigger();
        TwipsSurface* board = window().surface();
        QVERIFY(frameShown());
        QTest::mouseClick(board, Qt::LeftButton, {}, board->toPixels(QPointF(2500, 2500)).toPoint());
        QVERIFY(!frameShown());
        QTest::keyClick(board, Qt::Key_Left);
        QVERIFY(frameShown());
    }

    // Whatever Tab reached (強制終了, a caption) and however レベル１ was chosen (by the keys: Alt, Down,
    // Enter; by the mouse), the new game gives the board the keys: its frame shows, and Space rolls the
    // die instead of ending the game or opening a popup.
    void newGameTakesTheKeys_data() {
        QTest::addColumn<bool>("toQuitButton");  // else to 画面２'s caption
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("強制終了, menu by keys") << true << true;
        QTest::newRow("強制終了, menu by mouse") << true << false;
        QTest::newRow("caption, menu by keys") << false << true;
        QTest::newRow("caption, menu by mouse") << false << false;
    }
    void newGameTakesTheKeys() {
        QFETCH(bool, toQuitButton);
        QFETCH(bool, byKeys);
        window().menuAction("omake")->trigger();  // a game before, which Space must not end
        QWidget* reached = toQuitButton ? static_cast<QWidget*>(window().quitButton()) : window().caption(0);
        for (int n = 0; n < 20 && QApplication::focusWidget() != reached; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), reached);
        chooseLevel1(byKeys);
        QCOMPARE(game().state().playmode, kLevel1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window().surface()));
        QVERIFY(frameShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(game().view().label1.text(), std::string("サイコロをとめてください。"));
        QVERIFY(game().state().turn != kNoGame);
        QVERIFY(!shell_->program().form2().view().visible);
    }

    // Escape leaves the popup and the conversion window as their キャンセル does, and the settings window
    // as its OK does (the limits checked); Enter presses OK there too, keeping what was typed.
    void escapeLeavesEveryWindow() {
        keepRedCells({{1, 1}, {2, 1}});
        onNextModal([this](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Escape); });
        QTest::keyClick(window().caption(0), Qt::Key_Return);
        QVERIFY(!shell_->popupWindow().isVisible());
        QVERIFY(!shell_->program().form2().view().visible);

        bool carried = false;
        onNextModal([this, &carried](QWidget* popup) {
            onNextModal([this, &carried](QWidget* conversion) {
                TwipsSurface* area = shell_->conversionWindow().surface();
                // Both red cells of row 1 taken up, as in conversionByKeys.
                for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Right, Qt::Key_Space}) QTest::keyClick(area, key);
                carried = shell_->program().form3().state() == ConversionState::Carrying;
                QTest::keyClick(conversion, Qt::Key_Escape);
            });
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTest::keyClick(window().caption(0), Qt::Key_Return);
        QVERIFY(carried);
        QVERIFY(!shell_->conversionWindow().isVisible());
        QVERIFY(!shell_->popupWindow().isVisible());
        QVERIFY(!shell_->program().form3().view().visible);

        const auto typeIntoCombo1 = [this](const char* typed, Qt::Key leaveBy) {
            bool stayed = false;
            onNextModal([this, typed, leaveBy, &stayed](QWidget* settings) {
                QLineEdit* edit = shell_->settingsWindow().combo1()->lineEdit();
                edit->selectAll();
                QTest::keyClicks(edit, typed);
                QTest::keyClick(leaveBy == Qt::Key_Escape ? settings : static_cast<QWidget*>(edit), leaveBy);
                // A key that left the window open fails the test, rather than leaving it waiting.
                stayed = settings->isVisible();
                if (stayed) shell_->settingsWindow().okButton()->click();
            });
            window().menuAction("settei")->trigger();
            QVERIFY(!stayed);
        };
        typeIntoCombo1("7", Qt::Key_Escape);
        QCOMPARE(shell_->program().form4().values().combo1, std::string("6"));
        typeIntoCombo1("3", Qt::Key_Return);
        QCOMPARE(shell_->program().form4().values().combo1, std::string("3"));
        QCOMPARE(shell_->settingsWindow().combo1()->count(), 6);
    }

    // Tab shows where it is on the settings window's OK, which Enter presses however the focus came.
    void focusedOkLooksFocused() {
        QColor reached, left;
        onNextModal([this, &reached, &left](QWidget*) {
            QPushButton* ok = shell_->settingsWindow().okButton();
            for (int n = 0; n < 20 && QApplication::focusWidget() != ok; ++n) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const auto edge = [ok] { return ok->grab().toImage().pixelColor(1, ok->height() / 2); };
            reached = edge();
            QTest::keyClick(ok, Qt::Key_Tab);
            left = edge();
            ok->click();
        });
        window().menuAction("settei")->trigger();
        QCOMPARE(reached, window().palette().color(QPalette::Highlight));
        QVERIFY(left != reached);
    }

    // A caption opens the popup by Enter; the popup's arrow and Enter open the conversion window,
    // where the keys make the two cells of row 1 into a column.
    void conversionByKeys_data() { rollAndPlaceByKeys_data(); }
    void conversionByKeys() {
        QFETCH(double, factor);
        window().resizeToScale(factor / 15);
        keepRedCells({{1, 1}, {2, 1}});
        bool done = false;
        onNextModal([this, &done](QWidget* popup) {
            onNextModal([this, &done](QWidget* modal) {
                TwipsSurface* area = shell_->conversionWindow().surface();
                QCOMPARE(modal, static_cast<QWidget*>(&shell_->conversionWindow()));
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(area));
                // The cursor on (1, 1); the selection stretched over both cells, lifted, turned, carried
                // down a row by its top-left cell and put down as a column at (1, 2), (1, 3).
                for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Right, Qt::Key_Space, Qt::Key_R,
                                          Qt::Key_Down, Qt::Key_Return}) {
                    QTest::keyClick(area, key);
                }
                const ShapeGrid& grid = shell_->program().module1().conversion.shapegrid;
                done = grid[1][1] == kEmpty && grid[2][1] == kEmpty && grid[1][2] == kRed && grid[1][3] == kRed;
                QTest::mouseClick(shell_->conversionWindow().cancelButton(), Qt::LeftButton);
            });
            QTest::keyClick(popup, Qt::Key_Down);
            QVERIFY(shell_->popupWindow().entry(0)->reached());
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTest::keyClick(window().caption(0), Qt::Key_Return);
        QVERIFY(done);
    }

    // Every control has a name in the accessible tree; the status line, the die and the board's cursor
    // read there as they change, as a pupil would say them: the kanji by their readings, the numbers
    // in words.
    void screenReadersReadEveryChange() {
        QStringList unnamed;
        collectUnnamed(QAccessible::queryAccessibleInterface(&window()), unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        const auto read = [](QWidget* widget, QAccessible::Text text = QAccessible::Name) {
            return QAccessible::queryAccessibleInterface(widget)->text(text);
        };
        QCOMPARE(read(window().die()), QString("サイコロ ろく"));
        QCOMPARE(read(window().surface()), QString("ばん"));
        QCOMPARE(QAccessible::queryAccessibleInterface(window().die())->role(), QAccessible::Button);
        QCOMPARE(QAccessible::queryAccessibleInterface(window().caption(0))->role(), QAccessible::Button);

        window().menuAction("omake")->trigger();
        QCOMPARE(read(window().statusLine()), QString("このモードはすきなところにすきな広さがとれます"));
        QTest::keyClick(window().surface(), Qt::Key_Space);
        QCOMPARE(read(window().surface(), QAccessible::Description), QString("いち れつ いち ぎょう、あき"));
        QTest::keyClick(window().surface(), Qt::Key_Space);
        QCOMPARE(read(window().surface(), QAccessible::Description), QString("いち れつ いち ぎょう、あか"));

        window().menuAction("l1")->trigger();
        rollByKeys(0.5);  // a 4
        QCOMPARE(read(window().die()), QString("サイコロ よん"));
        QCOMPARE(read(window().statusLine()), QString("正方形をおいてサイコロをふってください"));
    }

private:
    const Form1& game() const { return shell_->program().form1(); }

    bool frameShown() const {
        TwipsSurface* board = shell_->mainWindow().surface();
        const QPoint at = board->toPixels(QPointF(55, 2500)).toPoint();
        return board->grab().toImage().pixelColor(at) == board->palette().color(QPalette::Highlight);
    }

    // レベル１ from the New-game menu, by the keys or by the mouse.
    void chooseLevel1(bool byKeys) {
        QMenuBar* bar = window().menuBar();
        QAction* sinnki = window().findChild<QMenu*>("sinnki")->menuAction();
        if (byKeys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar));
            QTest::keyClick(bar, Qt::Key_Down);
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(sinnki).center());
        }
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        if (byKeys) {
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(window().menuAction("l1")).center());
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    MainWindow& window() { return shell_->mainWindow(); }

    // Space starts the die, its ticks turn it, Space stops it on floor(6r + 1) after its final tick;
    // however many ticks a busy machine lets pass, each rolls r.
    void rollByKeys(double r) {
        for (int n = 0; n < 200; ++n) shell_->program().random().queueFixed(r);
        QTest::keyClick(window().surface(), Qt::Key_Space);
        QTRY_VERIFY(game().state().rollvalue != 0);
        QTest::keyClick(window().surface(), Qt::Key_Space);
        QTRY_COMPARE(game().state().rollvalue, 0);
    }

    void keepRedCells(const std::vector<std::pair<int, int>>& cells) {
        window().menuAction("l1")->trigger();
        Board board{};
        for (const auto& [x, y] : cells) board[x][y] = kRed;
        SetUp(shell_->program()).board(board);
        QTest::mouseClick(window().quitButton(), Qt::LeftButton);
    }

    std::unique_ptr<QtShell> shell_;
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"

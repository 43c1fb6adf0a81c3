// Every window on the screen it opens on, at the scale factor and screen size ctest gives it
// (QT_SCALE_FACTOR and the offscreen platform's screen): the splash, the main window, the settings
// window, the popup, the conversion window and the message boxes lie inside the screen's available
// area, and each of their buttons lies inside its window, is the widget found at its centre, and
// does what it says when clicked there; the drawing of the board and of the conversion area lies
// where the window's scale puts it.
#include "base/qt/label_button.h"
#include "base/qt/picture_box.h"
#include "base/qt/twips_surface.h"
#include "game/qt/main_window.h"
#include "game/qt/splash_window.h"
#include "program/qt/qt_shell.h"
#include "screens/qt/conversion_window.h"
#include "screens/qt/popup_window.h"
#include "settings/qt/settings_window.h"

#include "tests/next_modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <vector>

using namespace porukano;

namespace {

QString describe(const QRect& r) {
    return QString("%1,%2 %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

QRect available(const QWidget* window) { return window->screen()->availableGeometry(); }

// The window with its frame lies inside the available area of its screen.
void expectOnScreen(const QWidget* window, const char* what) {
    QVERIFY2(window->isVisible(), what);
    const QRect frame = window->frameGeometry();
    QVERIFY2(available(window).contains(frame),
             qPrintable(QString("%1 at %2, the screen's room %3").arg(what, describe(frame), describe(available(window)))));
}

// The widget lies inside its window and the screen, and a click at its centre reaches it.
void expectReachable(QWidget* widget, const QString& what) {
    QVERIFY2(widget->isVisible(), qPrintable(what + " is not shown"));
    const QWidget* window = widget->window();
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QVERIFY2(window->rect().contains(inWindow),
             qPrintable(QString("%1 at %2 in a window of %3").arg(what, describe(inWindow), describe(window->rect()))));
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    QVERIFY2(available(window).contains(centre), qPrintable(what + " lies off the screen"));
    QWidget* hit = QApplication::widgetAt(centre);
    QVERIFY2(hit == widget || widget->isAncestorOf(hit), qPrintable(what + " is covered"));
}

// A click with the mouse at the widget's centre, delivered to its window as the window system would.
void clickAtCentre(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

// The colour the surface shows at a point of its drawing, read from its picture at device resolution.
QColor colourAt(TwipsSurface* surface, QPointF twips) {
    const QImage picture = surface->grab().toImage();
    return picture.pixelColor((surface->toPixels(twips) * picture.devicePixelRatio()).toPoint());
}

// Checks the message box that is up, then clicks `answer` in it.
void answerBox(QWidget* modal, QMessageBox::StandardButton answer, const char* what) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY2(box, what);
    expectOnScreen(box, what);
    for (QAbstractButton* button : box->buttons()) expectReachable(button, QString(what) + ": " + button->text());
    clickAtCentre(box->button(answer));
}

}  // namespace

class FitTest : public QObject {
    Q_OBJECT

public:
    explicit FitTest(double windowShare) : windowShare_(windowShare) {}

private slots:
    void init() {
        shell_ = std::make_unique<QtShell>(windowShare_);
        shell_->start();
    }
    void cleanup() { shell_.reset(); }

    void splashFits() { expectOnScreen(&shell_->splashWindow(), "the splash"); }

    void mainWindowFitsAndItsControlsCanBeClicked() {
        showMain();
        expectOnScreen(&window(), "the main window");
        for (QAction* action : window().menuBar()->actions()) {
            const QRect item = window().menuBar()->actionGeometry(action);
            QVERIFY2(window().menuBar()->rect().contains(item) && !item.isEmpty(), qPrintable(action->text()));
        }
        expectReachable(window().menuBar(), "the menu bar");
        expectReachable(window().quitButton(), "強制終了");
        expectReachable(window().die(), "the die");
        for (int k = 0; k < kKeptScreens; ++k) expectReachable(window().caption(k), "caption " + QString::number(k));
        window().menuAction("l1")->trigger();
        // The frame's right and bottom lines, and the face beyond them.
        QCOMPARE(colourAt(window().surface(), QPointF(4900, 2500)), QColor(0, 0, 0));
        QCOMPARE(colourAt(window().surface(), QPointF(2500, 4900)), QColor(0, 0, 0));
        QCOMPARE(colourAt(window().surface(), QPointF(4990, 2500)), QColor(192, 192, 192));
        const GameState& game = shell_->program().form1().state();
        clickAtCentre(window().die());
        QTRY_VERIFY(game.rollvalue != 0);
        clickAtCentre(window().die());
        QTRY_COMPARE(game.rollvalue, 0);
        clickAtCentre(window().quitButton());
        QCOMPARE(int{shell_->program().form1().state().turn}, int{kNoGame});
    }

    void settingsWindowFitsAndItsControlsCanBeClicked() {
        showMain();
        bool checked = false;
        onNextModal([&](QWidget* modal) {
            SettingsWindow& settings = shell_->settingsWindow();
            QCOMPARE(modal, static_cast<QWidget*>(&settings));
            expectOnScreen(&settings, "the settings window");
            for (int i = 0; i < 2; ++i) expectReachable(settings.option1(i), "Option1 " + QString::number(i));
            expectReachable(settings.combo1(), "Combo1");
            expectReachable(settings.combo2(), "Combo2");
            for (const CheckBox box : {CheckBox::Dankai2, CheckBox::Dankai3, CheckBox::Dankai4, CheckBox::Dankai5,
                                       CheckBox::Aids, CheckBox::Marks}) {
                expectReachable(settings.checkBox(box), "check box " + QString::number(static_cast<int>(box)));
            }
            expectReachable(settings.okButton(), "OK");
            clickAtCentre(settings.checkBox(CheckBox::Dankai5));
            checked = settings.checkBox(CheckBox::Dankai5)->isChecked();
            clickAtCentre(settings.okButton());
        });
        window().menuAction("settei")->trigger();
        QVERIFY(checked);
        QVERIFY(!shell_->settingsWindow().isVisible());
        QVERIFY(shell_->program().form1().view().areaLabelsVisible);
    }

    void quitBoxFitsAndItsButtonsCanBeClicked() {
        showMain();
        onNextModal([](QWidget* modal) { answerBox(modal, QMessageBox::Cancel, "the quit box"); });
        window().menuAction("gameend")->trigger();
        QVERIFY(!shell_->program().hasEnded());
        onNextModal([](QWidget* modal) { answerBox(modal, QMessageBox::Ok, "the quit box"); });
        window().menuAction("gameend")->trigger();
        QVERIFY(shell_->program().hasEnded());
    }

    // The popup of 画面２, its 形をすっきり, the conversion window, its 印刷 with the question and the
    // box that says where the page went (no printer here), and キャンセル.
    void popupAndConversionWindowFitAndTheirButtonsCanBeClicked() {
        showMain();
        bool told = false;
        onNextModal([&](QWidget* popup) {
            QCOMPARE(popup, static_cast<QWidget*>(&shell_->popupWindow()));
            expectOnScreen(popup, "the popup");
            for (int i = 0; i < 3; ++i) expectReachable(shell_->popupWindow().entry(i), "popup entry " + QString::number(i));
            onNextModal([&](QWidget* modal) {
                ConversionWindow& conversion = shell_->conversionWindow();
                QCOMPARE(modal, static_cast<QWidget*>(&conversion));
                expectOnScreen(&conversion, "the conversion window");
                QCOMPARE(conversion.surface()->size(), conversion.size());
                // The grey area ends 10 twips past its last line, at 6410.
                QCOMPARE(colourAt(conversion.surface(), QPointF(6300, 6300)), QColor(192, 192, 192));
                QVERIFY(colourAt(conversion.surface(), QPointF(6600, 6600)) != QColor(192, 192, 192));
                expectReachable(conversion.printButton(), "印刷");
                expectReachable(conversion.cancelButton(), "キャンセル");
                onNextModal([](QWidget* box) { answerBox(box, QMessageBox::Ok, "the print question"); });
                clickAtCentre(conversion.printButton());
                const auto toldBox = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
                QTRY_VERIFY_WITH_TIMEOUT(toldBox(), 30000);
                answerBox(toldBox(), QMessageBox::Ok, "where the page went");
                told = true;
                clickAtCentre(conversion.cancelButton());
            });
            clickAtCentre(shell_->popupWindow().entry(0));
        });
        QTest::mousePress(window().caption(0), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(told);
        QVERIFY(!shell_->conversionWindow().isVisible());
        QVERIFY(!shell_->popupWindow().isVisible());
    }

private:
    void showMain() {
        shell_->showMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    MainWindow& window() { return shell_->mainWindow(); }

    double windowShare_;
    std::unique_ptr<QtShell> shell_;
};

// As the program starts: a scale factor below 1 is the windows' own.
int main(int argc, char** argv) {
    const double windowShare = takeScaleFactorBelowOne();
    QApplication app(argc, argv);
    FitTest test(windowShare);
    return QTest::qExec(&test, argc, argv);
}
#include "fit_test.moc"

// Every window on the screen it opens on, at the scale factor and screen size ctest gives it
// (QT_SCALE_FACTOR and the offscreen platform's screen): the splash, the main window, the settings
// window, the popup, the conversion window and the message boxes lie inside the screen's available
// area, and each of their buttons lies inside its window, is the widget found at its centre, and
// does what it says when clicked there; the drawing of the board and of the conversion area lies
// where the window's scale puts it.
#include "base/qt/label_button.h"
#include "base/qt/ruby_text.h"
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
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <cmath>
#include <functional>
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
    if (!QTest::currentTestFailed()) clickAtCentre(box->button(answer));
}

// Runs `act` on the next modal window; when a check in it failed, every modal window is left (Escape's
// way: キャンセル, or OK in the settings), so that the test ends with what failed instead of waiting.
void onNextModalChecked(std::function<void(QWidget*)> act) {
    onNextModal([act](QWidget* modal) {
        act(modal);
        if (!QTest::currentTestFailed()) return;
        while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
            QCoreApplication::processEvents();
        }
    });
}

// Every text of the window whole and inside its control, every control inside its frame and below its
// title; on the settings window, at every size it opens at.
void expectTextsWhole(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        const QString what = QString("%1 \"%2\" (%3 at %4)")
                                 .arg(widget->metaObject()->className())
                                 .arg(widget->property("text").toString() + widget->property("title").toString())
                                 .arg(widget->font().pixelSize())
                                 .arg(describe(widget->geometry()));
        const QFontMetrics metrics(widget->font());
        QRect textRoom;
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool check = qobject_cast<QCheckBox*>(widget);
            textRoom = button->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                       &option, button);
            const QRect box = button->style()->subElementRect(
                check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
            QVERIFY2(button->rect().contains(box), qPrintable(what + ": its box runs off it, at " + describe(box)));
            text = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            textRoom = label->contentsRect();
            text = label->text();
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            textRoom = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
            QVERIFY2(frame->rect().contains(textRoom), qPrintable(what + ": its title runs off it"));
            // What the frame holds lies inside it, and below the top of the frame's own drawing, found
            // near its right edge, away from the title, stand the boxes of its check boxes and option
            // buttons (each centred in its control).
            QImage own(frame->size(), QImage::Format_RGB32);
            own.fill(frame->palette().color(QPalette::Window));
            frame->render(&own, {}, {}, QWidget::RenderFlags());
            int edge = 0;
            while (edge < own.height() - 1 && own.pixelColor(own.width() - 4, edge) == frame->palette().color(QPalette::Window)) ++edge;
            for (QWidget* inside : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                QVERIFY2(frame->rect().contains(inside->geometry()), qPrintable(what + ": holds a control at " + describe(inside->geometry())));
                if (!qobject_cast<QAbstractButton*>(inside)) continue;
                QStyleOptionButton boxOption;
                boxOption.initFrom(inside);
                const bool check = qobject_cast<QCheckBox*>(inside);
                const int box = inside->style()->pixelMetric(check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight,
                                                             &boxOption, inside);
                const int boxTop = inside->y() + (inside->height() - box) / 2;
                QVERIFY2(boxTop > edge, qPrintable(what + QString(": its edge at %1 crosses a box at %2").arg(edge).arg(boxTop)));
            }
            // The style's place for the title is the title's own width: inside the frame is whole.
            QVERIFY2(frame->font().pixelSize() <= textRoom.height(), qPrintable(what + ": title taller than its place"));
            continue;
        } else {
            continue;
        }
        if (text.isEmpty()) continue;
        QVERIFY2(metrics.horizontalAdvance(text) <= textRoom.width(),
                 qPrintable(what + QString(": needs %1 pixels, has %2").arg(metrics.horizontalAdvance(text)).arg(textRoom.width())));
        QVERIFY2(widget->font().pixelSize() <= widget->height(), qPrintable(what + ": letters taller than it"));
    }
}

// Every text the window draws through its style, measured from a drawing of the whole window: each
// reading lies inside the window and inside what its control may draw on (not cut off), and overlaps no
// text nor any other reading. Returns how many readings were drawn.
int expectReadingsLaidOut(QWidget* window, const QString& what) {
    std::vector<DrawnText> drawn;
    watchDrawnTexts([&](const DrawnText& text) { drawn.push_back(text); });
    window->grab();
    watchDrawnTexts({});
    const QRectF whole(QPointF(), window->size());
    const auto overlap = [](const QRectF& a, const QRectF& b) { return a.intersected(b).width() > 0.5 && a.intersected(b).height() > 0.5; };
    int readings = 0;
    for (const DrawnText& text : drawn) {
        for (const QRectF& reading : text.readings) {
            ++readings;
            const QString where = QString("%1: a reading of \"%2\" at %3").arg(what, text.text, describe(reading.toAlignedRect()));
            if (!whole.contains(reading)) {
                QTest::qFail(qPrintable(where + " runs out of the window"), __FILE__, __LINE__);
                return readings;
            }
            if (!text.clip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(reading)) {
                QTest::qFail(qPrintable(where + " is cut off at " + describe(text.clip.toAlignedRect())), __FILE__, __LINE__);
                return readings;
            }
            for (const DrawnText& other : drawn) {
                for (const QRectF& box : other.bases) {
                    if (!overlap(reading, box)) continue;
                    QTest::qFail(qPrintable(where + " overlaps the text \"" + other.text + "\""), __FILE__, __LINE__);
                    return readings;
                }
                for (const QRectF& box : other.readings) {
                    if (&box == &reading || !overlap(reading, box)) continue;
                    QTest::qFail(qPrintable(where + " overlaps a reading of \"" + other.text + "\""), __FILE__, __LINE__);
                    return readings;
                }
            }
        }
    }
    return readings;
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
        if (QTest::currentTestFailed()) return;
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
        onNextModalChecked([&](QWidget* modal) {
            SettingsWindow& settings = shell_->settingsWindow();
            QCOMPARE(modal, static_cast<QWidget*>(&settings));
            expectOnScreen(&settings, "the settings window");
            expectTextsWhole(&settings);
            expectLegible(&settings);
            for (int i = 0; i < 2; ++i) expectReachable(settings.option1(i), "Option1 " + QString::number(i));
            expectReachable(settings.combo1(), "Combo1");
            expectReachable(settings.combo2(), "Combo2");
            for (const CheckBox box : {CheckBox::Dankai2, CheckBox::Dankai3, CheckBox::Dankai4, CheckBox::Dankai5,
                                       CheckBox::Aids, CheckBox::Marks, CheckBox::Furigana}) {
                expectReachable(settings.checkBox(box), "check box " + QString::number(static_cast<int>(box)));
            }
            expectReachable(settings.okButton(), "OK");
            if (QTest::currentTestFailed()) return;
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
        onNextModalChecked([](QWidget* modal) { answerBox(modal, QMessageBox::Cancel, "the quit box"); });
        window().menuAction("gameend")->trigger();
        QVERIFY(!shell_->program().hasEnded());
        onNextModalChecked([](QWidget* modal) { answerBox(modal, QMessageBox::Ok, "the quit box"); });
        window().menuAction("gameend")->trigger();
        QVERIFY(shell_->program().hasEnded());
    }

    // The popup of 画面２, its 形をすっきり, the conversion window, its 印刷 with the question and the
    // box that says where the page went (no printer here), and キャンセル.
    void popupAndConversionWindowFitAndTheirButtonsCanBeClicked() {
        showMain();
        bool told = false;
        onNextModalChecked([&](QWidget* popup) {
            QCOMPARE(popup, static_cast<QWidget*>(&shell_->popupWindow()));
            expectOnScreen(popup, "the popup");
            for (int i = 0; i < 3; ++i) expectReachable(shell_->popupWindow().entry(i), "popup entry " + QString::number(i));
            if (QTest::currentTestFailed()) return;
            onNextModalChecked([&](QWidget* modal) {
                ConversionWindow& conversion = shell_->conversionWindow();
                QCOMPARE(modal, static_cast<QWidget*>(&conversion));
                expectOnScreen(&conversion, "the conversion window");
                QCOMPARE(conversion.surface()->size(), conversion.size());
                // The grey area ends 10 twips past its last line, at 6410.
                QCOMPARE(colourAt(conversion.surface(), QPointF(6300, 6300)), QColor(192, 192, 192));
                QVERIFY(colourAt(conversion.surface(), QPointF(6600, 6600)) != QColor(192, 192, 192));
                expectReachable(conversion.printButton(), "印刷");
                expectReachable(conversion.cancelButton(), "キャンセル");
                if (QTest::currentTestFailed()) return;
                onNextModalChecked([](QWidget* box) { answerBox(box, QMessageBox::Ok, "the print question"); });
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

    // With ふりがな and the aids from the start, every window's readings lie inside it and clear of every
    // text: the main window before and after a game's end, the settings window, the question, the popup
    // and the conversion window.
    void readingsLieInsideTheirWindowsAndClearOfEveryText() {
        shell_ = std::make_unique<QtShell>(windowShare_);
        StartOptions options;
        options.furigana = true;
        options.learningAids = true;
        shell_->start(options);
        showMain();
        // ニューゲームを押して…, 赤色保有面積 (hidden until 広さの表示), 強制終了, 記録, and the menus' 印刷, 設定, 終了.
        QVERIFY(expectReadingsLaidOut(&window(), "the main window") >= 6);
        window().menuAction("l1")->trigger();
        clickAtCentre(window().quitButton());
        // 「強制終了」でおわりました beneath the record.
        QVERIFY(expectReadingsLaidOut(&window(), "the main window at the end") >= 6);
        int settingsReadings = 0;
        onNextModalChecked([&](QWidget* settings) {
            settingsReadings = expectReadingsLaidOut(settings, "the settings window");
            clickAtCentre(shell_->settingsWindow().checkBox(CheckBox::Dankai5));
            clickAtCentre(shell_->settingsWindow().okButton());
        });
        window().menuAction("settei")->trigger();
        // 理知的, 目的, 制限 three times, 項目, 表示 three times, 幅変更, 模様.
        QVERIFY2(settingsReadings >= 12, qPrintable(QString::number(settingsReadings)));
        QVERIFY(expectReadingsLaidOut(&window(), "the main window with the areas") >= 8);
        int questionReadings = 0;
        onNextModalChecked([&](QWidget* box) {
            questionReadings = expectReadingsLaidOut(box, "the quit box");
            answerBox(box, QMessageBox::Cancel, "the quit box");
        });
        window().menuAction("gameend")->trigger();
        QCOMPARE(questionReadings, 1);  // 終了します
        int popupReadings = 0;
        int conversionReadings = 0;
        onNextModalChecked([&](QWidget* popup) {
            popupReadings = expectReadingsLaidOut(popup, "the popup");
            onNextModalChecked([&](QWidget* conversion) {
                conversionReadings = expectReadingsLaidOut(conversion, "the conversion window");
                clickAtCentre(shell_->conversionWindow().cancelButton());
            });
            clickAtCentre(shell_->popupWindow().entry(0));
        });
        clickAtCentre(window().caption(0));
        QCOMPARE(popupReadings, 1);       // 映す
        QCOMPARE(conversionReadings, 2);  // 選択, 印刷
    }

    // At design size the settings window is as its design says: every control at its place, every
    // text in the design's 12 points (16 pixels).
    void settingsWindowAtDesignSizeIsAsDesigned() {
        showMain();
        if (window().surface()->pixelsPerTwip() != kDesignPixelsPerTwip || window().devicePixelRatio() != 1) {
            QSKIP("the main window is not at its design size on this screen");
        }
        onNextModalChecked([&](QWidget*) {
            SettingsWindow& settings = shell_->settingsWindow();
            QCOMPARE(settings.size(), QSize(465, 385));  // 6975 x 5775 twips
            const auto at = [](int left, int top, int width, int height) {
                return QRect(static_cast<int>(std::lround(left / 15.0)), static_cast<int>(std::lround(top / 15.0)),
                             static_cast<int>(std::lround(width / 15.0)), static_cast<int>(std::lround(height / 15.0)));
            };
            QCOMPARE(settings.option1(0)->geometry(), at(360, 480, 5895, 255));
            QCOMPARE(settings.option1(1)->geometry(), at(360, 840, 5895, 255));
            QCOMPARE(settings.combo1()->geometry(), at(240, 840, 1215, 360));
            QCOMPARE(settings.combo2()->geometry(), at(1680, 840, 1215, 360));
            QCOMPARE(settings.checkBox(CheckBox::Dankai2)->geometry(), at(240, 480, 1935, 255));
            QCOMPARE(settings.checkBox(CheckBox::Dankai3)->geometry(), at(240, 840, 2775, 255));
            QCOMPARE(settings.checkBox(CheckBox::Dankai4)->geometry(), at(240, 1200, 2775, 255));
            QCOMPARE(settings.checkBox(CheckBox::Dankai5)->geometry(), at(240, 1560, 1935, 255));
            QCOMPARE(settings.okButton()->geometry(), at(5280, 3480, 1455, 375));
            QCOMPARE(settings.option1(0)->parentWidget()->geometry(), at(240, 240, 6495, 1335));
            QCOMPARE(settings.combo1()->parentWidget()->geometry(), at(3600, 1800, 3135, 1455));
            QCOMPARE(settings.checkBox(CheckBox::Dankai2)->parentWidget()->geometry(), at(240, 1800, 3135, 2055));
            // The switches' frame beneath, grown to hold the class code's field in its second row.
            QCOMPARE(settings.classCodeField()->parentWidget()->geometry(), at(240, 4080, 6495, 1575));
            QCOMPARE(settings.classCodeField()->geometry(), at(1560, 1080, 1215, 360));
            for (QWidget* widget : settings.findChildren<QWidget*>()) {
                if (widget->isVisible() && !widget->property("text").toString().isEmpty()) {
                    QVERIFY2(widget->font().pixelSize() == 16, qPrintable(widget->property("text").toString()));
                }
            }
            settings.okButton()->click();
        });
        window().menuAction("settei")->trigger();
    }

private:
    // The settings window's letters are at least three quarters of their design size (16 pixels) in
    // the screen's own pixels, unless the screen has no room for the window at that size.
    static void expectLegible(QWidget* settings) {
        const QRect room = settings->screen()->availableGeometry();
        const QRect frame = settings->frameGeometry();
        const bool fillsTheScreen = frame.width() >= room.width() - 2 || frame.height() >= room.height() - 2;
        if (fillsTheScreen) return;
        for (QWidget* widget : settings->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->property("text").toString().isEmpty()) continue;
            QVERIFY2(widget->font().pixelSize() * settings->devicePixelRatio() >= 12,
                     qPrintable(QString("%1: %2 pixels").arg(widget->property("text").toString()).arg(widget->font().pixelSize())));
        }
    }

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

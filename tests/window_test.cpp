// The windows over the game: menus, the settings window, the questions on quitting, and mouse positions
// that reach the board as the same twips at every window size.
#include "assets/qt/face_pictures.h"
#include "game/qt/twips_surface.h"
#include "game/qt/main_window.h"
#include "game/qt/picture_box.h"
#include "game/qt/qt_shell.h"
#include "game/qt/splash_window.h"
#include "settings/qt/settings_window.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace porukano;

namespace {

// Runs `act` on the next modal window once it is shown (a modal window waits in its own event loop).
void onNextModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start(5);
}

// Answers the next message box, recording its text and title.
void answerNextBox(QMessageBox::StandardButton answer, QString* text, QString* title) {
    onNextModal([=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *text = box->text();
        *title = box->windowTitle();
        box->button(answer)->click();
    });
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        shell_ = std::make_unique<QtShell>();
        shell_->start();
        shell_->showMainWindow();
    }
    void cleanup() { shell_.reset(); }

    // The splash gives way after 2000 ms, at once at a key, and also when closed early.
    void splashGivesWayToTheMainWindow() {
        for (const char* how : {"time-out", "key", "close"}) {
            shell_ = std::make_unique<QtShell>();
            shell_->start();
            QVERIFY(shell_->splashWindow().isVisible());
            QVERIFY(!window().isVisible());
            QElapsedTimer clock;
            clock.start();
            if (std::string(how) == "key") QTest::keyClick(&shell_->splashWindow(), Qt::Key_Space);
            if (std::string(how) == "close") shell_->splashWindow().close();
            QTRY_VERIFY_WITH_TIMEOUT(window().isVisible(), 3000);
            if (std::string(how) == "time-out") QVERIFY(clock.elapsed() >= 1990);
            QVERIFY(!shell_->splashWindow().isVisible());
            QCOMPARE(int{game().turn()}, int{kNoGame});
            QCOMPARE(values().combo1, std::string("6"));
        }
    }

    void modeItemsStartTheirModes() {
        struct Case {
            const char* item;
            int playmode;
            const char* status;
        };
        for (const Case& c : {Case{"l1", kLevel1, "ひとりでできる練習モードです"},
                              Case{"l2", kLevel2, "ゲームスタートです。サイコロをふってください。"},
                              Case{"omake", kBonus, "このモードは好きなところに好きな広さがとれます"}}) {
            window().menuAction(c.item)->trigger();
            QCOMPARE(game().playmode(), c.playmode);
            QCOMPARE(game().view().label1, std::string(c.status));
            QCOMPARE(game().board()[0][0], kBorder);
        }
    }

    void settingsOkChecksTheLimitsAndHides() {
        onNextModal([this](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(&shell_->settingsWindow()));
            SettingsWindow& settings = shell_->settingsWindow();
            settings.combo1()->setEditText("7");
            settings.combo2()->setEditText("３");
            QCOMPARE(values().combo1, std::string("7"));  // a rolling die reads it at once
            settings.checkBox(5)->setChecked(true);
            settings.okButton()->click();
        });
        window().menuAction("settei")->trigger();
        QVERIFY(!shell_->settingsWindow().isVisible());
        QCOMPARE(values().combo1, std::string("6"));
        QCOMPARE(values().combo2, std::string("３"));
        QCOMPARE(shell_->settingsWindow().combo1()->currentText(), QString("6"));
        QVERIFY(game().view().areaLabelsVisible);
    }

    void settingsWindowLeavesOnlyThroughOk() {
        onNextModal([this](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_Escape);
            QVERIFY(modal->isVisible());
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
        QVERIFY(!shell_->settingsWindow().isVisible());
    }

    void quitAsksAndCancelKeepsTheGame() {
        window().menuAction("l1")->trigger();
        QString text, title;
        answerNextBox(QMessageBox::Cancel, &text, &title);
        window().menuAction("gameend")->trigger();
        QCOMPARE(text, QString("終了します"));
        QCOMPARE(title, QString("ポルカノ"));
        QVERIFY(!game().hasEnded());
        QCOMPARE(game().playmode(), kLevel1);

        answerNextBox(QMessageBox::Ok, &text, &title);
        window().menuAction("gameend")->trigger();
        QVERIFY(game().hasEnded());
        QVERIFY(!window().isVisible());
    }

    void closeBoxAsksLikeQuit() {
        QString text, title;
        answerNextBox(QMessageBox::Cancel, &text, &title);
        window().close();
        QCOMPARE(text, QString("終了します"));
        QVERIFY(window().isVisible());

        answerNextBox(QMessageBox::Ok, &text, &title);
        window().close();
        QVERIFY(game().hasEnded());
        QVERIFY(!window().isVisible());
    }

    // 15 twips to the pixel at design size, 7.5 at twice the size: the same spot gives the same twips.
    void pointerMapsToTheSameTwipsAtEverySize() {
        QPointF seen;
        connect(window().surface(), &TwipsSurface::moved, this, [&seen](QPointF twips) { seen = twips; });
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            QTest::mouseMove(window().surface(), QPoint(static_cast<int>(283 * factor), static_cast<int>(46 * factor)));
            QCOMPARE(seen, QPointF(4245, 690));
        }
    }

    // A roll and a placement through real mouse events land on the same cell whatever the size.
    void rollAndPlaceThroughTheMouse() {
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            window().menuAction("l1")->trigger();
            for (int i = 0; i < 200; ++i) shell_->program().random().queueFixed(0.2);  // every roll a 2
            roll();
            QCOMPARE(game().board()[15][1], kRed);  // the opening square: columns 15..16, rows 1..2
            roll();
            QVERIFY(game().view().shape1.visible);

            // The middle of cell (13, 2): left of red, sharing an edge with it.
            QWidget* surface = window().surface();
            const QPoint target = window().surface()->toPixels(QPointF(100 + 300 * 12 + 150, 100 + 300 + 150)).toPoint();
            QTest::mouseMove(surface, target);
            QCOMPARE(game().view().shape1.place.left, 3700.0);
            QCOMPARE(game().view().shape1.place.top, 400.0);
            QTest::mouseClick(surface, Qt::LeftButton, {}, target);
            QCOMPARE(game().board()[13][2], kRed);
            QCOMPARE(game().board()[14][3], kRed);
            QCOMPARE(game().board()[12][2], kEmpty);
            QCOMPARE(shell_->program().module1().redarea, 8);
            QVERIFY(!game().view().shape1.visible);
        }
    }

    // The die shows the files of the working directory; one that cannot be read gives the drawn face.
    void faceFilesFallBackToTheDrawnFace() {
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        auto bytesOf = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        write("3.gif", "GIF89a, but nothing after it");
        write("4.gif", bytesOf(PORUKANO_ASSETS_DIR "/icon-32.png"));  // someone else's picture
        write("5.gif", bytesOf(PORUKANO_ASSETS_DIR "/5.gif"));
        const DieFacePicture broken = loadDieFace(3);
        const DieFacePicture foreign = loadDieFace(4);
        const DieFacePicture ours = loadDieFace(5);
        const DieFacePicture missing = loadDieFace(6);
        QDir::setCurrent(before);

        QCOMPARE(broken.sharpFace, 3);
        QVERIFY(broken.picture.isNull());
        QCOMPARE(foreign.sharpFace, 0);
        QCOMPARE(foreign.picture.size(), QSize(32, 32));
        QCOMPARE(ours.sharpFace, 5);
        QCOMPARE(missing.sharpFace, 6);
    }

private:
    Form1& game() { return shell_->program().form1(); }
    const Settings& values() { return shell_->program().form4().values(); }
    MainWindow& window() { return shell_->mainWindow(); }

    void resizeBy(double factor) {
        window().resizeToScale(factor / 15);
        QCoreApplication::processEvents();
        QCOMPARE(window().surface()->size(), window().surface()->sizeAtScale(factor / 15));
    }

    // A click on the die, a few ticks, a second click and its final tick.
    void roll() {
        PictureBox* die = window().die();
        QTest::mouseClick(die, Qt::LeftButton);
        QTRY_VERIFY(game().rollvalue() != 0);
        QTest::mouseClick(die, Qt::LeftButton);
        QTRY_COMPARE(game().timerInterval(TimerId::Timer1), 0);
        QTRY_COMPARE(game().rollvalue(), 0);
    }

    std::unique_ptr<QtShell> shell_;
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"

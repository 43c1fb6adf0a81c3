// The windows over the game: menus, the settings window, the questions on quitting, and mouse positions
// that reach the board as the same twips at every window size.
#include "assets/qt/face_pictures.h"
#include "base/phrases.h"
#include "base/qt/twips_surface.h"
#include "game/qt/main_window.h"
#include "game/qt/projector_window.h"
#include "base/qt/picture_box.h"
#include "program/qt/qt_shell.h"
#include "program/qt/result_card_window.h"
#include "game/qt/splash_window.h"
#include "base/qt/label_button.h"
#include "support/set_up.h"
#include "screens/printed_pages.h"
#include "screens/qt/conversion_window.h"
#include "screens/qt/popup_window.h"
#include "settings/qt/settings_window.h"

#include "tests/next_modal.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <climits>
#include <cstdio>
#include <cmath>
#include <functional>
#include <memory>

using namespace porukano;

namespace {

// What a label shows, as a pupil reads it: without the invisible joiners that keep its words whole.
QString shownText(const QLabel* label) { return QString(label->text()).remove(QChar(0x2060)).remove(QChar(0x200B)); }

// The lines a word-wrapping label draws its text in, as Qt lays them out at the label's width, each
// read as shownText reads the whole.
QStringList wrappedLines(const QLabel* label) {
    QTextLayout layout(QString(label->text()).replace('\n', QChar::LineSeparator), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << layout.text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    for (QString& line : lines) line = line.remove(QChar(0x2060)).remove(QChar(0x200B)).remove(QChar::LineSeparator).trimmed();
    return lines;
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

// A mouse event delivered to a widget as the window system would, at a point in its pixels.
void sendMouse(QWidget* target, QEvent::Type type, QPointF pixels, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pixels, target->mapToGlobal(pixels), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The lengths of the runs of black pixels along one row (or column) of an image, from `from` to `to`.
std::vector<int> blackRuns(const QImage& image, QPoint from, QPoint to) {
    std::vector<int> runs;
    const QPoint step = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
    int run = 0;
    for (QPoint p = from; p != to + step; p += step) {
        if (image.pixelColor(p) == QColor(0, 0, 0)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

// The starts of the black runs along a row: where the cells between them begin.
std::vector<int> blackRunStarts(const QImage& image, int y, int fromX, int toX) {
    std::vector<int> starts;
    bool inRun = false;
    for (int x = fromX; x <= toX; ++x) {
        const bool black = image.pixelColor(x, y) == QColor(0, 0, 0);
        if (black && !inRun) starts.push_back(x);
        inRun = black;
    }
    return starts;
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
            QCOMPARE(int{game().state().turn}, int{kNoGame});
            QCOMPARE(values().combo1, std::string("6"));
        }
    }

    // The splash is painted before the other windows are built, and they are built while it stands.
    void splashPaintedBeforeTheOtherWindowsAreBuilt() {
        shell_ = std::make_unique<QtShell>();
        shell_->start();
        QVERIFY(!shell_->windowsBuilt());
        QTRY_VERIFY(shell_->windowsBuilt());
        QVERIFY(shell_->splashWindow().isVisible());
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
            QCOMPARE(game().state().playmode, c.playmode);
            QCOMPARE(game().view().label1, std::string(c.status));
            QCOMPARE(game().state().board[0][0], kBorder);
        }
    }

    void settingsOkChecksTheLimitsAndHides() {
        onNextModal([this](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(&shell_->settingsWindow()));
            SettingsWindow& settings = shell_->settingsWindow();
            settings.combo1()->setEditText("7");
            settings.combo2()->setEditText("３");
            QCOMPARE(values().combo1, std::string("7"));  // a rolling die reads it at once
            settings.checkBox(CheckBox::Dankai5)->setChecked(true);
            settings.okButton()->click();
        });
        window().menuAction("settei")->trigger();
        QVERIFY(!shell_->settingsWindow().isVisible());
        QCOMPARE(values().combo1, std::string("6"));
        QCOMPARE(values().combo2, std::string("３"));
        QCOMPARE(shell_->settingsWindow().combo1()->currentText(), QString("6"));
        QVERIFY(game().view().areaLabelsVisible);
    }

    // OK is the only way back: Escape and the window manager's close press it, limits checked and all.
    void settingsWindowLeavesOnlyThroughOk() {
        for (const bool byEscape : {true, false}) {
            onNextModal([this, byEscape](QWidget* modal) {
                shell_->settingsWindow().combo2()->setEditText("0");
                if (byEscape) {
                    QTest::keyClick(modal, Qt::Key_Escape);
                } else {
                    modal->close();
                }
                if (modal->isVisible()) shell_->settingsWindow().okButton()->click();  // fails below, never waits
            });
            window().menuAction("settei")->trigger();
            QCOMPARE(values().combo2, std::string("6"));
        }
    }

    void quitAsksAndCancelKeepsTheGame() {
        window().menuAction("l1")->trigger();
        QString text, title;
        answerNextBox(QMessageBox::Cancel, &text, &title);
        window().menuAction("gameend")->trigger();
        QCOMPARE(text, QString("終了します"));
        QCOMPARE(title, QString("ポルカノ"));
        QVERIFY(!shell_->program().hasEnded());
        QCOMPARE(game().state().playmode, kLevel1);

        answerNextBox(QMessageBox::Ok, &text, &title);
        window().menuAction("gameend")->trigger();
        QVERIFY(shell_->program().hasEnded());
        QVERIFY(!window().isVisible());
    }

    // Without a printer the board goes into a PDF file in the documents folder (here, the home folder
    // has none): the status line says so on one line in its full font, its tool tip names the file
    // and its folder; the game goes on as it was.
    void printWithoutAPrinterSaysWhereThePdfWent() {
        QTemporaryDir home;
        const QByteArray realHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        window().menuAction("l1")->trigger();
        QString text, title;
        answerNextBox(QMessageBox::Ok, &text, &title);
        window().menuAction("gamen1")->trigger();
        QTRY_COMPARE(game().view().label1, std::string("プリンターがないので、PDF に保存しました"));
        qputenv("HOME", realHome);
        QCOMPARE(text, QString("印刷をしていいですか？"));
        const QStringList pdfs = QDir(home.path()).entryList({"*.pdf"});
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(pdfs.front().startsWith("ポルカノ_画面１_"));
        QLabel* status = window().statusLine();
        QCOMPARE(status->toolTip(),
                 "プリンターがないので、PDF ファイル「" + pdfs.front() + "」（" + home.path() + "）に保存しました。");
        QVERIFY(!status->wordWrap());
        QCOMPARE(status->font().pixelSize(), fontPixels(12, kDesignPixelsPerTwip));
        // Every short sentence fits the status line's one line at design size, in its full font.
        for (const auto kind : {PrintOutcome::Kind::NoPrinterSavedPdf, PrintOutcome::Kind::NoAnswerSavedPdf,
                                PrintOutcome::Kind::JobFailedSavedPdf, PrintOutcome::Kind::NotSaved}) {
            const QString summary = QString::fromStdString(printOutcomeSummary({kind, "/tmp/a.pdf"}).text());
            QVERIFY2(QFontMetrics(status->font()).horizontalAdvance(summary) < status->contentsRect().width() - 4,
                     qPrintable(summary));
        }
        QCOMPARE(int{game().state().turn}, int{kPlayersTurn});
        QCOMPARE(game().state().phase, kOpening);
        // The page went through the print module, loaded for it.
        QFile maps("/proc/self/maps");
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(maps.readAll().contains("libporukano-printing.so"));
    }

    void closeBoxAsksLikeQuit() {
        QString text, title;
        answerNextBox(QMessageBox::Cancel, &text, &title);
        window().close();
        QCOMPARE(text, QString("終了します"));
        QVERIFY(window().isVisible());

        answerNextBox(QMessageBox::Ok, &text, &title);
        window().close();
        QVERIFY(shell_->program().hasEnded());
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
            QCOMPARE(game().state().board[15][1], kRed);  // the opening square: columns 15..16, rows 1..2
            roll();
            QVERIFY(game().view().shape1.visible);

            // The middle of cell (13, 2): left of red, sharing an edge with it.
            QWidget* surface = window().surface();
            const QPoint target = window().surface()->toPixels(QPointF(100 + 300 * 12 + 150, 100 + 300 + 150)).toPoint();
            QTest::mouseMove(surface, target);
            QCOMPARE(game().view().shape1.place.left, 3700.0);
            QCOMPARE(game().view().shape1.place.top, 400.0);
            QTest::mouseClick(surface, Qt::LeftButton, {}, target);
            QCOMPARE(game().state().board[13][2], kRed);
            QCOMPARE(game().state().board[14][3], kRed);
            QCOMPARE(game().state().board[12][2], kEmpty);
            QCOMPARE(shell_->program().module1().game.redarea, 8);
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

    // The die keeps its pictures decoded, yet a file put in place of one shows at the tick after: one
    // rewritten at once with as many bytes, one renamed over it, and after a broken or a missing file
    // (which give the program's own face, as ever) a good one again.
    void replacedDiePictureShowsAtTheNextTick() {
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        // Every roll a 1, so that 1.gif is the one shown.
        onNextModal([this](QWidget*) {
            shell_->settingsWindow().combo1()->setEditText("1");
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
        const QString face = folder.filePath("1.gif");
        // The same number of bytes for every colour: only the pixels differ.
        const auto picture = [](QColor colour) {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(colour);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "BMP");
            return bytes;
        };
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        const auto shownAfterARoll = [this] {
            window().menuAction("l1")->trigger();
            roll();
            return window().die()->picture();
        };
        const auto colourOf = [](const DieFacePicture& shown) { return shown.picture.toImage().pixelColor(16, 16); };

        QVERIFY(write(face, picture(Qt::red)));
        const DieFacePicture red = shownAfterARoll();
        QVERIFY(write(face, picture(Qt::blue)));
        const DieFacePicture rewritten = shownAfterARoll();
        QVERIFY(write(folder.filePath("new.gif"), picture(Qt::green)));
        QVERIFY(std::rename(qPrintable(folder.filePath("new.gif")), qPrintable(face)) == 0);
        const DieFacePicture renamed = shownAfterARoll();
        QVERIFY(write(face, "GIF89a, but nothing after it"));
        const DieFacePicture broken = shownAfterARoll();
        QVERIFY(QFile::remove(face));
        const DieFacePicture missing = shownAfterARoll();
        QVERIFY(write(face, picture(Qt::red)));
        const DieFacePicture again = shownAfterARoll();
        QDir::setCurrent(before);

        QCOMPARE(red.sharpFace, 0);
        QCOMPARE(colourOf(red), QColor(Qt::red));
        QCOMPARE(colourOf(rewritten), QColor(Qt::blue));
        QCOMPARE(colourOf(renamed), QColor(Qt::green));
        QCOMPARE(broken.sharpFace, 1);  // the program's own face, from its folder or drawn
        QCOMPARE(missing.sharpFace, 1);
        QCOMPARE(again.sharpFace, 0);
        QCOMPARE(colourOf(again), QColor(Qt::red));
    }

    // A press with any button on a caption opens the popup just below the pointer, at every size.
    void captionOpensThePopupBesideThePointer() {
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            window().move(40, 30);
            QCoreApplication::processEvents();
            LabelButton* caption = window().caption(1);
            const QPoint inCaption(static_cast<int>(20 * factor), static_cast<int>(6 * factor));
            const QPoint pointer = caption->mapToGlobal(inCaption);
            QRect popupPlace;
            onNextModal([&](QWidget* modal) {
                QCOMPARE(modal, static_cast<QWidget*>(&shell_->popupWindow()));
                popupPlace = modal->geometry();
                QTest::mouseClick(shell_->popupWindow().entry(2), Qt::LeftButton);  // キャンセル
            });
            QTest::mousePress(caption, Qt::RightButton, {}, inCaption);
            QVERIFY(!shell_->popupWindow().isVisible());
            QCOMPARE(shell_->program().module1().pickedscreen, 1);
            // The popup's top edge lies a little below the pointer and its left edge near it.
            QVERIFY2(popupPlace.top() > pointer.y() && popupPlace.top() - pointer.y() <= 15 * factor,
                     qPrintable(QString("popup at %1,%2, pointer at %3,%4").arg(popupPlace.left()).arg(popupPlace.top())
                                    .arg(pointer.x()).arg(pointer.y())));
            QVERIFY(std::abs(popupPlace.left() - pointer.x()) <= 5 * factor);
            QCOMPARE(popupPlace.size(), QSize(static_cast<int>(90 * factor), static_cast<int>(115 * factor)));
        }
    }

    // A block selected, lifted, carried, turned and put down with real mouse events lands on the same
    // cells at every size.
    void blockCarriedAndTurnedLandsOnTheSameCells() {
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            keepRedCells({{1, 1}, {2, 1}});
            bool landed = false;
            openConversionWindow([&](ConversionWindow& conversion) {
                TwipsSurface* surface = conversion.surface();
                auto send = [surface](QEvent::Type type, double x, double y, Qt::MouseButton button = Qt::NoButton) {
                    sendMouse(surface, type, surface->toPixels(QPointF(x, y)), button);
                };
                send(QEvent::MouseButtonPress, 250, 250, Qt::LeftButton);  // cell (1, 1)
                send(QEvent::MouseMove, 550, 250);                          // stretched over (2, 1)
                send(QEvent::MouseButtonRelease, 550, 250, Qt::LeftButton);
                send(QEvent::MouseMove, 1000, 2000);
                send(QEvent::MouseButtonPress, 1000, 2000, Qt::RightButton);  // 2 x 1 becomes 1 x 2
                send(QEvent::MouseButtonRelease, 1000, 2000, Qt::RightButton);
                send(QEvent::MouseMove, 1000, 2000);
                send(QEvent::MouseButtonPress, 1000, 2000, Qt::LeftButton);
                const ShapeGrid& grid = shell_->program().module1().conversion.shapegrid;
                // Centred on (1000, 2000), 310 x 610 twips, snapped to column 3 and rows 6..7.
                landed = grid[3][6] == kRed && grid[3][7] == kRed && grid[1][1] == kEmpty && grid[2][1] == kEmpty &&
                         grid[4][6] == kEmpty && grid[3][8] == kEmpty;
                QTest::mouseClick(conversion.cancelButton(), Qt::LeftButton);
            });
            QVERIFY2(landed, qPrintable(QString("at %1 x").arg(factor)));
            QVERIFY(!shell_->conversionWindow().isVisible());
            QVERIFY(!shell_->popupWindow().isVisible());
        }
    }

    // A block pressed down over red stays carried and shakes aside of its place, cells and all, then
    // stands still where it was; one over column 1, at the area's left edge, goes down.
    void refusedBlockShakesAndStaysCarried() {
        keepRedCells({{1, 1}, {2, 1}});
        bool shook = false;
        bool stillAgain = false;
        bool downAtTheEdge = false;
        openConversionWindow([&](ConversionWindow& conversion) {
            TwipsSurface* surface = conversion.surface();
            auto send = [surface](QEvent::Type type, double x, double y, Qt::MouseButton button = Qt::NoButton) {
                sendMouse(surface, type, surface->toPixels(QPointF(x, y)), button);
            };
            const auto borderAt = [&](int dx) {
                const Rectangle& block = shell_->program().form3().view().shape1.place;
                const QPoint left = surface->toPixels(QPointF(block.left, block.top + block.height / 2)).toPoint();
                return surface->grab().toImage().pixelColor(left + QPoint(dx, 0)) == QColor(192, 192, 0);
            };
            send(QEvent::MouseButtonPress, 250, 250, Qt::LeftButton);
            send(QEvent::MouseMove, 250, 250);  // the selection holds (1, 1)
            send(QEvent::MouseButtonRelease, 250, 250, Qt::LeftButton);
            send(QEvent::MouseMove, 550, 250);
            send(QEvent::MouseButtonPress, 550, 250, Qt::LeftButton);  // over (2, 1), red
            send(QEvent::MouseButtonRelease, 550, 250, Qt::LeftButton);
            shook = conversion.shakeOffset() == -5 && borderAt(-5) && !borderAt(0);
            QTRY_COMPARE(conversion.shakeOffset(), 0);
            stillAgain = borderAt(0) && shell_->program().form3().state() == ConversionState::Carrying;
            // Centred on (250, 500), the block's left at 95 snaps onto column 1, row 2.
            send(QEvent::MouseMove, 250, 500);
            send(QEvent::MouseButtonPress, 250, 500, Qt::LeftButton);
            downAtTheEdge = shell_->program().module1().conversion.shapegrid[1][2] == kRed;
            QTest::mouseClick(conversion.cancelButton(), Qt::LeftButton);
        });
        QVERIFY(shook);
        QVERIFY(stillAgain);
        QVERIFY(downAtTheEdge);
    }

    // Pages of the conversion window that go into PDF files one after another each say where they
    // went, one box at a time: the next waits until the one shown is closed.
    void printOutcomesTellOneBoxAtATime() {
        keepRedCells({{1, 1}});
        QStringList shown;
        int mostAtOnce = 0;
        const auto boxesShown = [] {
            int boxes = 0;
            for (QWidget* widget : QApplication::topLevelWidgets()) boxes += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
            return boxes;
        };
        openConversionWindow([&](ConversionWindow& conversion) {
            for (const char* file : {"/tmp/first.pdf", "/tmp/second.pdf"}) {
                shell_->send(PrintFinished{PrintingWindow::Conversion, {PrintOutcome::Kind::NoAnswerSavedPdf, file}});
            }
            for (int box = 0; box < 2; ++box) {
                QTRY_VERIFY(shell_->toldBox() && shell_->toldBox()->isVisible());
                mostAtOnce = std::max(mostAtOnce, boxesShown());
                shown << shell_->toldBox()->text();
                QTest::mouseClick(shell_->toldBox()->button(QMessageBox::Ok), Qt::LeftButton);
            }
            QTRY_COMPARE(boxesShown(), 0);
            QTest::mouseClick(conversion.cancelButton(), Qt::LeftButton);
        });
        QCOMPARE(mostAtOnce, 1);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains("first.pdf") && shown[1].contains("second.pdf"), qPrintable(shown.join(" / ")));
    }

    // Every line of the board's grid is as wide as every other, and cells differ by one pixel at most,
    // also between two whole scales; the conversion window's grid too.
    void gridLinesHaveOneWidthAtEverySize() {
        chooseGrid();
        keepRedCells({});
        window().menuAction("l2")->trigger();
        for (const double factor : {1.0, 1.13, 2.0}) {
            resizeBy(factor);
            TwipsSurface* surface = window().surface();
            const QImage board = surface->grab().toImage();
            const int y = surface->toPixels(QPointF(0, 250)).toPoint().y();  // through row 1's cells
            const int from = surface->toPixels(QPointF(60, 0)).toPoint().x();
            const int to = surface->toPixels(QPointF(4940, 0)).toPoint().x();
            checkOneWidth(board, {QPoint(from, y), QPoint(to, y)}, 17, factor);
            checkEvenCells(blackRunStarts(board, y, from, to), factor);

            openConversionWindow([&](ConversionWindow& conversion) {
                const QImage area = conversion.surface()->grab().toImage();
                const int column = conversion.surface()->toPixels(QPointF(250, 0)).toPoint().x();
                const int top = conversion.surface()->toPixels(QPointF(0, 150)).toPoint().y();
                const int bottom = conversion.surface()->toPixels(QPointF(0, 6350)).toPoint().y();
                // The 20 inner lines of the 21-cell area; the frame is drawn outside them.
                checkOneWidth(area, {QPoint(column, top), QPoint(column, bottom)}, 20, factor);
                QTest::mouseClick(conversion.cancelButton(), Qt::LeftButton);
            });
        }
    }

    // The window keeps its picture between repaints and adds only what was drawn since: the first
    // operation after a repaint, here one Bonus-mode press, must be among what it adds.
    void pressAfterARepaintShows() {
        window().menuAction("omake")->trigger();
        TwipsSurface* surface = window().surface();
        surface->grab();  // a repaint: the picture holds the new game's drawing
        const QPoint cell = surface->toPixels(QPointF(100 + 300 * 4 + 150, 100 + 300 * 4 + 150)).toPoint();  // (5, 5)
        QTest::mouseClick(surface, Qt::LeftButton, {}, cell);
        QCOMPARE(game().state().board[5][5], kRed);
        QCOMPARE(surface->grab().toImage().pixelColor(cell), QColor(255, 0, 0));
    }

    // A window keeps one picture of its drawing, no larger than the window, and none once closed: the
    // conversion window lets go of its picture and of its native window with the window system's
    // copy; the settings window, which has no drawing, never keeps one.
    void closedWindowsKeepNoPicture() {
        resizeBy(2);
        keepRedCells({{1, 1}});
        QSize shownPicture, shownDevice;
        openConversionWindow([&](ConversionWindow& conversion) {
            conversion.surface()->grab();
            shownPicture = conversion.surface()->pictureSize();
            shownDevice = conversion.surface()->size() * conversion.surface()->devicePixelRatio();
            QTest::mouseClick(conversion.cancelButton(), Qt::LeftButton);
        });
        QVERIFY(!shownPicture.isEmpty());
        QVERIFY(shownPicture.width() <= shownDevice.width() && shownPicture.height() <= shownDevice.height());
        QVERIFY(shell_->conversionWindow().surface()->pictureSize().isEmpty());
        QVERIFY(!shell_->conversionWindow().windowHandle());
        QVERIFY(!shell_->popupWindow().windowHandle());

        QSize settingsPicture(1, 1);
        onNextModal([&](QWidget* modal) {
            auto* surface = modal->findChild<TwipsSurface*>();
            surface->grab();
            settingsPicture = surface->pictureSize();
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
        QVERIFY(settingsPicture.isEmpty());
        QVERIFY(!shell_->settingsWindow().windowHandle());
    }

    // 画面１に映す paints a kept cell across the frame's line, and then the frame again, which the
    // game had drawn at its start: the frame must show over the cell.
    void frameDrawnAgainShowsOverTheShownScreen() {
        keepRedCells({{1, 1}});
        window().menuAction("l1")->trigger();
        onNextModal([this](QWidget*) { QTest::mouseClick(shell_->popupWindow().entry(1), Qt::LeftButton); });
        QTest::mousePress(window().caption(0), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!shell_->popupWindow().isVisible());
        TwipsSurface* surface = window().surface();
        const QImage board = surface->grab().toImage();
        const auto colourAt = [&](double x, double y) {
            return board.pixelColor(surface->toPixels(QPointF(x, y)).toPoint());
        };
        QCOMPARE(colourAt(250, 250), QColor(255, 0, 0));  // cell (1, 1)
        QCOMPARE(colourAt(100, 250), QColor(0, 0, 0));    // the frame's left line beside it
        QCOMPARE(colourAt(250, 100), QColor(0, 0, 0));    // and its top line above it
    }

    // 学習サポート in the conversion window, through real mouse events at design size and twice it: the
    // window grows by the aids' row; a click lifts one cell, whose carried block shows it; たしかめる,
    // ヒント and もどす say and do what the core says, and a put-down cell keeps the seams round it.
    void aidsInTheConversionWindowThroughTheMouse() {
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            keepRedCells({{1, 1}, {2, 1}, {1, 2}});
            openConversionWindow([&](ConversionWindow& conversion) {
                QCOMPARE(conversion.surface()->size(), conversion.surface()->sizeAtScale(factor / 15));
                QCOMPARE(conversion.surface()->designTwips(), QSizeF(8010, 8550));
                QVERIFY(!conversion.checkButton()->isVisible());
                QTest::mouseClick(conversion.cancelButton(), Qt::LeftButton);
            });
            chooseAids(true);
            // A failed comparison returns from the steps; the window closes all the same.
            openConversionWindow([&](ConversionWindow& conversion) {
                useAidsInTheConversionWindow(conversion, factor);
                QTest::mouseClick(conversion.cancelButton(), Qt::LeftButton);
            });
            if (QTest::currentTestFailed()) return;
            QVERIFY(!shell_->conversionWindow().isVisible());
            chooseAids(false);
        }
    }

    // 学習サポート on the main window at both sizes: it grows by the record, each placed square of side 2
    // and more shows its equation in black over the red, and the record lists the squares in order.
    void aidsOnTheMainWindow() {
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            chooseAids(true);
            QCOMPARE(window().surface()->designTwips(), QSizeF(12600, 6375));
            QCOMPARE(window().surface()->size(), window().surface()->sizeAtScale(factor / 15));
            window().menuAction("l1")->trigger();
            for (int i = 0; i < 200; ++i) shell_->program().random().queueFixed(0.2);  // every roll a 2
            roll();
            roll();
            const QPoint target = window().surface()->toPixels(QPointF(100 + 300 * 12 + 150, 100 + 300 + 150)).toPoint();
            QTest::mouseMove(window().surface(), target);
            QTest::mouseClick(window().surface(), Qt::LeftButton, {}, target);
            QCOMPARE(window().record()->count(), 2);
            QCOMPARE(window().record()->item(1)->text(), QString("2. 赤 2 × 2 ＝ 4 → あわせて 8"));
            // Columns 13..14, rows 2..3: black text in the middle of the red square.
            QCOMPARE(blackPixelsIn(QRectF(3700, 400, 600, 600)) > 0, true);
            chooseAids(false);
            QCOMPARE(window().surface()->designTwips(), QSizeF(8685, 6375));
            QCOMPARE(window().surface()->size(), window().surface()->sizeAtScale(factor / 15));
            QCOMPARE(blackPixelsIn(QRectF(3700, 400, 600, 600)), 0);
        }
    }

    // Why the game ended, in the narrow label beneath the record, runs onto a new line only between its
    // phrases, at both sizes: never 「ありま/せん」.
    void endSentenceWrapsBetweenPhrases() {
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            chooseAids(true);
            window().menuAction("l1")->trigger();
            for (int i = 0; i < 200; ++i) shell_->program().random().queueFixed(0.99);  // every roll a 6
            roll();
            // Red holds columns 6..16: the free columns 1..5 are too narrow for the next 6.
            Board board{};
            for (int x = 6; x <= kFieldCells; ++x) {
                for (int y = 1; y <= kFieldCells; ++y) board[x][y] = kRed;
            }
            SetUp(shell_->program()).board(board);
            roll();
            const std::string sentence = "赤の 6 の正方形をおく場所がもうありません\n赤 176 ます";
            QTRY_COMPARE_WITH_TIMEOUT(game().view().aids.label8, sentence, 30000);
            QLabel* label = window().endSentence();
            QCOMPARE(shownText(label), QString::fromStdString(sentence));
            const QStringList lines = wrappedLines(label);
            QVERIFY2(lines.size() > 2, qPrintable(lines.join(" / ")));  // the first line wrapped
            QStringList phrases;
            for (const std::string& phrase : phrasesOf(sentence)) phrases << QString::fromStdString(phrase).trimmed();
            for (const QString& line : lines) {
                // Each line is whole phrases, one after the other.
                while (!phrases.isEmpty() && (phrases.front().isEmpty() || phrases.front() == "\n")) phrases.removeFirst();
                QString rest = line;
                while (!rest.isEmpty() && !phrases.isEmpty() && rest.startsWith(phrases.front())) {
                    rest = rest.mid(phrases.takeFirst().size()).trimmed();
                }
                QVERIFY2(rest.isEmpty(), qPrintable("a phrase cut at " + line + " / " + rest));
            }
            chooseAids(false);
        }
    }

    // 長方形サイコロ ticked by a click in the settings: two dice side by side in the die's place, named
    // by both; the right button and 90°回転 turn the waiting rectangle, which a click then places,
    // on the same cells whatever the size.
    void rectangleTurnedAndPlacedThroughTheMouse() {
        onNextModal([this](QWidget*) {
            QCheckBox* box = shell_->settingsWindow().checkBox(CheckBox::Rectangles);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
        QVERIFY(values().rectangles);
        QWidget* surface = window().surface();
        const auto cellMiddle = [&](int column, int row) {
            return window().surface()->toPixels(QPointF(100 + 300 * (column - 1) + 150, 100 + 300 * (row - 1) + 150)).toPoint();
        };
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            window().menuAction("l1")->trigger();
            // Every tick draws たて 3 (0.4), then よこ 5 (0.7).
            for (int i = 0; i < 200; ++i) {
                shell_->program().random().queueFixed(0.4);
                shell_->program().random().queueFixed(0.7);
            }
            roll();
            QCOMPARE(game().state().board[12][1], kRed);  // the opening: columns 12..16, rows 1..3
            QCOMPARE(game().state().board[11][1], kEmpty);
            QCOMPARE(window().die()->accessibleName(), QString("サイコロ たて 3、よこ 5"));
            // The gap between the two dice shows the window's face; a die on either side of it.
            const QImage dice = window().die()->grab().toImage();
            const QPoint middle(dice.width() / 2, dice.height() / 2);
            QCOMPARE(dice.pixelColor(middle), QColor(192, 192, 192));
            QVERIFY(dice.pixelColor(dice.width() / 4, dice.height() / 2) != QColor(192, 192, 192));
            roll();
            QTest::mouseMove(surface, cellMiddle(9, 1));
            QCOMPARE(game().view().shape1.place.width, 1500.0);
            QTest::mouseClick(surface, Qt::RightButton, {}, cellMiddle(9, 1));
            QCOMPARE(game().view().shape1.place.width, 900.0);
            QCOMPARE(game().view().shape1.place.height, 1500.0);
            QCOMPARE(shownText(window().statusLine()), QString("たて 5、よこ 3 の長方形をおいてください"));
            QTest::mouseClick(surface, Qt::LeftButton, {}, cellMiddle(9, 1));
            QCOMPARE(game().state().board[9][1], kRed);  // columns 9..11, rows 1..5, beside red
            QCOMPARE(game().state().board[11][5], kRed);
            QCOMPARE(game().state().board[12][4], kEmpty);
            QCOMPARE(shell_->program().module1().game.redarea, 30);
            roll();
            QVERIFY(window().turnButton()->isVisible());
            QTest::mouseClick(window().turnButton(), Qt::LeftButton);
            QCOMPARE(game().view().shape1.place.width, 900.0);
        }
    }

    // --learning-aids: the aids are on from the start, and the settings window shows them checked.
    void startedWithTheAidsShowsThem() {
        shell_ = std::make_unique<QtShell>();
        shell_->start({true});
        shell_->showMainWindow();
        QCOMPARE(window().surface()->designTwips(), QSizeF(12600, 6375));
        QVERIFY(window().record()->isVisible());
        QVERIFY(window().menuAction("kiroku")->isVisible());
        bool checked = false;
        onNextModal([&](QWidget*) {
            checked = shell_->settingsWindow().checkBox(CheckBox::Aids)->isChecked();
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
        QVERIFY(checked);
    }

    // The class code typed into its field: OK keeps it with four digits, the main window shows it below the
    // last kept screen, whole and clear of the other controls, at 1x and 2x; emptied, it goes away.
    void classCodeFieldShowsTheCodeOnTheMainWindow() {
        QVERIFY(window().classCode()->isHidden());
        for (const double factor : {1.0, 2.0}) {
            resizeBy(factor);
            typeClassCode("12");
            QCOMPARE(values().classCode, std::optional<int>(12));
            QLabel* label = window().classCode();
            QVERIFY(label->isVisible());
            QCOMPARE(shownText(label), QString("授業コード 0012"));
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(QString("cut at %1 x").arg(factor)));
            for (QWidget* other : {static_cast<QWidget*>(window().quitButton()), static_cast<QWidget*>(window().caption(2))}) {
                QVERIFY(!label->geometry().intersects(other->geometry()));
            }
            QVERIFY(window().surface()->rect().contains(label->geometry()));
            typeClassCode("");
            QVERIFY(window().classCode()->isHidden());
        }
    }

    // --class-code 1234: the code is there from the start, in the field and on the main window.
    void startedWithAClassCodeShowsIt() {
        shell_ = std::make_unique<QtShell>();
        shell_->start({.learningAids = false, .classCode = 1234});
        shell_->showMainWindow();
        QCOMPARE(shownText(window().classCode()), QString("授業コード 1234"));
        QString field;
        onNextModal([&](QWidget*) {
            field = shell_->settingsWindow().classCodeField()->text();
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
        QCOMPARE(field, QString("1234"));
        QCOMPARE(values().classCode, std::optional<int>(1234));
    }

    // A press on 授業コード opens the class's view: the QR code decodes (zbarimg) to the page's address
    // with the code, and aids=1 once the aids are on, at 1x and 2x; without the page's address the view
    // shows the code and how to join, and no QR code.
    void projectorViewCarriesTheAddressInItsQrCode() {
        for (const bool siteGiven : {true, false}) {
            shell_ = std::make_unique<QtShell>();
            if (siteGiven) shell_->setSiteAddress("https://school.example/porukano/");
            shell_->start({.learningAids = false, .classCode = 42});
            shell_->showMainWindow();
            QTest::mouseClick(window().classCode(), Qt::LeftButton);
            ProjectorWindow& view = shell_->projectorWindow();
            QVERIFY(view.isVisible());
            QCOMPARE(view.accessibleName(), QString("授業コード 0042"));
            if (!siteGiven) {
                QVERIFY(view.address().isEmpty());
                QVERIFY(view.accessibleDescription().contains("?code=0042"));
                QCOMPARE(qrCodesIn(view), QStringList());
                continue;
            }
            QCOMPARE(view.address(), QString("https://school.example/porukano/?code=0042"));
            for (const QSize size : {QSize(960, 600), QSize(1920, 1200)}) {
                view.resize(size);
                QCOMPARE(qrCodesIn(view), QStringList{"https://school.example/porukano/?code=0042"});
            }
            chooseAids(true);
            QCOMPARE(qrCodesIn(view), QStringList{"https://school.example/porukano/?code=0042&aids=1"});
            typeClassCode("");
            QVERIFY(!view.isVisible());
        }
    }

    // A game ended with a class code shows its result card: its QR code decodes (zbarimg) to the card's
    // text, which reads back as the game's result with the 出席番号 chosen, at 1x and 2x; the picture
    // goes into a new PNG file of the folder, and the status line says so.
    void resultCardCarriesItsTextAndSavesItsPicture() {
        shell_ = std::make_unique<QtShell>();
        shell_->start({.learningAids = false, .classCode = 1234});
        shell_->showMainWindow();
        window().menuAction("l1")->trigger();
        roll();  // the class's first roll of 1234: red's 6
        QTest::mouseClick(window().quitButton(), Qt::LeftButton);
        ResultCardWindow& card = shell_->resultCardWindow();
        QVERIFY(card.isVisible());
        card.setDate(QDate(2027, 1, 2));
        card.numberBox()->setValue(12);
        const ResultReading read = decodeResult(card.resultText().toStdString());
        QVERIFY2(read.result, read.refusal.c_str());
        QCOMPARE(read.result->classCode, std::optional<int>(1234));
        QCOMPARE(read.result->red, 36);
        QCOMPARE(read.result->yellow, 0);
        QCOMPARE(read.result->squares, 1);
        QCOMPARE(read.result->number, 12);
        QCOMPARE(read.result->date, std::chrono::year_month_day(std::chrono::year(2027), std::chrono::January, std::chrono::day(2)));
        for (const int width : {720, 1440}) {
            QTemporaryDir folder;
            const QString png = folder.filePath("card.png");
            card.picture(width).save(png, "PNG");
            QCOMPARE(qrCodesInFile(png), QStringList{card.resultText()});
        }
        QTemporaryDir folder;
        card.save({folder.path()});
        const QStringList files = QDir(folder.path()).entryList({"*.png"});
        QCOMPARE(files.size(), 1);
        QVERIFY2(files[0].startsWith("ポルカノ_結果カード_"), qPrintable(files[0]));
        QCOMPARE(qrCodesInFile(QDir(folder.path()).filePath(files[0])), QStringList{card.resultText()});
        QCOMPARE(shownText(window().statusLine()), QString("結果カードを画像に保存しました"));
        QVERIFY(window().statusLine()->toolTip().contains(files[0]));
    }

private:
    QStringList qrCodesInFile(const QString& png) {
        QProcess zbar;
        zbar.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", png});
        zbar.waitForFinished(60000);
        return QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // What zbarimg reads from the QR codes of a window's picture.
    QStringList qrCodesIn(QWidget& widget) {
        QTemporaryDir folder;
        const QString png = folder.filePath("view.png");
        QCoreApplication::processEvents();
        widget.grab().save(png, "PNG");
        return qrCodesInFile(png);
    }

    // Types a text over the class code's field, as a teacher does, and presses OK.
    void typeClassCode(const QString& typed) {
        onNextModal([this, typed](QWidget*) {
            QLineEdit* field = shell_->settingsWindow().classCodeField();
            QVERIFY(field->isVisible());
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, typed);
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
    }

    void useAidsInTheConversionWindow(ConversionWindow& conversion, double factor) {
        TwipsSurface* surface = conversion.surface();
        auto send = [surface](QEvent::Type type, double x, double y, Qt::MouseButton button = Qt::NoButton) {
            sendMouse(surface, type, surface->toPixels(QPointF(x, y)), button);
        };
        auto message = [&] { return shownText(conversion.messageLabel()); };
        const ShapeGrid& grid = shell_->program().module1().conversion.shapegrid;
        QCOMPARE(surface->designTwips(), QSizeF(8010, 9720));
        QCOMPARE(surface->size(), surface->sizeAtScale(factor / 15));
        QCOMPARE(conversion.countLabel()->text(), QString("赤のます 3"));
        QVERIFY(!conversion.undoButton()->isEnabled());
        QTest::mouseClick(conversion.checkButton(), Qt::LeftButton);
        QCOMPARE(message(), QString("たて 1 × よこ 2 ＝ 2、のこり 1 で 3 ます"));

        send(QEvent::MouseButtonPress, 250, 550, Qt::LeftButton);  // (1, 2), no move
        send(QEvent::MouseButtonRelease, 250, 550, Qt::LeftButton);
        QCOMPARE(grid[1][2], kEmpty);
        send(QEvent::MouseMove, 1000, 2000);
        const QImage carried = surface->grab().toImage();
        const auto colourAt = [&](const QImage& image, double x, double y) {
            return image.pixelColor(surface->toPixels(QPointF(x, y)).toPoint());
        };
        // The carried cell inside the block, pink with a red outline, not red as the cells put down, and
        // the block's thick red border over it: 310 twips centred on the pointer.
        QCOMPARE(colourAt(carried, 1000, 2000), QColor(255, 192, 192));
        QCOMPARE(colourAt(carried, 1000 - 155, 2000), QColor(255, 0, 0));
        QCOMPARE(colourAt(carried, 1000 - 155 + 25, 2000), QColor(255, 0, 0));
        QCOMPARE(conversion.countLabel()->text(), QString("赤のます 3"));
        QTest::mouseClick(conversion.checkButton(), Qt::LeftButton);
        QCOMPARE(message(), QString("運んでいるブロックを、先においてください"));

        send(QEvent::MouseMove, 850, 300);  // centred there the block snaps to (3, 1)
        send(QEvent::MouseButtonPress, 850, 300, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, 850, 300, Qt::LeftButton);
        QCOMPARE(grid[3][1], kRed);
        const QImage placed = surface->grab().toImage();
        QCOMPARE(colourAt(placed, 850, 250), QColor(255, 0, 0));
        // The seam between (2, 1) and (3, 1), 690..710 twips: its first pixel at every size.
        QCOMPARE(colourAt(placed, 695, 250), QColor(192, 192, 192));
        QTest::mouseClick(conversion.checkButton(), Qt::LeftButton);
        QCOMPARE(message(), QString("たて 1 ます × よこ 3 ます ＝ 3 ます の長方形です"));
        QTest::mouseClick(conversion.hintButton(), Qt::LeftButton);
        QCOMPARE(message(), QString("この中に入る 3 ます の長方形は、たて 1 × よこ 3 です。たてとよこを入れかえてもできます。"));

        QTest::mouseClick(conversion.undoButton(), Qt::LeftButton);
        QCOMPARE(grid[3][1], kEmpty);
        QVERIFY(shell_->program().form3().state() == ConversionState::Carrying);
        QTest::mouseClick(conversion.undoButton(), Qt::LeftButton);
        QCOMPARE(grid[1][2], kRed);
        QVERIFY(!conversion.undoButton()->isEnabled());
        QVERIFY(!conversion.restartButton()->isEnabled());
        QCOMPARE(colourAt(surface->grab().toImage(), 250, 550), QColor(255, 0, 0));

        // The same lift and put-down, then はじめから: the opening at once.
        send(QEvent::MouseButtonPress, 250, 550, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, 250, 550, Qt::LeftButton);
        send(QEvent::MouseMove, 850, 300);
        send(QEvent::MouseButtonPress, 850, 300, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, 850, 300, Qt::LeftButton);
        QVERIFY(conversion.restartButton()->isEnabled());
        QTest::mouseClick(conversion.restartButton(), Qt::LeftButton);
        QCOMPARE(grid[1][2], kRed);
        QCOMPARE(grid[3][1], kEmpty);
        QVERIFY(!conversion.restartButton()->isEnabled());
        QCOMPARE(colourAt(surface->grab().toImage(), 850, 250), QColor(192, 192, 192));
    }

    // Black pixels of the board's picture within a rectangle in twips.
    int blackPixelsIn(const QRectF& twips) {
        TwipsSurface* surface = window().surface();
        const QImage board = surface->grab().toImage();
        const QRect pixels = QRectF(surface->toPixels(twips.topLeft()), surface->toPixels(twips.bottomRight()))
                                 .toRect()
                                 .adjusted(2, 2, -2, -2);
        int black = 0;
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) black += board.pixelColor(x, y) == QColor(0, 0, 0);
        }
        return black;
    }

    // Switches 学習サポート through the settings window, as a teacher does.
    void chooseAids(bool on) {
        onNextModal([this, on](QWidget*) {
            QCheckBox* aids = shell_->settingsWindow().checkBox(CheckBox::Aids);
            if (aids->isChecked() != on) QTest::mouseClick(aids, Qt::LeftButton, {}, QPoint(5, aids->height() / 2));
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
        QCOMPARE(shell_->program().form1().view().aids.shown, on);
    }

    static void checkOneWidth(const QImage& image, std::pair<QPoint, QPoint> span, std::size_t lines, double factor) {
        const std::vector<int> runs = blackRuns(image, span.first, span.second);
        QCOMPARE(runs.size(), lines);
        for (const int run : runs) QVERIFY2(run == runs.front(), qPrintable(QString("at %1 x").arg(factor)));
        QCOMPARE(runs.front(), std::max(1, static_cast<int>(std::lround(factor))));
    }

    static void checkEvenCells(const std::vector<int>& starts, double factor) {
        int narrowest = INT_MAX;
        int widest = 0;
        for (std::size_t i = 1; i < starts.size(); ++i) {
            narrowest = std::min(narrowest, starts[i] - starts[i - 1]);
            widest = std::max(widest, starts[i] - starts[i - 1]);
        }
        QVERIFY2(widest - narrowest <= 1, qPrintable(QString("cells of %1 to %2 pixels at %3 x")
                                                          .arg(narrowest).arg(widest).arg(factor)));
    }

    // Ticks 直線を表示 through the settings window.
    void chooseGrid() {
        onNextModal([this](QWidget*) {
            shell_->settingsWindow().checkBox(CheckBox::Dankai2)->setChecked(true);
            shell_->settingsWindow().okButton()->click();
        });
        window().menuAction("settei")->trigger();
    }

    // A Level 1 game whose board holds just these red cells ends, so that 画面２ keeps them.
    void keepRedCells(const std::vector<std::pair<int, int>>& cells) {
        window().menuAction("l1")->trigger();
        Board board{};
        for (const auto& [x, y] : cells) board[x][y] = kRed;
        SetUp(shell_->program()).board(board);
        QTest::mouseClick(window().quitButton(), Qt::LeftButton);
    }

    // Opens 画面２'s conversion window through its caption and the popup, runs `act` in it, and
    // returns once both windows are gone.
    void openConversionWindow(std::function<void(ConversionWindow&)> act) {
        onNextModal([this, act](QWidget*) {
            onNextModal([this, act](QWidget* modal) {
                QCOMPARE(modal, static_cast<QWidget*>(&shell_->conversionWindow()));
                act(shell_->conversionWindow());
            });
            QTest::mouseClick(shell_->popupWindow().entry(0), Qt::LeftButton);  // 形をすっきり
        });
        QTest::mousePress(window().caption(0), Qt::LeftButton, {}, QPoint(5, 5));
    }

    const Form1& game() const { return shell_->program().form1(); }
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
        QTRY_VERIFY(game().state().rollvalue != 0);
        QTest::mouseClick(die, Qt::LeftButton);
        QTRY_COMPARE(game().state().interval(TimerId::Timer1), 0);
        QTRY_COMPARE(game().state().rollvalue, 0);
    }

    std::unique_ptr<QtShell> shell_;
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"

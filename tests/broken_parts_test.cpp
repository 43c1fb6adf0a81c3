// Broken and missing parts around the game: die pictures that are empty, cut short, noise, huge,
// unreadable, folders, pipes or dangling links; no fonts at all, or no Japanese face of the windows'
// own; a home folder that cannot be written. Each row breaks one part and plays a short game through the real windows, in a process of
// its own: the game must play on, and no die picture may take long to load.
#include "assets/qt/face_pictures.h"
#include "base/qt/label_button.h"
#include "game/qt/main_window.h"
#include "base/qt/picture_box.h"
#include "program/qt/qt_shell.h"
#include "game/qt/splash_window.h"
#include "base/qt/twips_surface.h"
#include "screens/qt/conversion_window.h"
#include "screens/qt/popup_window.h"
#include "settings/qt/settings_window.h"
#include "support/invariants.h"

#include "tests/next_modal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

using namespace porukano;

namespace {

// A face that takes longer than this to load slows the die, which loads one on every 50 ms tick.
constexpr qint64 kSlowFaceMs = 10;
constexpr qint64 kHugePicture = 50LL * 1024 * 1024;
const char* const kPlayed = "the game played on";

// --- the broken parts, made in the folder the game is started in

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Six die pictures 1.gif .. 6.gif broken the same way; false if the part could not be made.
bool breakDiePictures(const QString& kind, const QDir& folder) {
    std::mt19937 noise(7);
    for (int face = 1; face <= 6; ++face) {
        const QString path = folder.filePath(QString::number(face) + ".gif");
        const QByteArray good = bytesOf(QStringLiteral(PORUKANO_ASSETS_DIR "/%1.gif").arg(face));
        bool made = false;
        if (kind == "empty") made = writeFile(path, {});
        if (kind == "cut short") made = writeFile(path, good.left(good.size() / 2));
        if (kind == "noise") {
            QByteArray bytes(4096, '\0');
            for (char& b : bytes) b = static_cast<char>(noise());
            made = writeFile(path, bytes);
        }
        if (kind == "huge") {
            // A real picture's start, then 50 MB of nothing: the file is sparse and costs no disk.
            QFile file(path);
            made = file.open(QIODevice::WriteOnly) && file.write(good) == good.size() && file.resize(kHugePicture);
        }
        // Root reads such a file all the same; then the row plays with readable pictures.
        if (kind == "unreadable") made = writeFile(path, good) && QFile::setPermissions(path, {});
        if (kind == "folder") made = folder.mkdir(QString::number(face) + ".gif");
        if (kind == "pipe") made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (kind == "dangling link") made = QFile::link(folder.filePath("gone.gif"), path);
        if (!made) return false;
    }
    return true;
}

// The proportional IPA face: it has Japanese glyphs, and the windows name it nowhere.
const QString kForeignJapaneseFace = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf");

// A fontconfig setup that knows only the fonts of folder/fonts, which holds `faces` as links.
QString fontsConfig(const QDir& folder, const QStringList& faces) {
    folder.mkdir("fonts");
    for (const QString& face : faces) QFile::link(face, folder.filePath("fonts/" + QFileInfo(face).fileName()));
    const QString path = folder.filePath("fonts.conf");
    writeFile(path, "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><dir>" +
                        folder.filePath("fonts").toUtf8() + "</dir><cachedir>" + folder.filePath("font-cache").toUtf8() +
                        "</cachedir></fontconfig>\n");
    return path;
}

// --- the short game, played by the child process

void answerNextBox(QMessageBox::StandardButton answer) {
    onNextModal([answer](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(answer)->click();
    });
}

class ShortGame {
public:
    explicit ShortGame(double windowShare) : shell_(windowShare) {}

    // The steps of a short game; the first that goes wrong is the answer, empty when all went well.
    std::string play() {
        shell_.start();
        QTest::keyClick(&shell_.splashWindow(), Qt::Key_Space);
        if (!QTest::qWaitFor([this] { return window().isVisible(); }, 3000)) return "no main window";
        // A box over the main window says what it found missing; the pupil dismisses it.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("told at start: %s\n", qPrintable(box->text().replace('\n', ' ')));
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
        std::printf("status line face: %s\n", qPrintable(QFontInfo(window().statusLine()->font()).family()));
        std::printf("main window at %g twips a pixel, %g device pixels a pixel\n", 1 / window().surface()->pixelsPerTwip(),
                    window().devicePixelRatioF());
        if (std::string slow = slowFaces(); !slow.empty()) return slow;

        checker_.beforeModeStart();
        window().menuAction("l1")->trigger();
        roll();
        if (!InvariantChecker::redHasItsFirstSquare(shell_.program())) return "red got no first square";
        const int firstArea = shell_.program().module1().game.redarea;
        roll();
        placeRolledSquare();
        if (shell_.program().module1().game.redarea <= firstArea && game().state().turn != kNoPlaceForPlayer) {
            return "the second square was not placed";
        }

        onNextModal([this](QWidget*) { QTest::mouseClick(shell_.settingsWindow().okButton(), Qt::LeftButton); });
        window().menuAction("settei")->trigger();

        // Printed, saved as a PDF file, or neither: the status line says which.
        answerNextBox(QMessageBox::Ok);
        window().menuAction("gamen1")->trigger();

        QTest::mouseClick(window().quitButton(), Qt::LeftButton);
        if (game().state().turn != kNoGame) return "強制終了 did not end the game";
        onNextModal([this](QWidget*) {
            onNextModal([this](QWidget*) {
                // 印刷 tells where the page went in a box of its own once the page is done with;
                // then キャンセル.
                answerNextBox(QMessageBox::Ok);
                QTest::mouseClick(shell_.conversionWindow().printButton(), Qt::LeftButton);
                const auto told = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
                if (QTest::qWaitFor([&] { return told() != nullptr; }, 30000)) told()->button(QMessageBox::Ok)->click();
                QTest::mouseClick(shell_.conversionWindow().cancelButton(), Qt::LeftButton);
            });
            QTest::mouseClick(shell_.popupWindow().entry(0), Qt::LeftButton);
        });
        QTest::mousePress(window().caption(0), Qt::LeftButton, {}, QPoint(5, 5));
        if (QApplication::activeModalWidget()) return "a modal window stayed open";

        answerNextBox(QMessageBox::Ok);
        window().menuAction("gameend")->trigger();
        if (!shell_.program().hasEnded()) return "終了 did not end the program";
        return broken_;
    }

private:
    // The shortest of three loads of each face.
    static std::string slowFaces() {
        for (int face = 1; face <= 6; ++face) {
            qint64 fastest = -1;
            for (int n = 0; n < 3; ++n) {
                QElapsedTimer clock;
                clock.start();
                loadDieFace(face);
                const qint64 took = clock.elapsed();
                if (fastest < 0 || took < fastest) fastest = took;
            }
            if (fastest > kSlowFaceMs) return "face " + std::to_string(face) + " takes " + std::to_string(fastest) + " ms";
        }
        return {};
    }

    void roll() {
        clickDie();
        QTest::qWait(150);
        clickDie();
        if (!QTest::qWaitFor([this] { return game().state().rollvalue == 0; }, 2000) && broken_.empty()) {
            broken_ = "the die does not come to rest";
        }
        check();
    }

    void clickDie() {
        checker_.beforeDieClick();
        QTest::mouseClick(window().die(), Qt::LeftButton);
        check();
    }

    void placeRolledSquare() {
        for (int x = 1; x <= kFieldCells && game().view().shape1.visible; ++x) {
            for (int y = 1; y <= kFieldCells; ++y) {
                if (!isValidPlacement(game().state().board, x, y, game().state().side, kRed)) continue;
                TwipsSurface* surface = window().surface();
                const QPoint at = surface->toPixels(QPointF(300 * x - 50, 300 * y - 50)).toPoint();
                QTest::mouseMove(surface, at);
                QTest::mouseClick(surface, Qt::LeftButton, {}, at);
                check();
                return;
            }
        }
    }

    void check() {
        for (const std::string& b : checker_.check()) {
            if (broken_.empty()) broken_ = b;
        }
    }

    const Form1& game() const { return shell_.program().form1(); }
    MainWindow& window() { return shell_.mainWindow(); }

    QtShell shell_;
    InvariantChecker checker_{shell_.program()};
    std::string broken_;
};

int playShortGame(int argc, char** argv) {
    // As the program starts: a scale factor below 1 is the windows' own, and one that cannot be used is said.
    const double windowShare = takeScaleFactorBelowOne();
    QApplication app(argc, argv);
    // A hang is a failure too, not a wait for the test's time-out.
    QTimer::singleShot(60000, [] {
        std::fputs("the short game hangs\n", stderr);
        std::_Exit(3);
    });
    ShortGame game(windowShare);
    const std::string broken = game.play();
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        return 1;
    }
    std::puts(kPlayed);
    return 0;
}

// --- a die picture that becomes a pipe now and then while the die rolls

// Puts a pipe and a good picture in turn in the place of 1.gif .. 6.gif of the working folder, each
// swap one atomic rename, until told to stop. A window that looked at a picture before it opened it
// may open the pipe, and wait there for a writer for good: while the window's ticks stand still and a
// pipe has a reader, the swapper says so and ends the process, so that a frozen window fails at once.
class PipeSwapper {
public:
    explicit PipeSwapper(const std::atomic<int>& progress) : progress_(progress) {
        for (int face = 1; face <= 6; ++face) {
            const QByteArray good = bytesOf(QStringLiteral(PORUKANO_ASSETS_DIR "/%1.gif").arg(face));
            if (!writeFile(name("good", face), good) || ::mkfifo(name("pipe", face).constData(), 0600) != 0) made_ = false;
        }
        if (made_) thread_ = std::thread([this] { swap(); });
    }
    ~PipeSwapper() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool made() const { return made_; }

private:
    static QByteArray name(const char* kind, int face) { return QByteArray(kind) + '-' + QByteArray::number(face); }

    void swap() {
        int seen = progress_;
        auto stillSince = std::chrono::steady_clock::now();
        while (!stop_) {
            for (int face = 1; face <= 6; ++face) {
                for (const char* kind : {"pipe", "good"}) {
                    const QByteArray step = name("next", face);
                    if (::link(name(kind, face).constData(), step.constData()) == 0) {
                        ::rename(step.constData(), (QByteArray::number(face) + ".gif").constData());
                    }
                }
            }
            if (progress_ != seen) {
                seen = progress_;
                stillSince = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - stillSince > std::chrono::seconds(2) && aPipeHasAReader()) {
                std::fputs("the window waits on a die picture that became a pipe\n", stderr);
                std::_Exit(4);
            }
        }
        for (int face = 1; face <= 6; ++face) {
            ::rename(name("good", face).constData(), (QByteArray::number(face) + ".gif").constData());
        }
    }

    // A pipe opened for writing without waiting opens only while someone has it open for reading.
    static bool aPipeHasAReader() {
        for (int face = 1; face <= 6; ++face) {
            const int fd = ::open(name("pipe", face).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                return true;
            }
        }
        return false;
    }

    const std::atomic<int>& progress_;
    std::atomic<bool> stop_{false};
    bool made_ = true;
    std::thread thread_;
};

// Level 1's die rolls for 60 ticks while its pictures turn into pipes and back; it must stop when
// clicked, as always.
int rollThroughPipes(int argc, char** argv) {
    QApplication app(argc, argv);
    std::atomic<int> progress{0};
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&progress] { ++progress; });
    heartbeat.start(10);
    QtShell shell;
    shell.start();
    shell.showMainWindow();
    const Form1& game = shell.program().form1();
    shell.mainWindow().menuAction("l1")->trigger();
    int ticks = 0;
    int lastFace = 0;
    {
        PipeSwapper swapper(progress);
        if (!swapper.made()) return 2;
        shell.send(DieClick{0});
        // Each tick rolls a new value from the queue, so each shows a face.
        for (int n = 0; n < 200; ++n) shell.program().random().queueFixed((n % 6 + 0.5) / 6);
        const bool rolled = QTest::qWaitFor([&] {
            if (game.view().image1Face != lastFace) ++ticks;
            lastFace = game.view().image1Face;
            return ticks >= 60;
        }, 60000);
        if (!rolled) return 3;
        shell.send(DieClick{0});
    }
    if (!QTest::qWaitFor([&] { return game.state().rollvalue == 0; })) return 3;
    std::puts(kPlayed);
    return 0;
}

}  // namespace

class BrokenPartsTest : public QObject {
    Q_OBJECT

private slots:
    void gamePlaysOn_data() {
        QTest::addColumn<QString>("pictures");  // how the die pictures in the working folder are broken
        // The fonts the row leaves: "" the machine's, "none", or "foreign" only a Japanese face that
        // the windows name nowhere; and what the row must say of them, once on standard error and in
        // a box at start (empty: nothing).
        QTest::addColumn<QString>("fonts");
        QTest::addColumn<QString>("toldOfFaces");
        QTest::addColumn<bool>("homeUnderAFile");
        // QT_SCALE_FACTOR as the row sets it (empty: unset); every row's windows open at their design size.
        QTest::addColumn<QString>("scaleFactor");
        QTest::newRow("die pictures empty") << "empty" << "" << "" << false << "";
        QTest::newRow("die pictures cut short") << "cut short" << "" << "" << false << "";
        QTest::newRow("die pictures of random bytes") << "noise" << "" << "" << false << "";
        QTest::newRow("die pictures of 50 MB") << "huge" << "" << "" << false << "";
        QTest::newRow("die pictures unreadable") << "unreadable" << "" << "" << false << "";
        QTest::newRow("die pictures are folders") << "folder" << "" << "" << false << "";
        QTest::newRow("die pictures are named pipes") << "pipe" << "" << "" << false << "";
        QTest::newRow("die pictures are dangling links") << "dangling link" << "" << "" << false << "";
        QTest::newRow("no fonts at all") << "" << "none"
                                         << "Japanese fonts not installed: IPAGothic, MotoyaLMaru. No font with "
                                            "Japanese glyphs is installed."
                                         << false << "";
        QTest::newRow("only a Japanese face of no list") << "" << "foreign"
                                                         << "Japanese fonts not installed: IPAGothic, MotoyaLMaru. "
                                                            "The windows use IPAPGothic instead."
                                                         << false << "";
        QTest::newRow("a home folder under a regular file") << "" << "" << "" << true << "";
        for (const char* factor : {"0", "-2", "1e9", "inf", "nan", "zwei"}) {
            QTest::newRow(qPrintable(QString("QT_SCALE_FACTOR %1").arg(factor))) << "" << "" << "" << false << QString(factor);
        }
    }

    void gamePlaysOn() {
        QFETCH(QString, pictures);
        QFETCH(QString, fonts);
        QFETCH(QString, toldOfFaces);
        QFETCH(bool, homeUnderAFile);
        QFETCH(QString, scaleFactor);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QDir folder(work.path());
        if (!pictures.isEmpty()) QVERIFY2(breakDiePictures(pictures, folder), "the broken pictures were not made");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            environment.remove(name);
        }
        // Pages go into the home folder, never to a printer.
        environment.insert("CUPS_SERVER", folder.filePath("no-print-server"));
        environment.insert("HOME", folder.filePath("home"));
        QVERIFY(folder.mkdir("home"));
        if (fonts == "none") environment.insert("FONTCONFIG_FILE", fontsConfig(folder, {}));
        if (fonts == "foreign") {
            if (!QFileInfo::exists(kForeignJapaneseFace)) QSKIP("the proportional IPA face is not installed");
            environment.insert("FONTCONFIG_FILE", fontsConfig(folder, {kForeignJapaneseFace}));
        }
        environment.remove("QT_SCALE_FACTOR");
        if (!scaleFactor.isEmpty()) environment.insert("QT_SCALE_FACTOR", scaleFactor);
        if (homeUnderAFile) {
            QVERIFY(writeFile(folder.filePath("a-file"), "not a folder"));
            environment.insert("HOME", folder.filePath("a-file/home"));
        }

        QProcess child;
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(work.path());
        child.start(QCoreApplication::applicationFilePath(), {"--play"});
        QVERIFY(child.waitForStarted());
        const bool finished = child.waitForFinished(90000);
        if (!finished) child.kill();
        const QByteArray output = child.readAllStandardOutput();
        const QByteArray errors = child.readAllStandardError();
        QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable("exit " + QString::number(child.exitCode()) + ": " + QString::fromUtf8(errors.right(2000))));
        QVERIFY(output.contains(kPlayed));
        const QString out = QString::fromUtf8(output);
        const QString err = QString::fromUtf8(errors);
        QCOMPARE(err.count("Japanese fonts not installed"), toldOfFaces.isEmpty() ? 0 : 1);
        QCOMPARE(out.count("told at start:"), toldOfFaces.isEmpty() ? 0 : 1);
        if (!toldOfFaces.isEmpty()) {
            QVERIFY2(err.contains("porukano: " + toldOfFaces), qPrintable(err.right(2000)));
            QVERIFY2(out.contains(toldOfFaces), qPrintable(out));
        }
        if (fonts == "foreign") QVERIFY2(out.contains("status line face: IPAPGothic"), qPrintable(out));
        // One sentence for a scale factor no window can be shown at, and the windows at their design
        // size whatever the row set: 15 twips to a pixel, one device pixel to a pixel.
        const QString scaleSentence = "porukano: QT_SCALE_FACTOR \"" + scaleFactor +
                                      "\" is not a scale from 0.25 to 10, so the windows open at scale 1.\n";
        QCOMPARE(err.count("QT_SCALE_FACTOR"), scaleFactor.isEmpty() ? 0 : 1);
        if (!scaleFactor.isEmpty()) QVERIFY2(err.contains(scaleSentence), qPrintable(err.right(2000)));
        QVERIFY2(out.contains("main window at 15 twips a pixel, 1 device pixels a pixel"), qPrintable(out));
    }

    // A die picture swapped for a pipe between a look at it and its opening does not freeze the window.
    void dieRollsOnWhilePicturesTurnIntoPipes() {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QProcess child;
        child.setWorkingDirectory(work.path());
        child.start(QCoreApplication::applicationFilePath(), {"--roll-through-pipes"});
        QVERIFY(child.waitForStarted());
        const bool finished = child.waitForFinished(90000);
        if (!finished) child.kill();
        const QByteArray errors = child.readAllStandardError();
        QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable("exit " + QString::number(child.exitCode()) + ": " + QString::fromUtf8(errors.right(2000))));
        QVERIFY(child.readAllStandardOutput().contains(kPlayed));
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--play") return playShortGame(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--roll-through-pipes") return rollThroughPipes(argc, argv);
    QCoreApplication app(argc, argv);
    BrokenPartsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "broken_parts_test.moc"

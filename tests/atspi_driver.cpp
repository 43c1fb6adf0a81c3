// The game for the screen-reader test (tests/atspi_test.py), on a real display with Qt's AT-SPI bridge:
// it plays a step of Level 1 with 学習サポート for each word it reads on standard input, and says on
// standard output what the windows then show, for the test to hear the same from the reader's side.
//
//   look    nothing                               says: status <the status line>
//   l1      レベル１ from the menu                 says: status <...>
//   roll    Space on the board, ten ticks pass    says: status <...>
//   stop    Space, until the die rests            says: stopped <face>, status <...>, record <newest line>
//   quit    ends
// Each answer ends with the line "ok".
#include "base/speech.h"
#include "base/qt/twips_surface.h"
#include "game/qt/main_window.h"
#include "program/qt/qt_shell.h"

#include <QAction>
#include <QApplication>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

using namespace porukano;

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class Driver {
public:
    Driver() {
        shell_.start({true});
        shell_.showMainWindow();
        window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window())) say("the main window did not become active");
    }

    bool step(const std::string& word) {
        const Form1& game = shell_.program().form1();
        QWidget* board = window().surface();
        if (word == "l1") window().menuAction("l1")->trigger();
        if (word == "roll") {
            // Every tick rolls another face, so a name that followed the die would change on each.
            for (int n = 0; n < 400; ++n) shell_.program().random().queueFixed((n % 6 + 0.5) / 6);
            QTest::keyClick(board, Qt::Key_Space);
            int ticks = 0;
            int face = game.view().image1Face;
            if (!QTest::qWaitFor([&] {
                if (game.view().image1Face != face) ++ticks;
                face = game.view().image1Face;
                return ticks >= 10;
            })) {
                say("the die did not roll");
            }
        }
        if (word == "stop") {
            QTest::keyClick(board, Qt::Key_Space);
            if (!QTest::qWaitFor([&] { return game.state().rollvalue == 0 && !game.state().finalTickPending; })) {
                say("the die did not stop");
            }
            say("stopped " + numberWords(std::to_string(game.view().image2Face)));
        }
        if (word == "quit") return false;
        // What the reader is to hear: the readings and the numbers as words, worked out by the core.
        say("status " + spokenText(game.view().label1.ruby()));
        if (!game.view().aids.list1.empty()) say("record " + spokenText(rubyLiteral(game.view().aids.list1.back().text)));
        say("ok");
        return true;
    }

private:
    MainWindow& window() { return shell_.mainWindow(); }

    QtShell shell_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Driver driver;
    say("ready");
    QSocketNotifier input(0, QSocketNotifier::Read);
    // exit, not quit: the main window refuses to close before the game has ended.
    QObject::connect(&input, &QSocketNotifier::activated, [&driver] {
        std::string word;
        if (!std::getline(std::cin, word) || !driver.step(word)) QApplication::exit(0);
    });
    return QApplication::exec();
}

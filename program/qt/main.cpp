// ポルカノ: starts the splash window, which gives way to the main window. Each start word is an option
// of the command line (--learning-aids starts it with 学習サポート on, as the desktop entry's second
// action does).
#include "base/start_options.h"
#include "program/qt/qt_shell.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstring>
#include <vector>

namespace {

// Whether the command line asks for something that a terminal answers: help or the version.
bool asksTheTerminal(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* word : {"-h", "--help", "-help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], word) == 0) return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication::setApplicationName("porukano");
    QApplication::setApplicationVersion(PORUKANO_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription("ポルカノ：面積を学ぶゲーム");
    parser.addHelpOption();
    parser.addVersionOption();
    std::vector<QCommandLineOption> options;
    for (const porukano::StartWord& w : porukano::startWords()) {
        options.emplace_back(QString::fromUtf8(w.word), QString::fromUtf8(w.meaning));
        parser.addOption(options.back());
    }
    // Help and the version need no display: they are answered before the window system is asked for,
    // and the program ends there.
    if (asksTheTerminal(argc, argv)) {
        QCoreApplication terminal(argc, argv);
        parser.process(terminal);
    }
    const double windowShare = porukano::takeScaleFactorBelowOne();
    QApplication app(argc, argv);
    porukano::setUpApplication();
    // An option it does not know is named on standard error, and the program does not start.
    parser.process(app);
    porukano::StartOptions start;
    for (std::size_t i = 0; i < options.size(); ++i) start.*porukano::startWords()[i].option = parser.isSet(options[i]);
    porukano::QtShell shell(windowShare);
    shell.endOnSignals();
    shell.start(start);
    return QApplication::exec();
}

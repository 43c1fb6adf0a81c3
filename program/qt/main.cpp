// ポルカノ: starts the splash window, which gives way to the main window. Each start word is an option
// of the command line (--learning-aids starts it with 学習サポート on, as the desktop entry's second
// action does).
#include "base/start_options.h"
#include "program/qt/qt_shell.h"

#include <QApplication>
#include <QCommandLineParser>

#include <vector>

int main(int argc, char** argv) {
    const double windowShare = porukano::takeScaleFactorBelowOne();
    QApplication app(argc, argv);
    porukano::setUpApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription("ポルカノ：面積を学ぶゲーム");
    parser.addHelpOption();
    std::vector<QCommandLineOption> options;
    for (const porukano::StartWord& w : porukano::startWords()) {
        options.emplace_back(QString::fromUtf8(w.word), QString::fromUtf8(w.meaning));
        parser.addOption(options.back());
    }
    // An option it does not know is named on standard error, and the program does not start.
    parser.process(app);
    porukano::StartOptions start;
    for (std::size_t i = 0; i < options.size(); ++i) start.*porukano::startWords()[i].option = parser.isSet(options[i]);
    porukano::QtShell shell(windowShare);
    shell.start(start);
    return QApplication::exec();
}

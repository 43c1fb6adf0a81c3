// ポルカノ: starts the splash window, which gives way to the main window. --learning-aids starts it with
// 学習サポート on, as the desktop entry's second action does.
#include "program/qt/qt_shell.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    const double windowShare = porukano::takeScaleFactorBelowOne();
    QApplication app(argc, argv);
    porukano::setUpApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription("ポルカノ：面積を学ぶゲーム");
    parser.addHelpOption();
    const QCommandLineOption learningAids("learning-aids", "学習サポートをオンにして始めます（設定の「学習サポート」）。");
    parser.addOption(learningAids);
    // An option it does not know is named on standard error, and the program does not start.
    parser.process(app);
    porukano::QtShell shell(windowShare);
    shell.start({parser.isSet(learningAids)});
    return QApplication::exec();
}

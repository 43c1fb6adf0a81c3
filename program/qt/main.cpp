// ポルカノ: starts the splash window, which gives way to the main window. Each start word is an option
// of the command line (--learning-aids starts it with 学習サポート on, as the desktop entry's second
// action does; --class-code 1234 with a class code; --ask-class-code opens the settings at the class
// code's field, as the third action does).
#include "base/class_dice.h"
#include "base/start_options.h"
#include "program/qt/qt_shell.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>
#include <string>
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
        options.emplace_back(QString::fromUtf8(w.word), QString::fromUtf8(w.meaning), QString::fromUtf8(w.numberName));
        parser.addOption(options.back());
    }
    const QCommandLineOption askClassCode("ask-class-code", "設定の画面を開いて、授業コードを入力してから始めます。");
    parser.addOption(askClassCode);
    const QCommandLineOption siteAddress("site-address",
                                         "学校のポルカノのページのアドレス（https://…）。授業コードの大きな表示に、そのコードつきのアドレスのQRコードを出します。",
                                         "URL");
    parser.addOption(siteAddress);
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
    // The options given are read as the start words they are, so that a number is checked as a start line's.
    std::vector<std::string> words;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!parser.isSet(options[i])) continue;
        words.emplace_back(porukano::startWords()[i].word);
        if (!porukano::startWords()[i].numberName.empty()) words.push_back(parser.value(options[i]).toStdString());
    }
    const porukano::StartReading start = porukano::readStartWords(words);
    if (!start.refusal.empty()) {
        std::fprintf(stderr, "porukano: %s\n", start.refusal.c_str());
        return 1;
    }
    const std::string site = parser.value(siteAddress).toStdString();
    if (const std::string refusal = porukano::siteAddressRefusal(site); parser.isSet(siteAddress) && !refusal.empty()) {
        std::fprintf(stderr, "porukano: --site-address: %s\n", refusal.c_str());
        return 1;
    }
    porukano::QtShell shell(windowShare);
    shell.setSiteAddress(site);
    shell.endOnSignals();
    if (parser.isSet(askClassCode)) shell.askForClassCodeAtStart();
    shell.start(start.options);
    return QApplication::exec();
}

// ポルカノ: starts the splash window, which gives way to the main window.
#include "program/qt/qt_shell.h"

#include <QApplication>

int main(int argc, char** argv) {
    const double windowShare = porukano::takeScaleFactorBelowOne();
    QApplication app(argc, argv);
    porukano::setUpApplication();
    porukano::QtShell shell(windowShare);
    shell.start();
    return QApplication::exec();
}

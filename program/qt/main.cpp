// ポルカノ: starts the splash window, which gives way to the main window.
#include "program/qt/qt_shell.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    porukano::setUpApplication();
    porukano::QtShell shell;
    shell.start();
    return QApplication::exec();
}

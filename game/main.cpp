// ポルカノ: starts the splash window, which gives way to the main window.
#include "assets/face_pictures.h"
#include "game/qt_shell.h"
#include "game/window_fonts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("porukano");
    QApplication::setWindowIcon(porukano::programIcon());
    // Message boxes and menus speak Japanese in a Japanese face, whatever the desktop's default.
    QApplication::setFont(porukano::windowFont(porukano::FontFace::Gothic, 9, 1.0 / 15));
    porukano::QtShell shell;
    shell.start();
    return QApplication::exec();
}

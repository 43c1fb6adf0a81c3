// porukano-bench-bare: the bare program that the game's start and memory are measured against: the
// main window's picture and texts as the game starts, in one widget, linked to Qt's widgets alone.
#include "base/qt/window_fonts.h"
#include "base/qt/window_placement.h"
#include "tools/bench_reference.h"

#include <QApplication>

int main(int argc, char** argv) {
    using namespace porukano;
    QApplication app(argc, argv);
    const DisplayList nothing;
    bench::BareWindow window(mainDesign(), QColor(192, 192, 192), nothing,
                             {"Label1", "Image1", "Image2", "Label2(0)", "Label2(1)", "Label2(2)", "Command1"});
    window.setText("Label1", "ニューゲームを押してゲームを始めましょう！");
    window.resize(window.sizeAtScale(kDesignPixelsPerTwip));
    centreOnScreen(&window);
    window.show();
    return QApplication::exec();
}

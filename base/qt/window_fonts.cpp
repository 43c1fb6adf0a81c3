// Font families and sizes for every control, scaled with its window.
#include "base/qt/window_fonts.h"

#include "base/pixels.h"

#include <QHash>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace porukano {

namespace {

QStringList gothicFamilies() {
    return {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック", "Noto Sans CJK JP", "VL Gothic",
            "TakaoGothic"};
}

QStringList roundedFamilies() {
    QStringList families{"HG丸ｺﾞｼｯｸM-PRO", "HGMaruGothicMPRO", "MotoyaLMaru", "モトヤLマルベリ3等幅"};
    return families + gothicFamilies();
}

}  // namespace

// Every control asks for its font again at every new size: each font is made once and kept.
QFont windowFont(FontFace face, double points, double pixelsPerTwip, bool bold, bool italic) {
    const int pixels = fontPixels(points, pixelsPerTwip);
    static QHash<int, QFont> made;
    const int key = pixels * 8 + (face == FontFace::Gothic ? 0 : 4) + (bold ? 2 : 0) + (italic ? 1 : 0);
    const auto found = made.constFind(key);
    if (found != made.constEnd()) return *found;
    QFont font;
    font.setFamilies(face == FontFace::Gothic ? gothicFamilies() : roundedFamilies());
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    made.insert(key, font);
    return font;
}

QFont windowFont(const ControlFont& font, double pixelsPerTwip) {
    return windowFont(font.face, font.points, pixelsPerTwip, font.bold, font.italic);
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

}  // namespace porukano

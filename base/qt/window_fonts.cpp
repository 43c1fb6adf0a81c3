// Font families and sizes for every control, scaled with its window.
#include "base/qt/window_fonts.h"

#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <cmath>

namespace porukano {

namespace {

constexpr double kTwipsPerPoint = 20;

QStringList gothicFamilies() {
    return {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック", "Noto Sans CJK JP", "VL Gothic",
            "TakaoGothic"};
}

QStringList roundedFamilies() {
    QStringList families{"HG丸ｺﾞｼｯｸM-PRO", "HGMaruGothicMPRO", "MotoyaLMaru", "モトヤLマルベリ3等幅"};
    return families + gothicFamilies();
}

}  // namespace

QFont windowFont(FontFace face, double points, double pixelsPerTwip, bool bold, bool italic) {
    QFont font;
    font.setFamilies(face == FontFace::Gothic ? gothicFamilies() : roundedFamilies());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kTwipsPerPoint * pixelsPerTwip))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

}  // namespace porukano

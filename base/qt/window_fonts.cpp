// Font families and sizes for every control, scaled with its window, and the size and place of a
// window on its screen.
#include "base/qt/window_fonts.h"

#include "base/pixels.h"

#include <QFontDatabase>
#include <QMargins>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

QStringList gothicFamilies() {
    return {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック", "Noto Sans CJK JP", "VL Gothic",
            "TakaoGothic"};
}

// The rounded faces alone, without the gothic ones that stand in for them.
QStringList ownRoundedFamilies() { return {"HG丸ｺﾞｼｯｸM-PRO", "HGMaruGothicMPRO", "MotoyaLMaru", "モトヤLマルベリ3等幅"}; }

QStringList roundedFamilies() { return ownRoundedFamilies() + gothicFamilies(); }

// Whether one of the families is installed.
bool anyInstalled(const QStringList& families) {
    return std::any_of(families.begin(), families.end(), [](const QString& f) { return QFontDatabase::hasFamily(f); });
}

JapaneseFaces findJapaneseFaces() {
    JapaneseFaces found;
    if (!anyInstalled(gothicFamilies())) found.missing << "IPAGothic";
    if (!anyInstalled(ownRoundedFamilies())) found.missing << "MotoyaLMaru";
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!found.missing.isEmpty() && !japanese.isEmpty()) found.standIn = japanese.front();
    return found;
}

// Room for the window system's frame: known once the window has been shown; before, a title bar and
// borders as most desktops draw them, in the screen's own pixels; none for a window without a frame.
QMargins frameAround(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return {};
    const QWindow* handle = window->windowHandle();
    if (handle && !handle->frameMargins().isNull()) return handle->frameMargins();
    const double ratio = window->screen() ? window->screen()->devicePixelRatio() : 1;
    const auto logical = [ratio](int devicePixels) { return static_cast<int>(std::ceil(devicePixels / ratio)); };
    return {logical(8), logical(40), logical(8), logical(8)};
}

}  // namespace

const JapaneseFaces& japaneseFaces() {
    static const JapaneseFaces found = findJapaneseFaces();
    return found;
}

QString missingFacesMessage() {
    const JapaneseFaces& faces = japaneseFaces();
    if (faces.missing.isEmpty()) return {};
    const QString names = faces.missing.join("、");
    const QString japanese = faces.standIn.isEmpty()
                                 ? "日本語の書体 " + names + " が見つからず、日本語の文字を表示できる書体もありません。"
                                 : "日本語の書体 " + names + " が見つからないので、" + faces.standIn + " で表示します。";
    const QString english = "Japanese fonts not installed: " + faces.missing.join(", ") + ". " +
                            (faces.standIn.isEmpty() ? QString("No font with Japanese glyphs is installed.")
                                                     : "The windows use " + faces.standIn + " instead.");
    return japanese + "\n" + english +
           "\nInstall them with: sudo apt install fonts-ipafont-gothic fonts-motoya-l-maruberi";
}

QFont windowFont(FontFace face, double points, double pixelsPerTwip, bool bold, bool italic) {
    QFont font;
    QStringList families = face == FontFace::Gothic ? gothicFamilies() : roundedFamilies();
    if (!japaneseFaces().standIn.isEmpty()) families << japaneseFaces().standIn;
    font.setFamilies(families);
    font.setPixelSize(fontPixels(points, pixelsPerTwip));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont windowFont(const ControlFont& font, double pixelsPerTwip) {
    return windowFont(font.face, font.points, pixelsPerTwip, font.bold, font.italic);
}

double scaleThatFits(const QWidget* window, QSizeF twips, QSize extra, double wanted) {
    const QScreen* screen = window->screen();
    if (!screen || twips.isEmpty()) return wanted;
    // A pixel to spare, since sizes are rounded to whole pixels.
    const QSize room = screen->availableGeometry().size().shrunkBy(frameAround(window)) - extra - QSize(1, 1);
    const double fits = std::min(room.width() / twips.width(), room.height() / twips.height());
    return std::clamp(fits, 0.001, wanted);
}

double smallestScale(const QWidget* window, double opensAt) {
    const double ratio = window->screen() ? window->screen()->devicePixelRatio() : 1;
    return std::min(kSmallestLegibleShare * kDesignPixelsPerTwip / ratio, opensAt);
}

// A top-level window's move() places its frame's top-left corner.
void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    QRect frame = window->geometry().marginsAdded(frameAround(window));
    frame.moveCenter(room.center());
    frame.moveTopLeft(QPoint(std::max(frame.left(), room.left()), std::max(frame.top(), room.top())));
    window->move(frame.topLeft());
}

}  // namespace porukano

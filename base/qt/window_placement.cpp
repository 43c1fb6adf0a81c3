// Windows fitted to the screen they open on, with room for the window system's frame.
#include "base/qt/window_placement.h"

#include "base/controls.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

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

double scaleThatFits(const QWidget* window, QSizeF twips, QSize extra, double wanted) {
    const QScreen* screen = window->screen();
    if (!screen || twips.isEmpty()) return wanted;
    // A pixel to spare, since sizes are rounded to whole pixels.
    const QSize room = screen->availableGeometry().size().shrunkBy(frameAround(window)) - extra - QSize(1, 1);
    const double fits = std::min(room.width() / twips.width(), room.height() / twips.height());
    return std::clamp(fits, 0.001, wanted);
}

double legibleScale(const QWidget* window) {
    const double ratio = window->screen() ? window->screen()->devicePixelRatio() : 1;
    return kSmallestLegibleShare * kDesignPixelsPerTwip / ratio;
}

double smallestScale(const QWidget* window, double opensAt) { return std::min(legibleScale(window), opensAt); }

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

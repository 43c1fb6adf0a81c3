// The benchmarks' eye on the X display, from outside the programs they start: when a program maps a
// window, and when its first picture has reached the screen.
#pragma once

#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace porukano::bench {

class DisplayWatch {
public:
    // Its own connection to $DISPLAY; what the screen shows now is what a program's window covers.
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    bool connected() const { return connection_ != nullptr; }
    // Forgets windows mapped so far.
    void drainEvents();
    // The next top-level window of some size mapped within `timeoutMs`, in screen pixels.
    std::optional<QRect> nextMappedWindow(int timeoutMs);
    // Waits until the middle of the window no longer shows what was there before: it has been painted.
    bool waitUntilPainted(const QRect& window, int timeoutMs);

private:
    std::vector<std::uint8_t> patch(const QRect& area) const;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    QRect screen_;
    std::vector<std::uint8_t> before_;  // the whole screen as it was at the start, 4 bytes a pixel
};

}  // namespace porukano::bench

// Map notifications of the root window's children, and small pieces of the screen read back.
#include "tools/bench_display.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace porukano::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPatchPixels = 16;
constexpr int kSmallestWindow = 100;  // smaller windows (a toolkit's helpers) are not what a pupil sees

// Never negative, so a deadline that has passed gives 0 and not a negative timeout, which poll
// would take as waiting for ever. Part milliseconds are cut off: 0.9 ms left counts as 0.
int msLeft(Clock::time_point until) {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count()));
}

}  // namespace

DisplayWatch::DisplayWatch() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The display string may name a screen other than the first; xcb_connect put its number in
    // screenNumber, and the iterator has to be stepped there.
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    root_ = screens.data->root;
    screen_ = QRect(0, 0, screens.data->width_in_pixels, screens.data->height_in_pixels);
    // Selected on the root, this mask reports the mapping of its direct children, whichever client
    // owns them.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    before_ = patch(screen_);
}

DisplayWatch::~DisplayWatch() {
    if (connection_) xcb_disconnect(connection_);
}

// Reads the pixels of the root window, with the windows over it, as raw server bytes. The reply is
// malloc'd by xcb, hence the copy and the free; a failed request gives an empty vector.
std::vector<std::uint8_t> DisplayWatch::patch(const QRect& area) const {
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area.x()),
                      static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), ~0U);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
    if (!reply) return {};
    const std::uint8_t* data = xcb_get_image_data(reply);
    std::vector<std::uint8_t> bytes(data, data + xcb_get_image_data_length(reply));
    std::free(reply);
    return bytes;
}

void DisplayWatch::drainEvents() {
    xcb_flush(connection_);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

std::optional<QRect> DisplayWatch::nextMappedWindow(int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Requests still in xcb's buffer must go out before the wait, as poll only watches the socket.
    xcb_flush(connection_);
    while (true) {
        // xcb's own queue is emptied before each poll: events read from the socket while waiting
        // for a geometry reply lie there, and poll would not wake for them.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // The top bit marks events sent by another client with SendEvent; masking it leaves
            // the plain event type.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (!mapped) continue;
            xcb_get_geometry_reply_t* geometry =
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
            // The window may be gone again by the time it is asked about; it is then passed over.
            if (!geometry) continue;
            const QRect place(geometry->x, geometry->y, geometry->width, geometry->height);
            std::free(geometry);
            if (place.width() >= kSmallestWindow && place.height() >= kSmallestWindow) return place & screen_;
        }
        if (msLeft(until) == 0) return std::nullopt;
        pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&wait, 1, msLeft(until));
    }
}

bool DisplayWatch::waitUntilPainted(const QRect& window, int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // For a 400x300 window at (0, 0) the centre is (199, 149), so the square starts at (191, 141)
    // and ends with row 156.
    const QRect middle(window.center() - QPoint(kPatchPixels / 2, kPatchPixels / 2), QSize(kPatchPixels, kPatchPixels));
    std::vector<std::uint8_t> was;
    for (int row = middle.top(); row <= middle.bottom(); ++row) {
        // Rows in before_ follow each other without padding: on a screen 1920 wide, row 141,
        // column 191 starts at byte 4 * (141 * 1920 + 191) = 1083644.
        const auto* start = before_.data() + 4 * (static_cast<std::size_t>(row) * screen_.width() + middle.left());
        was.insert(was.end(), start, start + 4 * kPatchPixels);
    }
    while (msLeft(until) > 0) {
        const std::vector<std::uint8_t> now = patch(middle);
        // A failed read is empty, so its size differs and the loop tries again instead of taking
        // it for a painted window.
        if (now.size() == was.size() && std::memcmp(now.data(), was.data(), was.size()) != 0) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return false;
}

}  // namespace porukano::bench

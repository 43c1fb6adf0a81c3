// The text form of every event: one line for each, one name for each value of every enum an event
// carries, one reading of a line and one writing. A scenario script, a browser session and a replay
// of the fuzzer are lines of this form; a new event or enum value is added here and nowhere else.
#pragma once

#include "base/event.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace porukano {

// Every value of an enum with its name in lines, in the enum's order.
template <typename Enum>
using NameTable = std::span<const std::pair<Enum, std::string_view>>;

template <typename Enum>
NameTable<Enum> namesOf();
template <> NameTable<MenuItem> namesOf<MenuItem>();             // menu l1, menu gamen3, ...
template <> NameTable<Key> namesOf<Key>();                       // key space, key r, ...
template <> NameTable<MouseButton> namesOf<MouseButton>();       // press X Y right
template <> NameTable<MouseAction> namesOf<MouseAction>();       // press, move, release
template <> NameTable<FingerAction> namesOf<FingerAction>();     // finger down X Y, finger lift, ...
template <> NameTable<PointerWindow> namesOf<PointerWindow>();   // conv press ...; the main window's go bare
template <> NameTable<PopupEntry> namesOf<PopupEntry>();         // popup convert
template <> NameTable<ConversionButton> namesOf<ConversionButton>();  // conv print, conv undo, ...
template <> NameTable<CheckBox> namesOf<CheckBox>();             // check dankai2 1, check aids 0
template <> NameTable<TimerId> namesOf<TimerId>();               // tick timer1
template <> NameTable<PrintingWindow> namesOf<PrintingWindow>(); // print-end conv ...
template <> NameTable<PrintOutcome::Kind> namesOf<PrintOutcome::Kind>();  // print-end main no-printer ...

template <typename Enum>
std::string_view nameOf(Enum value) {
    for (const auto& [known, name] : namesOf<Enum>()) {
        if (known == value) return name;
    }
    return {};
}

template <typename Enum>
std::optional<Enum> valueNamed(std::string_view name) {
    for (const auto& [value, known] : namesOf<Enum>()) {
        if (known == name) return value;
    }
    return std::nullopt;
}

// What a line says: the event it writes, or why it writes none.
struct EventReading {
    std::optional<Event> event;
    std::string refusal;  // set exactly when there is no event
};

// The event of one line. A click on the die or a key that gives no time of day happens at `now`
// (ms since midnight). Blank lines, comments and the lines of other commands are refused too.
EventReading readEventLine(std::string_view line, long long now);

// The line of an event; reading it back gives the same event. A move carries no button.
std::string eventLine(const Event& event);

}  // namespace porukano

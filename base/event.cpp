// The names of the menu items and the keys, as scripts write them.
#include "base/event.h"

#include <array>
#include <utility>

namespace porukano {

namespace {

// Translates menu items and keys to and from their script names through two constant tables, and
// arrow keys into cell steps. Both directions of a translation scan the same table, so a name that
// is written can be read back.
constexpr std::array<std::pair<MenuItem, std::string_view>, 11> kMenuNames{{
    {MenuItem::Sinnki, "sinnki"}, {MenuItem::L1, "l1"},         {MenuItem::L2, "l2"},
    {MenuItem::Omake, "omake"},   {MenuItem::Settei, "settei"}, {MenuItem::Gameend, "gameend"},
    {MenuItem::Gamen1, "gamen1"}, {MenuItem::Gamen2, "gamen2"}, {MenuItem::Gamen3, "gamen3"},
    {MenuItem::Gamen4, "gamen4"}, {MenuItem::Kiroku, "kiroku"},
}};

// The size must equal the number of rows: a spare row would be zero-filled and pair Key::Space
// with an empty name, which keyNamed could then find.
constexpr std::array<std::pair<Key, std::string_view>, 10> kKeyNames{{
    {Key::Space, "space"}, {Key::Enter, "enter"}, {Key::Left, "left"}, {Key::Right, "right"}, {Key::Up, "up"},
    {Key::Down, "down"},   {Key::Tab, "tab"},     {Key::R, "r"},       {Key::Y, "y"},         {Key::Delete, "delete"},
}};

template <typename Value, std::size_t N>
std::string_view nameIn(const std::array<std::pair<Value, std::string_view>, N>& names, Value value) {
    for (const auto& [known, name] : names) {
        if (known == value) return name;
    }
    // A value without a row gives an empty name, not an error, so a new enumerator needs its row
    // here.
    return {};
}

template <typename Value, std::size_t N>
std::optional<Value> valueIn(const std::array<std::pair<Value, std::string_view>, N>& names, std::string_view name) {
    for (const auto& [value, known] : names) {
        if (known == name) return value;
    }
    // The comparison is exact, case included: "Left" finds no key.
    return std::nullopt;
}

}  // namespace

// Rows count downwards, so Up is {0, -1}. No arrow gives {0, 0}; a key that moves nothing is told
// by the empty optional.
std::optional<CellStep> arrowStep(Key key) {
    switch (key) {
        case Key::Left: return CellStep{-1, 0};
        case Key::Right: return CellStep{1, 0};
        case Key::Up: return CellStep{0, -1};
        case Key::Down: return CellStep{0, 1};
        default: return std::nullopt;
    }
}

std::string_view keyName(Key key) { return nameIn(kKeyNames, key); }

std::optional<Key> keyNamed(std::string_view name) { return valueIn(kKeyNames, name); }

std::string_view menuItemName(MenuItem item) { return nameIn(kMenuNames, item); }

std::optional<MenuItem> menuItemNamed(std::string_view name) { return valueIn(kMenuNames, name); }

}  // namespace porukano

// The names of the menu items.
#include "base/event.h"

#include <array>
#include <utility>

namespace porukano {

namespace {

constexpr std::array<std::pair<MenuItem, std::string_view>, 11> kMenuNames{{
    {MenuItem::Sinnki, "sinnki"}, {MenuItem::L1, "l1"},         {MenuItem::L2, "l2"},
    {MenuItem::Omake, "omake"},   {MenuItem::Settei, "settei"}, {MenuItem::Gameend, "gameend"},
    {MenuItem::Gamen1, "gamen1"}, {MenuItem::Gamen2, "gamen2"}, {MenuItem::Gamen3, "gamen3"},
    {MenuItem::Gamen4, "gamen4"}, {MenuItem::Kiroku, "kiroku"},
}};

}  // namespace

std::string_view menuItemName(MenuItem item) {
    for (const auto& [known, name] : kMenuNames) {
        if (known == item) return name;
    }
    return {};
}

std::optional<MenuItem> menuItemNamed(std::string_view name) {
    for (const auto& [item, known] : kMenuNames) {
        if (known == name) return item;
    }
    return std::nullopt;
}

}  // namespace porukano

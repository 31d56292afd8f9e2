#pragma once
// The designers' sheet of the weapons: names, toggle labels, templates and
// the menu's picture and font. Kept for the menus to come; nothing in play
// reads it.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/Handle.h"
#include "platform/Object.h"

namespace Tolvex {

struct Weapons {
    std::vector<std::string> wep;
    std::vector<std::string> toggles;
    std::vector<tvx::Ref<tvx::Object>> templates;
    std::string t;        // sprite name
    std::string MainFont; // font name
};
BOOST_DESCRIBE_STRUCT(Weapons, (), (wep, toggles, templates, t, MainFont))

} // namespace Tolvex

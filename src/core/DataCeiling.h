#pragma once
// Counts read from data get a ceiling: a value above it is a slip in a prefab
// or scene (a count of 2,147,483,647 would loop for ever), so it is brought down
// to the ceiling with one log line that names the file, the object and the field.
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace Tolvex {

// "prefabs/player/player.json: Machine Gun": the file of the nearest prefab
// the object belongs to (itself or an ancestor), then the object's name; the
// name alone for an object of no prefab; "(no object)" for none.
std::string whereIs(const tvx::Object* object);

// `value` when it is at most `most`; otherwise `most`, logging
// "<where>: <field> of <value> is more than <most>; <most> used."
int keepUnder(int value, int most, const tvx::Object* owner, std::string_view field);

} // namespace Tolvex

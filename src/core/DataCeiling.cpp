/*
 * Names an object by its nearest prefab for the log, and lowers counts that exceed their ceiling.
 */
#include "core/DataCeiling.h"

#include "platform/Log.h"

namespace Tolvex {

std::string whereIs(const tvx::Object* object) {
    if (!object) return "(no object)";
    for (const tvx::Object* o = object; o; o = o->parent())
        if (!o->prefabFile().empty()) return o->prefabFile() + ": " + object->name();
    return object->name();
}

// Only the upper end is held: a negative value comes back unchanged.
int keepUnder(int value, int most, const tvx::Object* owner, std::string_view field) {
    if (value <= most) return value;
    tvx::log::info(whereIs(owner) + ": " + std::string(field) + " of " + std::to_string(value) +
                   " is more than " + std::to_string(most) + "; " + std::to_string(most) + " used.");
    return most;
}

} // namespace Tolvex

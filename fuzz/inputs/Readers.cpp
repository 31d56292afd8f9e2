/*
 * Pairs each reader's name with its feed function in one table, built on first use and kept, so
 * pointers from the lookup stay valid; an unknown name gives null.
 */
#include "inputs/Readers.h"

namespace tvxfuzz {

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"scene", feedScene},
        {"prefab", feedPrefab},
        {"world", feedWorld},
        {"replay", feedReplay},
        {"settings", feedSettings},
        {"adunit", feedAdUnits},
        {"preferences", feedPreferences},
    };
    return all;
}

const Reader* findReader(std::string_view name) {
    for (const Reader& r : readers())
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace tvxfuzz

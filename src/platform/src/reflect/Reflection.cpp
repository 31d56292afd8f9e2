/*
 * Keeps one table of component types by name, filled by addComponentType and read by the two
 * lookups. Both lookups call registerPlatformComponents before they touch the table. It stores
 * bare pointers, so a registered type has to outlive its use.
 */
#include "platform/Reflection.h"

#include <map>

#include "platform/Log.h"

namespace tvx {

namespace detail {

namespace {
std::map<std::string, ComponentType*, std::less<>>& registry() {
    // Built on first call, so registration during static initialisation does not depend on file
    // order.
    static std::map<std::string, ComponentType*, std::less<>> r;
    return r;
}
} // namespace

void addComponentType(ComponentType& type) {
    auto& r = registry();
    // A type registered again under a new name loses its old entry first.
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it->second == &type && it->first != type.name) {
            r.erase(it);
            break;
        }
    auto [it, inserted] = r.emplace(type.name, &type);
    if (!inserted && it->second != &type) {
        log::error("two component types registered as \"" + type.name + "\"; the first one keeps the name");
    }
}

} // namespace detail

const ComponentType* findComponentType(std::string_view name) {
    registerPlatformComponents();
    auto& r = detail::registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> componentTypes() {
    registerPlatformComponents();
    std::vector<const ComponentType*> out;
    // The map is ordered, so the list comes out sorted by name.
    for (auto& [name, type] : detail::registry())
        out.push_back(type);
    return out;
}

} // namespace tvx

#pragma once
// What the player did to the level's props in this run, kept across scene
// loads so that a run which ends in the menu still tells what broke: props
// broken, sprite changers opened (each by the prefab file it was copied
// from, or its object name), damage-zone hits on enemies and fire portals
// entered. The state dump's "props" member reads it.
#include <map>
#include <string>

namespace tvx {
class Object;
}

namespace Tolvex {

struct PropsRecord {
    static inline std::map<std::string, int> broken; // by prefab file (name order)
    static inline std::map<std::string, int> opened;
    static inline int zoneHits = 0;
    static inline int portals = 0;

    static void broke(const tvx::Object& prop) { ++broken[keyOf(prop)]; }
    static void open(const tvx::Object& changer) { ++opened[keyOf(changer)]; }
    static void zoneHit() { ++zoneHits; }
    static void portalEntered() { ++portals; }
    // A fresh run (tests start many in one process).
    static void reset() {
        broken.clear();
        opened.clear();
        zoneHits = 0;
        portals = 0;
    }
    static std::string keyOf(const tvx::Object& o);
};

} // namespace Tolvex

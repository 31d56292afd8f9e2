/*
 * Works out damage, rate of fire and reach for one weapon record from prefab data alone, without
 * creating the weapon. weaponStats lays out the record's behaviour as JSON, picks a formula by the
 * first weapon component it recognises, and for guns and grenade launchers also reads the prefab
 * of the shot. The small lookups return pointers into those documents, so each document is kept in
 * a local for as long as its figures are being read. A failure at any step gives no figures and a
 * reason in `why`.
 */
#include "ui/WeaponStats.h"

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/JsonParse.h"
#include "ui/WeaponGenerators.h"
#include "weapons/LaserLauncher.h"
#include "weapons/LightningBolt.h"

namespace Tolvex {

namespace {

using Json = nlohmann::json;

// Compares the whole type name, so "Launcher" does not match a "GrenadeLauncher". The result
// points into `object` and lasts no longer than it does.
const Json* component(const Json& object, std::string_view type) {
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array())
        for (const Json& c : *comps)
            if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

const Json* child(const Json& object, std::string_view name) {
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const Json& c : *children)
            if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

// Takes a null component as well as a missing or non-numeric field, so lookups can be chained
// without a check between them; either way the result is `otherwise`.
float number(const Json* c, const char* field, float otherwise = 0) {
    if (!c) return otherwise;
    auto it = c->find(field);
    return it != c->end() && it->is_number() ? it->get<float>() : otherwise;
}

// Anything but a string, including the null its callers pass when the prefab field is missing, is
// reported as no prefab named.
std::optional<Json> readShot(const Json& file, std::string& why) {
    if (!file.is_string()) {
        why = "no prefab named for its shots";
        return std::nullopt;
    }
    std::string text, problem;
    if (!tvx::Assets::readText(file.get<std::string>(), text, problem)) {
        why = problem;
        return std::nullopt;
    }
    std::optional<Json> doc = tvx::parseJsonText(text, problem);
    if (!doc || !doc->is_object()) {
        why = file.get<std::string>() + ": " + (doc ? std::string("expected an object") : problem);
        return std::nullopt;
    }
    return doc;
}

} // namespace

std::optional<WeaponStats> weaponStats(const WeaponRecord& record, std::string& why) {
    std::optional<Json> b = layBehaviour(record, why);
    if (!b) return std::nullopt;
    WeaponStats s;
    // `what` may be `why` itself, as after readShot: the new text is put together in full before
    // it is assigned, so the inner reason survives behind the prefix.
    const auto fail = [&](const std::string& what) {
        why = record.file + ": behaviour " + record.behaviour + ": " + what;
        return std::nullopt;
    };
    if (const Json* gun = component(*b, "MachineGun")) {
        std::optional<Json> shot =
            readShot(gun->value("bullets", Json::object()).value("prefab", Json()), why);
        if (!shot) return fail(why);
        // A bullet's damage is the one its gun takes from the record; a missile
        // deals the fixed missile damage, which the record holds the same way.
        s.damage = float(record.damage);
        // fireRate is the time between volleys, and each gun adds a shot to a volley: 2 guns at
        // 0.5 s give 2 / 0.5 = 4 shots a second.
        s.shotsPerSecond = number(gun, "amountOfGuns", 1) / number(gun, "fireRate", 1);
        if (const Json* move = component(*shot, "MoveForward"))
            s.reach = number(move, "maxSpeed") * number(move, "destroyTime");
        else if (const Json* rocket = component(*shot, "Rocket"))
            s.reach = number(rocket, "MissileSpeed") * number(rocket, "destroyTime");
        else
            return fail("its shots neither fly straight nor home");
    } else if (const Json* laser = component(*b, "LaserLauncher")) {
        s.damage = number(laser, "damage");
        s.shotsPerSecond = 1 / number(laser, "fireRate", 1);
        // The range comes from the weapon class's own constant, not from the prefab, so it follows
        // a change made there.
        s.reach = LaserLauncher::kRange;
    } else if (const Json* bolt = component(*b, "LightningBolt")) {
        s.damage = number(bolt, "damage");
        s.shotsPerSecond = 1 / number(bolt, "fireRate", 1);
        s.reach = LightningBolt::kRange;
    } else if (const Json* launcher = component(*b, "GrenadeLauncher")) {
        const Json grenades = launcher->value("grenades", Json::object());
        const Json list = grenades.is_object() ? grenades.value("objects", Json::array()) : Json::array();
        // Only the first prefab in the list is measured; an empty or missing list passes null on,
        // which readShot turns into a reason.
        std::optional<Json> grenade = readShot(list.is_array() && !list.empty() ? list[0] : Json(), why);
        if (!grenade) return fail(why);
        s.damage = number(component(*grenade, "Grenade"), "Damage");
        s.shotsPerSecond = 1 / number(launcher, "fireRate", 1);
        // Thrown with an impulse, slowed by its linear drag: it rolls about
        // (impulse / mass) / drag before it stops.
        const Json* body = component(*grenade, "RigidBody2D");
        // With force 10, mass 2 and drag 0.5 the speed is 5 and the reach 5 / 0.5 = 10. A missing
        // body, mass or drag counts as 1.
        const float speed = number(launcher, "force") / number(body, "mass", 1);
        s.reach = speed / number(body, "linearDrag", 1);
    } else if (component(*b, "Launcher")) {
        const Json* flames = child(*b, "Flames");
        const Json* particles = flames ? component(*flames, "ParticleSystem") : nullptr;
        if (!particles) return fail("no \"Flames\" with a particle system");
        s.damage = number(component(*flames, "ParticleCollisionDamage"), "damage");
        // Each particle counts as one shot, and the reach is that of the fastest, longest-lived
        // one: speed 8 for 0.5 s goes 4 units.
        s.shotsPerSecond = number(particles, "emissionRate");
        s.reach = number(particles, "speedMax") * number(particles, "lifetimeMax");
    } else {
        return fail("no weapon these figures know (a machine gun, laser, lightning bolt, grenade launcher or "
                    "flame launcher)");
    }
    return s;
}

} // namespace Tolvex

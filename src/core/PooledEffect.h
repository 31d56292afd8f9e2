#pragma once
// One pooled effect of a weapon (its bullets, shells, puffs, beams or impact
// effects): the template, how many copies to make at start and whether to make
// more, as designers set them, and the copies and their container, which the
// weapon makes at start. In a prefab:
//   "puffs": {"prefab": "prefabs/weapons/muzzle_puff.json", "amount": 6, "expand": true}
// The pooling itself is core/ObjectPool's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "core/ObjectPool.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace Tolvex {

struct PooledEffect {
    tvx::Ref<tvx::Object> prefab;               // the template; none: the weapon has no such effect
    int32_t amount = 0;                         // copies made at start
    bool expand = false;                        // make one more when every copy is in use
    std::vector<tvx::Ref<tvx::Object>> objects; // the copies, in the order made (run time)
    tvx::Ref<tvx::Object> container;            // their parent (run time)

    // Makes the container `name` under the game manager's pool parent (or at
    // the scene root when `atRoot`). Separate from fill, so a weapon keeps the
    // order in which its containers and copies have always been made.
    void makeContainer(std::string name, bool atRoot = false);
    // Makes `amount` copies under the container; `owner` and `field` name the
    // effect in the message when `amount` is refused.
    void fill(const tvx::Object* owner, std::string_view field, PoolReady ready = PoolReady::onAndOff);
    // The first free copy, or a new one when `expand` allows (core/ObjectPool).
    tvx::Object* take();

    // An effect that grows by default.
    static PooledEffect growing() {
        PooledEffect e;
        e.expand = true;
        return e;
    }

    ObjectPool pool(PoolRules rules = {}) { return ObjectPool(prefab, objects, container, rules); }
};
BOOST_DESCRIBE_STRUCT(PooledEffect, (), (prefab, amount, expand, objects, container))

} // namespace Tolvex

#include "core/DamageReceiver.h"

#include <algorithm>
#include <cstddef>

namespace Tolvex {

int dealDamage(const tvx::Object& o, double amount, const DamageSource& source) {
    int took = 0;
    // By index, and only over the components there when the hit came: taking
    // damage may run event lists that add components to the object.
    const size_t count = o.components().size();
    for (size_t i = 0; i < std::min(count, o.components().size()); ++i) {
        tvx::Component* c = o.components()[i].get();
        if (c->destroyPending()) continue;
        if (auto* receiver = dynamic_cast<DamageReceiver*>(c)) {
            receiver->takeDamage(amount, source);
            ++took;
        }
    }
    return took;
}

int dealDamageAbove(const tvx::Object& o, double amount, const DamageSource& source) {
    for (const tvx::Object* at = &o; at; at = at->parent())
        if (at->getComponent<DamageReceiver>()) return dealDamage(*at, amount, source);
    return 0;
}

DamageSource damageSourceOf(const tvx::Object& dealer) {
    const tvx::Object* root = &dealer;
    while (const tvx::Object* up = root->parent())
        root = up;
    return {dealer.name(), root->tag(), glm::vec2(dealer.position())};
}

} // namespace Tolvex

/*
 * Fires a hit-scan weapon whose damage lands at once, while the strokes, puff and impact effect
 * only show it. Each frame refreshes the ammunition and trigger state before either firing path is
 * tried. Both paths end in the same method, which checks cooldown and ammunition itself, so
 * callers need no check of their own. The ray result is kept in a member and steers the rest of
 * the shot.
 */
#include "weapons/LightningBolt.h"

#include "core/DataCeiling.h"
#include "weapons/HitScan.h"
#include "weapons/ImpactWallDamage.h"
#include "weapons/Lightning.h"

namespace Tolvex {

void LightningBolt::onStart() {
    // Made once and moved by each shot that spawns strokes, so successive shots share this one
    // object.
    tr = tvx::Object::create("temp");
    linkWeapon();
    NumToSpawn = keepUnder(NumToSpawn, kMaxStrokes, &object(), "LightningBolt.NumToSpawn");
    if (Poof) {
        puffs.makeContainer("Player puffs");
        puffs.fill(&object(), "LightningBolt.puffs.amount");
    }
    if (ImpactEffect) {
        impacts.makeContainer("Player Impact Effect");
        impacts.fill(&object(), "LightningBolt.impacts.amount");
    }
}

tvx::Object* LightningBolt::getPuff() {
    return puffs.take();
}
tvx::Object* LightningBolt::getImpactEffect() {
    return impacts.take();
}

void LightningBolt::onUpdate() {
    refreshAmmo();
    readTrigger();
    // On touch screens the trigger fires while held, whichever control holds it.
    if (mobile ? fire.held : keyboardFire()) shot();
    // The qualifier is needed because this class's method `shot` hides the inherited flag of that
    // name.
    shoot = PlayerWeapon::shot;
    if (shoot) shot();
}

void LightningBolt::shot() {
    if (!cooledDown() || Ammo < 1) return;
    spendShot(_target == target::enemies);
    onPlayerShoot.invoke();
    hit = hitScan::castAhead(object(), kRange, layers);
    hitScan::hurt(hit, _target, enemyTag, playerTag, damage, object());
    const glm::vec3 at = object().position();
    if (hit && NumToSpawn > 0) {
        const tvx::Object* prefab = lightningPrefab.get();
        // Without a prefab the loop makes nothing, yet the shot is already spent and its damage
        // dealt.
        for (int i = 0; i < NumToSpawn && prefab; ++i) {
            tvx::Object* stroke = tvx::instantiate(*prefab, at, glm::quat(1, 0, 0, 0));
            const glm::vec3 past = hitScan::pastSurface(hit);
            hitPosition = {past.x, past.y};
            if (tvx::Object* end = tr.get()) end->setPosition({hitPosition, 0});
            if (::Lightning* l = stroke->getComponent<::Lightning>()) l->EndPoint = tr;
            // Templates wait switched off, so that a stroke starts with its end point set.
            stroke->setActive(true);
        }
    }
    shakeCamera({});
    if (Poof) {
        tvx::Object* puff = getPuff();
        // Leaving here also skips the impact effect; damage, strokes and shake have already
        // happened.
        if (!puff) return;
        puff->setPosition(at);
        puff->setRotation(object().rotation());
        puff->setActive(true);
    }
    if (ImpactEffect && hit) {
        tvx::Object* effect = getImpactEffect();
        if (!effect) return;
        if (wallDamage)
            if (auto* walls = effect->getComponent<ImpactWallDamage>()) walls->damage = *wallDamage;
        effect->setPosition({hitPosition, 0});
        const tvx::Object* struck = hit.object.get();
        effect->setRotation(struck ? struck->rotation() : glm::quat(1, 0, 0, 0));
        effect->setActive(true);
    }
}

} // namespace Tolvex

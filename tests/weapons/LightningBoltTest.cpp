// The lightning bolt and its strokes: strokes made per hit, all ending at one
// point inside what was struck; the miss; each stroke's segments, bow, jitter
// and flicker; the fade and the stroke's end after its duration.
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "weapons/HitScanFixture.h"
#include "weapons/Lightning.h"
#include "weapons/LightningBolt.h"

using namespace weapontest;
using Tolvex::LightningBolt;

namespace {

// Puts a LightningBolt on the fixture's weapon with ammunition, puffs and impact effects off, so
// that a test switches on just what it measures. Tests change fields before begin(), because
// starting the bolt is what checks its counts.
class LightningBoltTest : public HitScanFixture {
  protected:
    void SetUp() override {
        HitScanFixture::SetUp();
        bolt = weapon->addComponent<LightningBolt>();
        bolt->layers = kWallsAndEnemies;
        bolt->damage = 9;
        bolt->enableAmmo = false;
        bolt->Poof = false;
        bolt->ImpactEffect = false;
        // Randomness and radius must not both be zero here: the five-stroke test expects copies of
        // this template to come out in different shapes.
        strokeTemplate = makeStroke(8, 0.5f, 2);
        bolt->lightningPrefab = strokeTemplate;
    }

    tvx::Object* makeStroke(int segments, float randomness, float radius, float duration = 0.3f,
                            float frameRate = 0, bool fade = false) {
        // Switched off before the components go on, so the template is left out by strokes() and a
        // copy stays idle until it is switched on.
        tvx::Object* s = tvx::Object::create("Stroke");
        s->setActive(false);
        s->addComponent<tvx::LineRenderer>();
        auto* l = s->addComponent<Lightning>();
        l->NumberOfSegments = segments;
        l->Randomness = randomness;
        l->Radius = radius;
        l->Duration = duration;
        l->FrameRate = frameRate;
        l->FadeOut = fade;
        return s;
    }

    // Strokes alive in the scene (templates, switched off, left out).
    std::vector<Lightning*> strokes() const {
        std::vector<Lightning*> all, alive;
        tvx::Engine::get().scene().findComponents(all, false);
        // An object marked for destruction can still be found until the engine removes it, so
        // those are dropped to keep the count to strokes that will last.
        for (Lightning* l : all)
            if (!l->object().destroyPending()) alive.push_back(l);
        return alive;
    }

    // A stroke on its own from `from` to an end object at `to`, started.
    Lightning* strokeBetween(glm::vec3 from, glm::vec3 to, tvx::Object* templ) {
        tvx::Object* end = tvx::Object::create("End");
        end->setPosition(to);
        // The copy is still off here, which leaves time to set EndPoint before it starts. Started
        // without one, a stroke makes its own, as the fade test shows. The single frame then gives
        // it its first drawing.
        tvx::Object* s = tvx::instantiate(*templ, from, glm::quat(1, 0, 0, 0));
        auto* l = s->getComponent<Lightning>();
        l->EndPoint = end;
        s->setActive(true);
        frames(1, kDt);
        return l;
    }

    LightningBolt* bolt = nullptr;
    tvx::Object* strokeTemplate = nullptr;
};

// The strokes start at y = 100 and the enemy's near surface lies at 124, so the shared end point
// lands at 125 and each stroke is 25 long. Damage 9 takes the enemy from 100 to 91.
TEST_F(LightningBoltTest, AHitMakesFiveStrokesEachItsOwnShapeAllEndingOneUnitInside) {
    bolt->NumToSpawn = 5;
    tvx::Object* enemy = makeTarget({100, 130, 0});
    wallRow(10);
    begin();
    frames(1, kDt);
    bolt->shot();
    EXPECT_EQ(healthOf(enemy), 91);
    ASSERT_TRUE(bolt->tr);
    EXPECT_EQ(bolt->tr->name(), "temp");
    EXPECT_EQ(bolt->tr->position(), glm::vec3(100, 125, 0)) << "one unit inside the enemy's surface";
    // A frame has to pass before the lines are read, so that the new strokes can start and lay out
    // their points.
    frames(1, kDt);
    const std::vector<Lightning*> made = strokes();
    ASSERT_EQ(made.size(), 5u);
    std::set<float> middles;
    for (Lightning* l : made) {
        EXPECT_EQ(l->EndPoint.get(), bolt->tr.get());
        EXPECT_EQ(l->object().position(), glm::vec3(100, 100, 0));
        // With no parent, a stroke stays where it was fired instead of following the weapon.
        EXPECT_EQ(l->object().parent(), nullptr);
        const tvx::LineRenderer* line = l->lineRenderer.get();
        ASSERT_TRUE(line);
        EXPECT_NEAR(l->maxZ, 25, 1e-3f);
        // Seen from above, the last point lands on the end point.
        const glm::vec3 end = line->worldPoint(line->positionCount() - 1);
        EXPECT_NEAR(end.x, 100, 1e-3f);
        EXPECT_NEAR(end.y, 125, 1e-3f);
        // Point 3 is an inner one of the eight, free to leave the straight line, while the two
        // ends are fixed. The set merges equal values, so five entries mean five different
        // offsets.
        middles.insert(line->getPosition(3).x);
    }
    EXPECT_EQ(middles.size(), 5u) << "each stroke bows and jitters its own way";
}

TEST_F(LightningBoltTest, AMissMakesNoStrokesAndNoImpactButStillPuffsAndSpends) {
    bolt->NumToSpawn = 5;
    bolt->enableAmmo = true;
    bolt->Poof = true;
    bolt->puffs.prefab = tvx::Object::create("Puff");
    bolt->puffs.prefab->setActive(false);
    bolt->puffs.amount = 1;
    bolt->ImpactEffect = true;
    bolt->impacts.prefab = tvx::Object::create("Effect");
    bolt->impacts.prefab->setActive(false);
    bolt->impacts.amount = 1;
    tvx::Object* text = tvx::Object::create("Ammo Text");
    text->addComponent<tvx::Text>();
    auto* counter = text->addComponent<Ammo>();
    counter->startAmmo = 3;
    bolt->AmmoText = text;
    // The centre is 20 past the reach. The first test puts a target's surface 6 in front of its
    // centre, so even the near side stays 14 out of range.
    tvx::Object* far = makeTarget({100, 100 + LightningBolt::kRange + 20, 0}); // beyond reach
    begin();
    frames(1, kDt);
    bolt->shot();
    frames(1, kDt);
    EXPECT_FALSE(bolt->hit);
    EXPECT_TRUE(strokes().empty());
    EXPECT_EQ(healthOf(far), 100);
    EXPECT_EQ(counter->ammo, 2);
    // Both pools hold one object, so index 0 alone tells whether an effect was used. The impact
    // pool is still built under PoolParent, though the miss takes nothing from it.
    EXPECT_TRUE(bolt->puffs.objects[0]->activeSelf());
    EXPECT_FALSE(bolt->impacts.objects[0]->activeSelf());
    ASSERT_TRUE(bolt->puffs.container && bolt->impacts.container);
    EXPECT_EQ(bolt->puffs.container->parent(), manager->PoolParent.get());
    EXPECT_EQ(bolt->impacts.container->parent(), manager->PoolParent.get());
}

TEST_F(LightningBoltTest, StrokePointsRunEvenlyAlongTheStrokeBowedAndJitteredWithinBounds) {
    struct Case {
        const char* name;
        int segments;
        float randomness, radius;
    } cases[] = {
        {"bow only", 9, 0, 1},
        {"jitter only", 9, 1.5f, 0},
        {"both", 12, 0.8f, 3},
        {"two points: a straight line", 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start is the origin and the end is 10 away, so the length is 10 in every case and
        // the expected points depend on the template's numbers alone.
        Lightning* l = strokeBetween({0, 0, 0}, {10, 0, 0}, makeStroke(c.segments, c.randomness, c.radius));
        const tvx::LineRenderer* line = l->lineRenderer.get();
        ASSERT_EQ(line->positionCount(), c.segments);
        EXPECT_EQ(l->vertCount, c.segments);
        EXPECT_FALSE(line->useWorldSpace) << "drawn in the stroke's own axes";
        EXPECT_EQ(line->getPosition(0), glm::vec3(0));
        // A stroke's own z axis points at its end, so an end 10 along the world's x is (0, 0, 10)
        // here. Bow and jitter act on x and y.
        EXPECT_EQ(line->getPosition(c.segments - 1), glm::vec3(0, 0, 10));
        const float maxZ = 10;
        // The ends are left out because they are checked exactly above. With two points this loop
        // does not run, and the exact ends already show that randomness 5 and radius 5 cannot move
        // them.
        for (int i = 1; i < c.segments - 1; ++i) {
            const glm::vec3 p = line->getPosition(i);
            const float z = maxZ * float(i) / float(c.segments - 1);
            EXPECT_NEAR(p.z, z, 1e-4f) << "point " << i;
            // A parabola that is zero at both ends and highest halfway. For point 4 of 9, z = 10 *
            // 4 / 8 = 5 and the bow is 2.5 - 25 / 20 = 1.25, which is maxZ / 8. Multiplied by
            // midPoint it gives the sideways shift, and jitter may add up to the randomness on
            // each axis.
            const float bow = z / 2 - z * z / (2 * maxZ);
            // The bow is the same direction for every point of one drawing.
            EXPECT_NEAR(p.x, l->midPoint.x * bow, c.randomness + 1e-4f) << "point " << i;
            EXPECT_NEAR(p.y, l->midPoint.y * bow, c.randomness + 1e-4f) << "point " << i;
            if (c.randomness == 0) {
                EXPECT_LE(std::hypot(p.x, p.y), 1.25f + 1e-4f) << "at most maxZ / 8 off the line";
            }
        }
        // Radius limits the length of midPoint. At radius 0 there is no bow left, so the
        // jitter-only case measures jitter alone.
        EXPECT_LE(glm::length(l->midPoint), c.radius + 1e-4f);
    }
}

TEST_F(LightningBoltTest, AStrokeWithAFrameRateFlickersAndOneWithoutKeepsItsShape) {
    struct Case {
        const char* name;
        float frameRate;
        bool changes;
    } cases[] = {{"drawn once", 0, false}, {"redrawn 25 times a second", 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lightning* l =
            strokeBetween({0, 0, 0}, {40, 0, 0}, makeStroke(10, 1, 4, /*duration*/ 1.0f, c.frameRate));
        // A copy, not a reference: a redraw changes the renderer's own list, and the comparison
        // needs the earlier points. Randomness 1 and radius 4 make a redraw come out different.
        const std::vector<glm::vec3> first = l->lineRenderer->positions;
        frames(5, kDt); // 0.1 s: two and a half redraws
        EXPECT_EQ(l->lineRenderer->positions != first, c.changes);
    }
}

TEST_F(LightningBoltTest, TheFadeReachesZeroAsTheDurationEndsAndTheStrokeGoesWithItsOwnEndPoint) {
    // A quarter second at 1/32 s a frame, both exact in binary, so the timer
    // meets the duration exactly in the eighth frame.
    constexpr float dt = 1.0f / 32.0f;
    tvx::Object* templ = makeStroke(4, 0, 0, /*duration*/ 0.25f, 0, /*fade*/ true);
    tvx::Object* s = tvx::instantiate(*templ, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    s->setActive(true); // no end point given: it makes its own
    auto* l = s->getComponent<Lightning>();
    frames(1, dt);
    ASSERT_TRUE(l->endGameObject);
    EXPECT_EQ(l->endGameObject->name(), "EndPoint");
    // References read as false once their object is destroyed, so they can be asked after the last
    // frame. The plain pointer l must not be used then.
    const tvx::Ref<tvx::Object> ownEnd = l->endGameObject;
    const tvx::Ref<tvx::Object> stroke = s;
    float alpha = 1;
    int frame = 1;
    // Frame 1 has already run, so the checks cover frames 1 to 7 and the last pass runs frame 8,
    // where 8 / 32 reaches the 0.25 s duration. Alpha must fall in each of the seven and stay
    // above zero.
    for (; frame < 8; ++frame) {
        EXPECT_LT(l->StartColor.a, alpha) << "frame " << frame;
        EXPECT_GT(l->StartColor.a, 0) << "frame " << frame;
        EXPECT_EQ(l->EndColor.a, l->StartColor.a);
        alpha = l->StartColor.a;
        EXPECT_FALSE(stroke->destroyPending());
        frames(1, dt);
    }
    EXPECT_FALSE(stroke) << "destroyed in the frame its time ran out";
    EXPECT_FALSE(ownEnd) << "with the end point it made";
}

} // namespace

namespace {

// A stroke count of billions is brought down to the ceiling as the bolt
// starts, with a line naming the field; a hit then makes that many strokes.
TEST_F(LightningBoltTest, AHugeStrokeCountIsBroughtDownToTheCeiling) {
    bolt->NumToSpawn = 2147483647;
    makeTarget({100, 130, 0});
    begin();
    frames(1, kDt);
    EXPECT_EQ(bolt->NumToSpawn, LightningBolt::kMaxStrokes);
    bool said = false;
    // Only the end of the line is compared, because log lines begin with the object's name.
    for (const tvx::log::Line& l : tvx::log::lines())
        said = said || l.text.ends_with("LightningBolt.NumToSpawn of 2147483647 is more than 64; 64 used.");
    EXPECT_TRUE(said);
    bolt->shot();
    frames(1, kDt);
    EXPECT_EQ(strokes().size(), size_t(LightningBolt::kMaxStrokes));
}

} // namespace

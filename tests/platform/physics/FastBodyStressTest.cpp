// A crowd of fast bullets in a small cave, with a few solver bodies, while
// everything the game does to bullets happens at random every step: new
// velocities, small and far moves, turns, switching continuous and the body
// type, switching objects and shapes off, destroying and re-making bullets,
// trigger flips, layer switches, wall cells cleared and added (under bullets
// too), and bullets switched off or sent back to the solver from their own
// contact callbacks. After every step the world must hold together.
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"

using namespace tvx;

namespace tvxtest {
namespace {

constexpr int kCave = 32;   // cells a side
constexpr float kCell = 16; // world units
constexpr int kBulletLayer = 8, kOtherBulletLayer = 9, kEnemyLayer = 10;

// What a step's callbacks broke, gathered for the test to report.
struct Faults {
    std::vector<std::string> lines;
    void add(std::string s) {
        if (lines.size() < 20) lines.push_back(std::move(s));
    }
};

// Heard by every bullet, enemy and the walls: every contact must come with
// points whose normals are unit length, and a pair is reported at most once
// per step. A bullet may react the way the game's bullets do.
class StressProbe : public Component {
  public:
    Faults* faults = nullptr;
    std::mt19937* rng = nullptr; // set on bullets only
    bool fastAtStart = false;    // a bullet that was a fast body when the step began
    bool wasFast = false;        // one that was a fast body when the last step ended
    std::vector<std::pair<const Collider*, const Collider*>> heard; // this step

    void onContact(const Collision& c) override {
        if (c.contactCount < 1) faults->add(object().name() + ": a contact without points");
        for (const ContactPoint& p : c.points()) {
            const float len = std::sqrt(p.normal.x * p.normal.x + p.normal.y * p.normal.y);
            if (!(std::fabs(len - 1.0f) < 1e-3f))
                faults->add(object().name() + ": normal of length " + std::to_string(len));
        }
        std::pair<const Collider*, const Collider*> pair{c.collider.get(), c.otherCollider.get()};
        // A fast body's touches are looked at once a step. (A solver body may
        // graze a wall as the step begins and be put back at another cell of
        // it as the step ends: two touches.)
        if (fastAtStart)
            for (const auto& h : heard)
                if (h == pair) faults->add(object().name() + ": one pair reported twice in a step");
        heard.push_back(pair);
        if (!rng) return;
        switch ((*rng)() % 8) {
        case 0:
            object().setActive(false);
            break;
        case 1:
            tvx::destroy(&object());
            break;
        case 2:
            if (auto* rb = object().getComponent<RigidBody>()) rb->setContinuous(!rb->continuous);
            break;
        case 3:
            object().setPosition(object().position() + glm::vec3(40, -24, 0));
            break;
        default:
            break;
        }
    }
};

// Moves its object by `step` in every fixed update, the way bullets are moved.
class Pusher : public Component {
  public:
    glm::vec2 step{0.0f};
    void onFixedUpdate() override { object().setPosition(object().position() + glm::vec3(step, 0.0f)); }
};

class FastBodyStressTest : public PhysicsFixture {
  protected:
    std::mt19937 rng{20240611u};
    Faults faults;
    TileMap* walls = nullptr;

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int below(int n) { return int(rng() % uint32_t(n)); }
    bool chance(float p) { return uniform(0, 1) < p; }
    glm::vec2 anywhere() {
        return {uniform(kCell, (kCave - 1) * kCell), uniform(kCell, (kCave - 1) * kCell)};
    }

    bool solidUnder(glm::vec2 p) const {
        return wallsCollider->solidAt(int(std::floor(p.x / kCell)), int(std::floor(p.y / kCell)));
    }

    // Whether a solid cell overlaps a box (centre, unit axis, half extents) or,
    // with `radius` set, a circle.
    bool overlapsWall(glm::vec2 c, glm::vec2 ax, glm::vec2 half, float radius = 0) const {
        const glm::vec2 ay{-ax.y, ax.x};
        const glm::vec2 reach =
            radius > 0 ? glm::vec2(radius) : glm::abs(ax) * half.x + glm::abs(ay) * half.y;
        for (int y = int(std::floor((c.y - reach.y) / kCell)); y <= int(std::floor((c.y + reach.y) / kCell));
             ++y)
            for (int x = int(std::floor((c.x - reach.x) / kCell));
                 x <= int(std::floor((c.x + reach.x) / kCell)); ++x) {
                if (!wallsCollider->solidAt(x, y)) continue;
                const glm::vec2 lo = glm::vec2(x, y) * kCell, hi = lo + kCell;
                if (radius > 0) {
                    const glm::vec2 d = c - glm::clamp(c, lo, hi);
                    if (d.x * d.x + d.y * d.y < radius * radius) return true;
                    continue;
                }
                // Separating axes: the cell's two and the box's two.
                const glm::vec2 cc = (lo + hi) * 0.5f, ch(kCell * 0.5f);
                bool apart =
                    std::fabs(cc.x - c.x) >= ch.x + reach.x || std::fabs(cc.y - c.y) >= ch.y + reach.y;
                for (glm::vec2 n : {ax, ay}) {
                    const float rb = std::fabs(n.x) * ch.x + std::fabs(n.y) * ch.y;
                    const float ra =
                        std::fabs(glm::dot(n, ax)) * half.x + std::fabs(glm::dot(n, ay)) * half.y;
                    apart = apart || std::fabs(glm::dot(cc - c, n)) >= ra + rb;
                }
                if (!apart) return true;
            }
        return false;
    }
    // Whether any of the bullet's shapes overlaps a wall cell where its body is.
    bool inWall(const Object& b) const {
        const RigidBody* rb = b.getComponent<RigidBody>();
        const glm::vec2 p = rb->position();
        const float a = b.angle() * 3.14159265f / 180.0f; // a turn by game code applies in the step
        const glm::vec2 ax{std::cos(a), std::sin(a)};
        if (solidUnder(p)) return true;
        if (auto* box = b.getComponent<BoxCollider>();
            box && box->isActiveAndEnabled() && !box->isTrigger && overlapsWall(p, ax, box->size * 0.5f))
            return true;
        if (auto* c = b.getComponent<CircleCollider>();
            c && c->isActiveAndEnabled() && !c->isTrigger && overlapsWall(p, ax, {}, c->radius))
            return true;
        for (const Object* part : b.children())
            if (auto* c = part->getComponent<CircleCollider>();
                c && c->isActiveAndEnabled() && !c->isTrigger &&
                overlapsWall(p + 3.0f * ax, ax, {}, c->radius))
                return true;
        return false;
    }

    StressProbe* listen(Object& o, bool reacts) {
        auto* p = o.addComponent<StressProbe>();
        p->faults = &faults;
        if (reacts) p->rng = &rng;
        return p;
    }

    Object* makeBullet(int n) {
        Object* b = tvx::Object::create("Bullet" + std::to_string(n));
        b->setLayer(n % 3 == 0 ? kOtherBulletLayer : kBulletLayer);
        b->setPosition({anywhere(), 0.0f});
        b->setAngle(uniform(0, 360));
        auto* rb = b->addComponent<RigidBody>();
        rb->continuous = true;
        rb->mass = uniform(0.1f, 2.0f);
        Collider* c;
        if (n % 2) {
            auto* box = b->addComponent<BoxCollider>();
            box->size = {2, 4};
            c = box;
        } else {
            auto* circle = b->addComponent<CircleCollider>();
            circle->radius = 1.5f;
            c = circle;
        }
        c->bounciness = n % 4 == 0 ? 1.0f : 0.0f;
        if (n % 5 == 0) { // a second shape on a child, solid or a trigger
            Object* part = tvx::Object::create("Part", b);
            part->setLocalPosition({3, 0, 0});
            auto* pc = part->addComponent<CircleCollider>();
            pc->radius = 1;
            pc->isTrigger = n % 10 == 0;
            listen(*part, false);
        }
        b->addComponent<Pusher>();
        listen(*b, true);
        rb->setVelocity({uniform(-1500, 1500), uniform(-1500, 1500)});
        return b;
    }

    // One of the game's doings, at random.
    void disturb(std::vector<Ref<Object>>& bullets, int& made) {
        Ref<Object>& slot = bullets[size_t(below(int(bullets.size())))];
        if (!slot) {
            slot = makeBullet(made++);
            return;
        }
        Object& b = *slot;
        auto* rb = b.getComponent<RigidBody>();
        switch (below(14)) {
        case 0:
            rb->setVelocity({uniform(-1500, 1500), uniform(-1500, 1500)});
            break;
        case 1:
            b.getComponent<Pusher>()->step = {uniform(-12, 12), uniform(-12, 12)};
            break;
        case 2:
            b.setPosition({anywhere(), 0.0f});
            break; // a far jump
        case 3:
            b.setAngle(uniform(0, 360));
            break;
        case 4:
            rb->setContinuous(!rb->continuous);
            break;
        case 5:
            rb->setBodyType(rb->bodyType == BodyType::Dynamic ? BodyType::Kinematic : BodyType::Dynamic);
            break;
        case 6:
            b.setActive(!b.activeSelf());
            b.getComponent<StressProbe>()->wasFast = false;
            break;
        case 7: {
            auto* c = b.getComponent<Collider>();
            c->setEnabled(!c->enabled());
            break;
        }
        case 8:
            tvx::destroy(&b);
            break;
        case 9: {
            auto* c = b.getComponent<Collider>();
            c->setTrigger(!c->isTrigger);
            break;
        }
        case 10:
            rb->addForce({uniform(-400, 400), uniform(-400, 400)}, ForceMode::Impulse);
            break;
        case 11: {
            const int x = 1 + below(kCave - 2), y = 1 + below(kCave - 2);
            walls->setTile({x, y, 0}, walls->hasTile({x, y, 0}) ? nullptr : rock);
            break;
        }
        case 12: {
            // A cell right under the bullet, or the cell it is in cleared.
            const Cell cell = walls->worldToCell(b.position());
            if (cell.x > 0 && cell.y > 0 && cell.x < kCave - 1 && cell.y < kCave - 1)
                walls->setTile(cell, walls->hasTile(cell) ? nullptr : rock);
            break;
        }
        default: {
            const int layers[] = {0, kEnemyLayer, kOtherBulletLayer, kBulletLayer};
            const int other = layers[below(4)];
            physics().ignoreLayerCollision(kBulletLayer, other,
                                           !physics().getIgnoreLayerCollision(kBulletLayer, other));
            break;
        }
        }
    }
};

TEST_F(FastBodyStressTest, ACrowdOfFastBulletsKeepsTheWorldWhole) {
    walls = makeWalls();
    listen(walls->object(), false);
    for (int y = 0; y < kCave; ++y)
        for (int x = 0; x < kCave; ++x) {
            const bool border = x == 0 || y == 0 || x == kCave - 1 || y == kCave - 1;
            if (border || chance(0.12f)) walls->setTile({x, y, 0}, rock);
        }
    std::vector<Ref<Object>> enemies;
    for (int i = 0; i < 6; ++i) {
        Object* e =
            makeBody("Enemy", anywhere(), 6, kEnemyLayer, i == 5 ? BodyType::Kinematic : BodyType::Dynamic);
        e->getComponent<RigidBody>()->setVelocity({uniform(-120, 120), uniform(-120, 120)});
        listen(*e, false);
        enemies.emplace_back(e);
    }
    Object* post = makeBox("Post", {kCave * kCell * 0.5f, kCave * kCell * 0.5f}, {10, 30});
    listen(*post, false);
    Object* zone = makeBox("Zone", {kCave * kCell * 0.3f, kCave * kCell * 0.7f}, {60, 60});
    zone->getComponent<Collider>()->isTrigger = true;
    listen(*zone, false);

    std::vector<Ref<Object>> bullets;
    int made = 0;
    for (int i = 0; i < 60; ++i)
        bullets.emplace_back(makeBullet(made++));
    steps(1);

    auto probes = [&](auto&& f) {
        for (auto* list : {&bullets, &enemies})
            for (const Ref<Object>& o : *list)
                if (o) {
                    std::vector<StressProbe*> found;
                    o->getComponentsInChildren<StressProbe>(found, true);
                    for (StressProbe* p : found)
                        f(*p);
                }
        f(*walls->object().getComponent<StressProbe>());
        f(*post->getComponent<StressProbe>());
        f(*zone->getComponent<StressProbe>());
    };
    auto finite = [](glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    // A bullet in the world as a fast body.
    auto fast = [](const Object* o) {
        if (!o || o->destroyPending()) return false;
        const RigidBody* rb = o->getComponent<RigidBody>();
        return rb && rb->isActiveAndEnabled() && rb->continuous && rb->bodyType == BodyType::Dynamic &&
               o->getComponent<Collider>()->isActiveAndEnabled() && !o->getComponent<Collider>()->isTrigger;
    };

    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (int k = 0; k < 8; ++k)
            disturb(bullets, made);
        // Where each fast bullet starts the step, when it is clear of every wall
        // cell and has been through a step (a body switched on is placed, not
        // moved, by what game code does to it before its first step).
        std::vector<std::pair<Ref<Object>, glm::vec2>> outside;
        for (const Ref<Object>& b : bullets)
            if (fast(b.get()) && b->getComponent<StressProbe>()->wasFast &&
                physics().layersCollide(b->layer(), 0) && !inWall(*b))
                outside.emplace_back(b, b->getComponent<RigidBody>()->position());
        probes([](StressProbe& p) {
            p.heard.clear();
            p.fastAtStart = false;
        });
        for (const Ref<Object>& b : bullets)
            if (fast(b.get())) b->getComponent<StressProbe>()->fastAtStart = true;

        steps(1);

        for (auto* list : {&bullets, &enemies})
            for (const Ref<Object>& o : *list) {
                if (!o) continue;
                const RigidBody* rb = o->getComponent<RigidBody>();
                EXPECT_TRUE(finite(rb->position()) && finite(rb->velocity()) && finite(pos2(o.get())))
                    << o->name() << " is not where a number says";
            }
        for (const Ref<Object>& b : bullets)
            if (b) b->getComponent<StressProbe>()->wasFast = fast(b.get());
        for (const auto& [b, from] : outside) {
            if (!fast(b.get())) continue; // switched by its own callback
            const glm::vec2 at = b->getComponent<RigidBody>()->position();
            EXPECT_FALSE(solidUnder(at)) << b->name() << " went from (" << from.x << ", " << from.y
                                         << ") into the wall at (" << at.x << ", " << at.y << ")";
        }
        for (const std::string& line : faults.lines)
            ADD_FAILURE() << line;
        faults.lines.clear();
        if (HasFailure()) break;
    }

    for (auto* list : {&bullets, &enemies})
        for (const Ref<Object>& o : *list)
            if (o) tvx::destroy(o.get());
    tvx::destroy(post);
    tvx::destroy(zone);
    steps(2);
    EXPECT_EQ(physics().stats().touching, 0);
    tvx::destroy(&walls->object());
    steps(1);
    EXPECT_EQ(physics().stats().touching, 0);
}

} // namespace
} // namespace tvxtest

// Queries allocate nothing: enemies and weapons run them every step.
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

// Counts the allocations made while gCounting is set; everything else passes through.
// Every plain, array and no-throw form is replaced together, so each pair of new
// and delete meets the same allocator (the sanitizers check that they match).
namespace {
void* countedAlloc(std::size_t size) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
} // namespace
void* operator new(std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

using namespace tvx;

namespace tvxtest {
namespace {

class QueryAllocationTest : public PhysicsFixture {};

TEST_F(QueryAllocationTest, NoQueryAllocates) {
    TileMap* map = makeWalls();
    fill(*map, -20, 10, 20, 12);
    fill(*map, 10, -20, 12, 20);
    for (int i = 0; i < 30; ++i)
        makeBody("Enemy", {float(i % 6) * 20 - 60, float(i / 6) * 20 - 60}, 5, 3);
    makeBox("Crate", {-100, 0}, {16, 16});
    steps(2);
    std::array<RaycastHit, 8> hits;
    std::array<Ref<Collider>, 8> found;
    PhysicsWorld& w = physics();
    int answers = 0;
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 50; ++i) {
        const glm::vec2 from{float(i) * 3 - 75, float(i % 7) * 5 - 20};
        const glm::vec2 dir{std::cos(float(i)), std::sin(float(i))};
        answers += bool(w.raycast(from, dir, 300));
        answers += bool(w.raycast(from, dir)); // endless
        answers += bool(w.linecast(from, from + dir * 150.0f, 1u << 3));
        answers += bool(w.circlecast(from, 4, dir, 200));
        answers += bool(w.circlecast(from, 4, {0, 0}, 0));
        answers += w.raycastAll(from, dir, 300, PhysicsWorld::kAllLayers, hits);
        answers += w.circlecastAll(from, 3, dir, 300, PhysicsWorld::kAllLayers, hits);
        answers += w.overlapCircle(from, 25, PhysicsWorld::kAllLayers, found);
        answers += w.overlapCircle(from, 8) != nullptr;
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(answers, 100); // the queries did find things
}

} // namespace
} // namespace tvxtest

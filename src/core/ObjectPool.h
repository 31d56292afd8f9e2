#pragma once
// The game's one object pool: copies of a template made up front and recycled
// by switching them on and off, so play creates nothing unless a pool must grow.
//
// A pool is a view over two lists its owner keeps as fields (the templates a
// designer set, the copies made so far), plus the few rules in which the game's
// pools differ. Every pool, whoever owns it:
// - hands out the first copy that is not active in the scene and is not on its
//   way to destruction;
// - grows by one copy only when the caller allows it, and never past
//   kMaxObjects;
// - refuses a start size above kMaxObjects (it starts empty, with a message
//   naming the owner and the field);
// - never destroys a copy and never shrinks.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Object.h"

namespace Tolvex {

// How a copy is made ready.
enum class PoolReady : uint8_t {
    onAndOff, // switched on and at once off, so its set-up has run before first use
    offOnly,  // only switched off: its set-up runs when it is first used
};

// What sets one pool apart from another.
struct PoolRules {
    // The parent of a copy when the pool's container is missing: the game
    // manager's "Object Pooling" for some pools; empty for the scene root.
    tvx::Ref<tvx::Object> fallback;
    PoolReady ready = PoolReady::onAndOff;
    // A grown copy waits switched off like the rest; otherwise it is
    // handed out as made (active when its template is).
    bool grownSwitchedOff = false;
    // Called on every copy as it is made (at start and when growing), to
    // point it back at its owner.
    void (*made)(tvx::Object& copy, void* owner) = nullptr;
    void* owner = nullptr;
};

class ObjectPool {
  public:
    // No pool holds more copies than this: 33 times the largest shipped pool
    // (30), and still a start-up of well under a second for a bullet's worth of
    // components.
    static constexpr int kMaxObjects = 1000;

    using Ready = PoolReady;
    using Rules = PoolRules;

    // A pool of copies of `single`: no random draw is made.
    ObjectPool(const tvx::Ref<tvx::Object>& single, std::vector<tvx::Ref<tvx::Object>>& objects,
               tvx::Ref<tvx::Object> container, Rules rules = {});
    // A pool whose every copy copies a template drawn uniformly from
    // `templates` (one draw of the shared generator per copy, [0, count)).
    ObjectPool(const std::vector<tvx::Ref<tvx::Object>>& templates,
               std::vector<tvx::Ref<tvx::Object>>& objects, tvx::Ref<tvx::Object> container,
               Rules rules = {});

    // Makes `count` copies and appends them. `owner` and `field` name the size
    // in the message when it is refused. A missing template makes no copy.
    void fill(int count, const tvx::Object* owner, std::string_view field);

    // The first copy that is free; else, when `grow` and the pool is under its
    // ceiling, a new copy; else none. `missingTemplate`, when given, is set when
    // the pool tried to grow from a template that is not assigned.
    tvx::Object* take(bool grow, bool* missingTemplate = nullptr);

  private:
    tvx::Object* copy(bool* missingTemplate);
    tvx::Object* parent() const;

    const tvx::Ref<tvx::Object>* single_ = nullptr;
    const std::vector<tvx::Ref<tvx::Object>>* templates_ = nullptr;
    std::vector<tvx::Ref<tvx::Object>>* objects_;
    tvx::Ref<tvx::Object> container_;
    Rules rules_;
};

} // namespace Tolvex

#pragma once
// Weak handles to scene objects and components.
//
// Every object and component owns one slot of a process-wide table. A handle is
// (slot index, generation); freeing a slot bumps its generation, so every handle
// that still names the old generation reads as empty from then on. Handles are
// trivially copyable, survive scene changes, and never dangle.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tvx {

namespace detail {

class HandleTable {
  public:
    struct Slot {
        void* ptr = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };

    // Returns a slot index; index 0 is reserved so that a zeroed handle is empty.
    uint32_t acquire(void* ptr);
    void release(uint32_t index);
    void* resolve(uint32_t index, uint32_t generation) const {
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
    uint32_t generation(uint32_t index) const { return slots_[index].generation; }
    size_t liveCount() const { return live_; }

  private:
    std::vector<Slot> slots_{Slot{}};
    uint32_t freeHead_ = 0;
    size_t live_ = 0;
};

HandleTable& handles();

} // namespace detail

// A weak reference to T (an Object or a Component type). Reads as empty once the
// target is destroyed. Compare against nullptr or use it in a boolean context.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            index_ = target->handleIndex();
            generation_ = detail::handles().generation(index_);
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        // Slots hold the most-derived base pointer (Object* or Component*).
        using Stored = typename T::HandleBase;
        return static_cast<T*>(static_cast<Stored*>(detail::handles().resolve(index_, generation_)));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // The raw identity, for hashing and remapping; not a liveness test.
    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

  private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace tvx

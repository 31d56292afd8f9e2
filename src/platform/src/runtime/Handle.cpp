/*
 * Hands out table slots for pointers and takes them back; released slots form a free list threaded
 * through the slots themselves, and each release bumps the slot's generation so that stale handles
 * can be told apart.
 */
#include "platform/Handle.h"

namespace tvx::detail {

HandleTable& handles() {
    static HandleTable table;
    return table;
}

uint32_t HandleTable::acquire(void* ptr) {
    ++live_;
    if (freeHead_ != 0) {
        // Index 0 marks an empty free list, so slot 0 is never recycled.
        uint32_t index = freeHead_;
        freeHead_ = slots_[index].nextFree;
        slots_[index].ptr = ptr;
        slots_[index].nextFree = 0;
        return index;
    }
    slots_.push_back(Slot{ptr, 1, 0});
    return uint32_t(slots_.size() - 1);
}

void HandleTable::release(uint32_t index) {
    if (index == 0 || index >= slots_.size()) return;
    Slot& s = slots_[index];
    s.ptr = nullptr;
    // Generation 0 is never handed out, so a default handle never matches.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = freeHead_;
    freeHead_ = index;
    --live_;
}

} // namespace tvx::detail

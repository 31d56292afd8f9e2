#pragma once
// A hash table from integer cell to a value, with open addressing and linear
// probing: one flat array, no allocation per entry. Levels hold a few hundred
// thousand wall cells; a node-based map spends most of a build allocating and
// chasing pointers for them.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/TileMap.h"

namespace Tolvex {

template <class V> class CellTable {
  public:
    using Cell = tvx::Cell;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        slots_.clear();
        mask_ = 0;
        size_ = 0;
    }
    void reserve(size_t n) {
        size_t cap = 16;
        while (cap < n * 2)
            cap <<= 1;
        if (cap > slots_.size()) rehash(cap);
    }

    V* find(Cell c) {
        const size_t i = locate(c);
        return i == npos ? nullptr : &slots_[i].value;
    }
    const V* find(Cell c) const {
        const size_t i = locate(c);
        return i == npos ? nullptr : &slots_[i].value;
    }
    bool contains(Cell c) const { return locate(c) != npos; }
    size_t count(Cell c) const { return contains(c) ? 1 : 0; }
    // The value under c; c must be present.
    const V& at(Cell c) const { return slots_[locate(c)].value; }

    // Adds c with v when absent. Returns the stored value and whether it was added.
    std::pair<V*, bool> emplace(Cell c, V v) {
        if ((size_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
        for (size_t i = hash(c) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (!s.used) {
                s = Slot{c, std::move(v), true};
                ++size_;
                return {&s.value, true};
            }
            if (s.key == c) return {&s.value, false};
        }
    }
    V& operator[](Cell c) { return *emplace(c, V{}).first; }

    bool erase(Cell c) {
        size_t i = locate(c);
        if (i == npos) return false;
        // Backward-shift deletion: pull later entries of the probe run into the
        // hole so that no tombstones are needed.
        for (size_t j = (i + 1) & mask_; slots_[j].used; j = (j + 1) & mask_) {
            const size_t home = hash(slots_[j].key) & mask_;
            const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (movable) {
                slots_[i] = std::move(slots_[j]);
                i = j;
            }
        }
        slots_[i].used = false;
        --size_;
        return true;
    }

    template <class F> void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.used) f(s.key, s.value);
    }

    static uint64_t hash(Cell c) {
        uint64_t h = uint64_t(uint32_t(c.x)) | (uint64_t(uint32_t(c.y)) << 32);
        h ^= uint64_t(uint32_t(c.z)) * 0x9E3779B97F4A7C15ull;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        h *= 0x94D049BB133111EBull;
        h ^= h >> 29;
        return h;
    }

  private:
    static constexpr size_t npos = size_t(-1);
    struct Slot {
        Cell key{0, 0, 0};
        V value{};
        bool used = false;
    };

    size_t locate(Cell c) const {
        if (slots_.empty()) return npos;
        for (size_t i = hash(c) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.used) return npos;
            if (s.key == c) return i;
        }
    }
    void rehash(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        for (Slot& s : old) {
            if (!s.used) continue;
            size_t i = hash(s.key) & mask_;
            while (slots_[i].used)
                i = (i + 1) & mask_;
            slots_[i] = std::move(s);
        }
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t size_ = 0;
};

} // namespace Tolvex

#pragma once
// A table from collider-pair keys to a small value, in one array with open
// addressing. Touches begin and end by the hundred every step while bullets
// strike and return to their pools; unlike a node-based map, this allocates
// only when it grows past the most pairs it has held, never in steady play.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvx::detail {

template <class V> class PairTable {
  public:
    // The value under key, made (value-initialised) when missing.
    V& operator[](uint64_t key) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        size_t i = home(key);
        while (slots_[i].used) {
            if (slots_[i].key == key) return slots_[i].value;
            i = (i + 1) & mask();
        }
        slots_[i] = {key, V{}, true};
        ++count_;
        return slots_[i].value;
    }
    V* find(uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = home(key); slots_[i].used; i = (i + 1) & mask())
            if (slots_[i].key == key) return &slots_[i].value;
        return nullptr;
    }
    void erase(uint64_t key) {
        if (slots_.empty()) return;
        size_t i = home(key);
        while (slots_[i].used && slots_[i].key != key)
            i = (i + 1) & mask();
        if (!slots_[i].used) return;
        // Backward-shift deletion: later members of the run move up, so no
        // tombstones pile up and lookups stay short.
        size_t hole = i;
        for (size_t j = (i + 1) & mask(); slots_[j].used; j = (j + 1) & mask()) {
            const size_t h = home(slots_[j].key);
            // Move j into the hole unless its home lies cyclically in (hole, j].
            const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
            if (!stays) {
                slots_[hole] = slots_[j];
                hole = j;
            }
        }
        slots_[hole].used = false;
        --count_;
    }
    size_t size() const { return count_; }
    void clear() {
        for (Slot& s : slots_)
            s.used = false;
        count_ = 0;
    }

  private:
    struct Slot {
        uint64_t key = 0;
        V value{};
        bool used = false;
    };
    size_t mask() const { return slots_.size() - 1; }
    size_t home(uint64_t key) const {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return size_t(key) & mask();
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& s : old)
            if (s.used) (*this)[s.key] = s.value;
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

} // namespace tvx::detail

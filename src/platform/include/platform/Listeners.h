#pragma once
// Callbacks that code hangs on a widget ("tell me when this toggle changes").
// Designers' bindings travel in event lists; these are for components that
// subscribe at run time. Listeners are not copied with their widget: a copy
// starts without any. A listener may be tied to an owner's handle and then
// goes with it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Handle.h"

namespace tvx {

template <class... Args> class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }

    // Returns an id for remove().
    int add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn), 0, 0});
        return lastId_;
    }
    // A listener that lasts as long as `owner`: once the owner is destroyed
    // it is never called again, and its room is given back at the next add.
    // For lists that outlive scenes, so a component that subscribes each
    // time it is made does not leave a listener behind each time. An empty
    // owner is none: that listener stays.
    template <class T> int add(Fn fn, Ref<T> owner) {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive(); });
        entries_.push_back({++lastId_, std::move(fn), owner.index(), owner.generation()});
        return lastId_;
    }
    void remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

    // Runs every listener present when the call starts; one may add or remove
    // listeners (or destroy the widget's object) from inside its callback.
    void invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const Entry& e : snapshot)
            if (e.fn && e.alive()) e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Fn fn;
        uint32_t ownerIndex; // 0: for as long as the list lives
        uint32_t ownerGeneration;
        bool alive() const {
            return ownerIndex == 0 || detail::handles().resolve(ownerIndex, ownerGeneration) != nullptr;
        }
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

} // namespace tvx

#pragma once
// Callbacks that code hangs on a widget ("tell me when this toggle changes").
// Designers' bindings travel in event lists; these are for components that
// subscribe at run time. Listeners are not copied with their widget: a copy
// starts without any.
#include <functional>
#include <utility>
#include <vector>

namespace tvx {

template <class... Args> class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }

    // Returns an id for remove().
    int add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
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
            if (e.fn) e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

} // namespace tvx

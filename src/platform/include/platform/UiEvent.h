#pragma once
// What a widget tells when something happens to it (a click, a new value):
// the designers' event list from scene data, then the listeners that code
// added at run time. In scene files it is written as an event list
// (platform/EventList.h); copies keep the event list, not the listeners.
#include "platform/EventList.h"
#include "platform/Listeners.h"
#include "platform/reflect/EventListCodec.h"

namespace tvx {

template <class... Args> class UiEvent {
  public:
    EventList actions;

    int add(typename Listeners<Args...>::Fn fn) { return listeners_.add(std::move(fn)); }
    void remove(int id) { listeners_.remove(id); }
    size_t listenerCount() const { return listeners_.size(); }

    // The event list first (its actions take no part of the news), then the listeners.
    void invoke(Args... args) const {
        actions.invoke();
        listeners_.invoke(args...);
    }

  private:
    Listeners<Args...> listeners_;
};

template <class... Args> struct FieldCodec<UiEvent<Args...>> {
    static void read(UiEvent<Args...>& e, const Json& j, ReadContext& ctx) {
        FieldCodec<EventList>::read(e.actions, j, ctx);
    }
    static void write(const UiEvent<Args...>& e, Json& out, WriteContext& ctx) {
        FieldCodec<EventList>::write(e.actions, out, ctx);
    }
    static void remap(UiEvent<Args...>& e, const RefRemap& r) { FieldCodec<EventList>::remap(e.actions, r); }
};

} // namespace tvx

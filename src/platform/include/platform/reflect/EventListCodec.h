#pragma once
// Event lists: an array of actions, written as platform/EventList.h describes.
#include "platform/EventList.h"
#include "platform/FieldCodec.h"

namespace tvx {

template <> struct FieldCodec<EventList> {
    static void read(EventList& list, const Json& j, ReadContext& ctx);
    static void write(const EventList& list, Json& out, WriteContext& ctx);
    static void remap(EventList& list, const RefRemap& remap);
};

} // namespace tvx

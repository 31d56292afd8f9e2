/*
 * Registers the widget types under their scene-file names and, for three of them, replaces the
 * copy, read and write hooks so that one extra value goes through its getter and setter. Each
 * Property specialisation supplies the key, value type, fallback and accessors, and the three hook
 * templates are written once against that shape. In each hook the plain fields go first and the
 * property follows.
 */
#include "widgets/WidgetComponents.h"

#include <nlohmann/json.hpp>

#include "platform/Reflection.h"
#include "platform/UI.h"

namespace tvx::ui {

namespace {

// Widget state that lives behind a setter (so it is clamped or announced):
// scene files still name it like a field.
template <class T> struct Property;

template <> struct Property<Image> {
    static constexpr const char* key = "fillAmount";
    using V = float;
    // Writing omits a value equal to the fallback, and reading without the key leaves the
    // component as it was built. The two must agree, or a saved value changes on reload.
    static constexpr V fallback = 1.0f;
    static V get(const Image& i) { return i.fillAmount(); }
    static void set(Image& i, V v) { i.setFillAmount(v); }
};
template <> struct Property<Slider> {
    static constexpr const char* key = "value";
    using V = float;
    static constexpr V fallback = 0.0f;
    static V get(const Slider& s) { return s.value(); }
    static void set(Slider& s, V v) { s.setValue(v); }
};
template <> struct Property<Toggle> {
    static constexpr const char* key = "isOn";
    using V = bool;
    static constexpr V fallback = true;
    static V get(const Toggle& t) { return t.isOn(); }
    static void set(Toggle& t, V v) { t.setIsOnWithoutNotify(v); }
};

template <class T> void copyWith(const Component& from, Component& to) {
    copyFields<T>(from, to);
    Property<T>::set(static_cast<T&>(to), Property<T>::get(static_cast<const T&>(from)));
}

template <class T> void readWith(Component& c, const Json& j, ReadContext& ctx) {
    using P = Property<T>;
    T& self = static_cast<T&>(c);
    readFieldsExcept(self, j, ctx, {P::key});
    if (!j.is_object()) return;
    auto it = j.find(P::key);
    if (it == j.end()) return;
    ReadContext::Scope scope(ctx, P::key);
    typename P::V v{};
    // A failed read shows up only as a higher error count; returning then keeps the component's
    // value instead of storing the zero in v.
    const size_t before = ctx.errorCount();
    readValue(v, *it, ctx);
    if (ctx.errorCount() != before) return;
    // The negated test also rejects NaN. A 1.2 is reported and never reaches the setter.
    if constexpr (std::is_same_v<typename P::V, float>) {
        // A bar past full is a typo, not a wish: say so instead of clamping quietly.
        if (!(v >= 0.0f && v <= 1.0f)) return ctx.expected("a number from 0 to 1", *it);
    }
    P::set(self, v);
}

template <class T> void writeWith(const Component& c, Json& j, WriteContext& ctx) {
    using P = Property<T>;
    writeFields<T>(c, j, ctx);
    const auto v = P::get(static_cast<const T&>(c));
    // An Image at 1.0 gets no fillAmount key; one at 0.5 does.
    if (v != P::fallback) writeValue(v, j[P::key], ctx);
}

template <class T> void registerWithProperty(const char* name) {
    ComponentType& t = registerComponent<T>(name);
    t.copyFields = &copyWith<T>;
    t.readFields = &readWith<T>;
    t.writeFields = &writeWith<T>;
}

} // namespace

void registerWidgetComponents() {
    registerComponent<Canvas>("Canvas");
    registerComponent<UiRect>("UiRect");
    registerComponent<Text>("Text");
    registerComponent<Button>("Button");
    registerWithProperty<Image>("Image");
    registerWithProperty<Slider>("Slider");
    registerWithProperty<Toggle>("Toggle");
}

} // namespace tvx::ui

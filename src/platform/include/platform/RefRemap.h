#pragma once
// Maps objects and components of a copied tree to their copies, so references
// inside an instantiated template point into the copy, not the original.
#include <unordered_map>

#include "platform/Handle.h"

namespace tvx {

class Object;
class Component;

class RefRemap {
  public:
    void add(const Object* from, Object* to) { objects_[from] = to; }
    void add(const Component* from, Component* to) { components_[from] = to; }
    // The copy of `o` when it lies in the copied tree, else `o` itself.
    Object* map(Object* o) const {
        auto it = objects_.find(o);
        return it == objects_.end() ? o : it->second;
    }
    Component* map(Component* c) const {
        auto it = components_.find(c);
        return it == components_.end() ? c : it->second;
    }
    template <class T> void remap(Ref<T>& r) const {
        if (T* t = r.get()) {
            if constexpr (std::is_base_of_v<Object, T>)
                r = static_cast<T*>(map(static_cast<Object*>(t)));
            else
                r = static_cast<T*>(map(static_cast<Component*>(t)));
        }
    }

  private:
    std::unordered_map<const Object*, Object*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

} // namespace tvx

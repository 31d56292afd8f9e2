#pragma once
// Engine services (physics, input, user interface, rendering) plug into the
// frame loop through this interface, so the loop itself knows none of them.
namespace tvx {

class Object;
class Scene;

class Module {
  public:
    virtual ~Module() = default;
    // Lower runs first among modules at the same point.
    virtual int moduleOrder() const { return 0; }
    // After every component's onFixedUpdate of one physics step.
    virtual void physicsStep(float /*dt*/) {}
    // Before the frame's onUpdate calls (input and pointer dispatch go here).
    virtual void beforeUpdate() {}
    // After onLateUpdate, before the end-of-frame sweep.
    virtual void afterLateUpdate() {}
    // The current scene is about to be torn down / a new one became current.
    virtual void sceneUnloading(Scene&) {}
    virtual void sceneActivated(Scene&) {}
};

} // namespace tvx

#pragma once
// The run's hold on scene switches (an engine module, platform/Module.h): a
// floor's load arms a seed, which goes into the shared random generator as
// the old scene is torn down, before the new one wakes, so nothing the rest
// of the last frame draws can shift the floor. When a floor's scene becomes
// current it is made a run floor (RunFloor::setUp); when any other scene
// does, the run is over.
#include <cstdint>
#include <optional>

#include "platform/Module.h"

namespace Tolvex {

class RunSceneWatch : public tvx::Module {
  public:
    // The engine's watch, made on first use (again after Engine::reset).
    static RunSceneWatch& get();

    void arm(uint64_t seed) { armed_ = seed; }
    bool armed() const { return armed_.has_value(); }

    void sceneUnloading(tvx::Scene&) override;
    void sceneActivated(tvx::Scene& scene) override;

  private:
    std::optional<uint64_t> armed_;
};

} // namespace Tolvex

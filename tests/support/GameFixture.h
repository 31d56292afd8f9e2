#pragma once
// A fresh engine that knows every component of the game and its tile set, with
// empty stored settings, as `tolvex` has them before it loads a scene.
#include <cstdint>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Settings.h"
#include "support/EngineFixture.h"

namespace tvxtest {

class GameFixture : public EngineFixture {
  protected:
    explicit GameFixture(uint64_t seed) : seed_(seed) {}
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::Settings::resetInMemory();
        Tolvex::registerGameArt();
        tvx::registerPlatformComponents();
        Tolvex::registerGameComponents();
        tvx::Random::seed(seed_);
    }
    void TearDown() override {
        tvx::Settings::resetInMemory();
        EngineFixture::TearDown();
    }

  private:
    uint64_t seed_;
};

} // namespace tvxtest

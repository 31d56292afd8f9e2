#pragma once
// A fresh engine per test, with log lines captured instead of printed.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace tvxtest {

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        tvx::log::setEcho(false);
        tvx::log::clear();
        tvx::Engine::reset();
    }
    void TearDown() override { tvx::Engine::reset(); }

    // Runs n frames of `dt` seconds each.
    static void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            tvx::Engine::get().frame(dt);
    }
    static tvx::Scene& scene() { return tvx::Engine::get().scene(); }
};

} // namespace tvxtest

// Engine-only test fixture: a fresh world, captured log, clocks at a fixed epoch, a temporary data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/Log.h"
#include "support/Driver.h"

namespace prison::testing {

// 2026-01-01 00:00:00 UTC, the device clock's value at the start of every test.
inline constexpr double kTestEpoch = 1767225600.0;

// Resets the engine's process-wide state: the world (objects, routines, scenes, caches), input,
// clocks (device clock at kTestEpoch, zone UTC, time scale 1) and the random seed.
void ResetEngineState(unsigned seed = 1);

// Needs nothing but the engine library; GameTest builds on it for the game's state.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // What SetUp and TearDown reset; GameTest adds the game's state.
    virtual void resetState() { ResetEngineState(); }

    // The test's own persistent-data folder (removed afterwards).
    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool logged(std::string_view text) const { return engine::Debug::Contains(text); }
    int loggedCount(std::string_view text) const { return engine::Debug::CountContaining(text); }

    Driver driver;

private:
    std::filesystem::path dataDir_;
};

} // namespace prison::testing

// Fixture for the engine's own tests: a fresh world, captured log, clocks at a fixed epoch, a temporary data folder;
// nothing of the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/Driver.h"

namespace engine::test {

// 2026-01-01 00:00:00 UTC, the device clock's value at the start of every test.
inline constexpr double kTestEpoch = 1767225600.0;

// Resets the engine's process-wide state: the world (objects, routines, scenes, caches), input,
// clocks (device clock at kTestEpoch, zone UTC, time scale 1), the screen size and the seed.
void ResetEngineState(unsigned seed = 1);

// Needs nothing but the engine library; the game's fixture builds on it.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // What SetUp and TearDown reset; the game's fixture adds the game's state.
    virtual void resetState() { ResetEngineState(); }

    // The test's own persistent-data folder (removed afterwards).
    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool logged(std::string_view text) const { return Debug::Contains(text); }
    int loggedCount(std::string_view text) const { return Debug::CountContaining(text); }

    // One frame holding exactly one physics step.
    void physicsStep();
    void physicsSteps(int n);
    void frame(float seconds);
    static GameObject* objectAt(const char* name, Vector3 at, GameObject* parent = nullptr);

    Driver driver;

private:
    std::filesystem::path dataDir_;
};

} // namespace engine::test

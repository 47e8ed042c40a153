// Test fixture: a fresh world (objects, bus, singletons, clocks, seed), captured log, temp storage.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "support/Driver.h"

namespace prison::testing {

// 2026-01-01 00:00:00 UTC, the device clock's value at the start of every test.
inline constexpr double kTestEpoch = 1767225600.0;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own persistent-data folder (removed afterwards).
    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool logged(std::string_view text) const { return engine::Debug::Contains(text); }
    int loggedCount(std::string_view text) const { return engine::Debug::CountContaining(text); }

    Driver driver;

private:
    std::filesystem::path dataDir_;
};

// Resets all process-wide state; used by GameTest and by benchmarks.
void ResetProcessState(unsigned seed = 1);

} // namespace prison::testing

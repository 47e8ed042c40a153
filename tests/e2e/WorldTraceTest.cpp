// The world trace: a fingerprint of the whole world every 1,000 frames of two long runs (the full prison from its
// saved game, and the six-gate scene), checked against tests/e2e/golden/. It sees what the golden run cannot: every
// object's pose and activity, every component, the agents, the animation clocks, the trigger notices and the bus.
// Changes of the engine's inner workings must leave it exactly as it is.
//
// To accept a change of behaviour, rewrite the expectation and review the reason:
//   PRISON_UPDATE_GOLDEN=1 <build>/test_e2e --gtest_filter='WorldTraceTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "support/SixGateCrowd.h"
#include "support/WorldTrace.h"

namespace prison {
namespace {

using testing::TraceFile;
using testing::WorldTrace;

constexpr int kFramesPerHash = 1000;
constexpr int kHashes = 18; // ten minutes at 30 frames a second

std::vector<std::string> play(engine::Driver& driver, WorldTrace& trace) {
    std::vector<std::string> hashes;
    for (int i = 0; i < kHashes; ++i) {
        driver.steps(kFramesPerHash);
        hashes.push_back(trace.Snapshot());
    }
    return hashes;
}

void compare(const std::string& name, const std::vector<std::string>& hashes) {
    if (TraceFile::Updating()) {
        TraceFile::Write(name, hashes);
        GTEST_SKIP() << "expectation rewritten in " << TraceFile::Path(name);
    }
    const std::vector<std::string> expected = TraceFile::Read(name);
    ASSERT_EQ(expected.size(), hashes.size()) << "no expectation in " << TraceFile::Path(name);
    for (size_t i = 0; i < hashes.size(); ++i)
        ASSERT_EQ(hashes[i], expected[i])
            << "the world first differs by frame " << (i + 1) * kFramesPerHash
            << "; if the change alters the game's world on purpose, rewrite " << TraceFile::Path(name)
            << " with PRISON_UPDATE_GOLDEN=1 and say why in the commit";
}

using WorldTraceTest = testing::GameRun;

// The saved full prison with the intake boosts a player at the top runs: vans of six, fast gates.
TEST_F(WorldTraceTest, TenMinutesOfTheFullPrison) {
    WorldTrace trace;
    Boot(testing::SavedGame::FullPrison());
    EventCenter::Send<EventDefine::PrisonCountRaise>();
    EventCenter::Send<EventDefine::GateSpeedUp>();
    compare("world-trace-full-prison", play(driver, trace));
}

TEST_F(WorldTraceTest, TenMinutesOfTheSixGateScene) {
    WorldTrace trace;
    ASSERT_TRUE(testing::BuildSixGateCrowd(driver));
    const std::vector<std::string> hashes = play(driver, trace);
    testing::EndSixGateCrowd();
    compare("world-trace-six-gates", hashes);
}

} // namespace
} // namespace prison

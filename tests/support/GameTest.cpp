// The shared test fixture.
#include "support/GameTest.h"

#include <cstdlib>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "app/GameTypes.h"

namespace prison::testing {

void ResetProcessState(unsigned seed) {
    RegisterGameTypes();
    engine::World::Get().Reset(seed);
    // The tests' own clock: a fixed date in UTC.
    engine::DeviceClock::SetUtcNowSeconds(kTestEpoch);
    engine::DeviceClock::SetTimeZoneOffsetSeconds(0);
}

void GameTest::SetUp() {
    engine::Debug::SetQuiet(std::getenv("PRISON_TEST_LOG") == nullptr);
    engine::Debug::StartCapture();
    engine::Debug::ClearCaptured();
    ResetProcessState();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    dataDir_ = std::filesystem::temp_directory_path() / ("prison-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::Application::SetPersistentDataPath(dataDir_.string());
}

void GameTest::TearDown() {
    ResetProcessState();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    engine::Debug::StopCapture();
    engine::Debug::ClearCaptured();
}

} // namespace prison::testing

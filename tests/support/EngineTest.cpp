// The engine-only test fixture.
#include "support/EngineTest.h"

#include <cstdlib>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine::test {

// Puts the engine into a known state around each test. SetUp and TearDown both reset through the
// virtual resetState(), so a derived fixture's own reset runs at both ends. SetUp also starts log
// capture and creates an empty data folder, which TearDown deletes after the reset.
void ResetEngineState(unsigned seed) {
    World::Get().Reset(seed);
    Input::Reset();
    DeviceClock::SetUtcNowSeconds(kTestEpoch);
    DeviceClock::SetTimeZoneOffsetSeconds(0);
    Time::setTimeScale(1.0f);
    Screen::SetResolution(1080, 1920);
}

void EngineTest::SetUp() {
    Debug::SetQuiet(std::getenv("PRISON_TEST_LOG") == nullptr);
    Debug::StartCapture();
    Debug::ClearCaptured();
    resetState();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized test names contain slashes, which would nest directories: "All/Gate.Opens/0"
    // becomes "All_Gate.Opens_0".
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test processes running at the same time out of each other's folders.
    dataDir_ = std::filesystem::temp_directory_path() / ("prison-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    Application::SetPersistentDataPath(dataDir_.string());
}

void EngineTest::TearDown() {
    resetState();
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    Debug::StopCapture();
    Debug::ClearCaptured();
}

void EngineTest::physicsStep() { World::Get().Step(Time::fixedDeltaTime()); }
void EngineTest::physicsSteps(int n) {
    for (int i = 0; i < n; ++i) physicsStep();
}
void EngineTest::frame(float seconds) { World::Get().Step(seconds); }

GameObject* EngineTest::objectAt(const char* name, Vector3 at, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setPosition(at);
    return g;
}

} // namespace engine::test

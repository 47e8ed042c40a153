// Fixture for the engine's own tests: a fresh world, captured log, fixed steps; nothing of the game.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetQuiet(std::getenv("PRISON_TEST_LOG") == nullptr);
        Debug::StartCapture();
        Debug::ClearCaptured();
        World::Get().Reset(1);
        Time::setTimeScale(1.0f);
        Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        World::Get().Reset(1);
        Debug::StopCapture();
        Debug::ClearCaptured();
    }
    // One frame holding exactly one physics step.
    void physicsStep() { World::Get().Step(Time::fixedDeltaTime()); }
    void physicsSteps(int n) {
        for (int i = 0; i < n; ++i) physicsStep();
    }
    void frame(float seconds) { World::Get().Step(seconds); }
    bool logged(std::string_view text) const { return Debug::Contains(text); }

    static GameObject* objectAt(const char* name, Vector3 at, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->setPosition(at);
        return g;
    }
};

} // namespace engine::test

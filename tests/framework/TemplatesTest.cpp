// Every template under resources/ loads and instantiates without a complaint.
#include <gtest/gtest.h>

#include <typeinfo>

#include "data/Point.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/GameTest.h"

namespace {

using TemplatesTest = prison::testing::GameTest;

// Game component types register from their own files; naming them here links those files in.
const std::type_info* const kGameComponentTypes[] = {&typeid(prison::Point)};

TEST_F(TemplatesTest, EveryTemplateInstantiates) {
    ASSERT_NE(kGameComponentTypes[0], nullptr);
    for (const std::string& path : engine::Resources::ListTemplates()) {
        engine::Debug::ClearCaptured();
        engine::GameObject* g = engine::Resources::Instantiate(path);
        EXPECT_NE(g, nullptr) << path;
        for (const auto& line : engine::Debug::Captured())
            EXPECT_EQ(line.level, engine::LogLevel::Info) << path << ": " << line.text;
        if (g) engine::GameObject::Destroy(g);
        driver.step();
    }
}

}  // namespace

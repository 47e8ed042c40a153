// Fixture of the facility panel tests: the compact layout past the tutorial, no vans, nothing open on Mid.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/LayoutTest.h"
#include "ui/UIManager.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"

namespace prison::testing {

class PanelTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        using Key = GameGamePlayerPrefsKey;
        GamePlayerPrefs::SetInt(Key::UserGuideComplete, 1);
        GamePlayerPrefs::SetInt(Key::GateCount, 1);
        for (std::string_view flag : {Key::Guide_first_stage, Key::FirstFinishWork, Key::FirstPrisonerArrivePosition,
                                      Key::Guide_first_fisish_gate, Key::Guide_first_start_work,
                                      Key::Guide_first_wait_forCell, Key::Guide_first_release})
            GamePlayerPrefs::SetInt(flag, 1);
        // The wallet's guides (activity, second line, renovation) would cover the panels under test.
        for (std::string_view shown : {Key::HasShowGuideActivity, Key::HasShowGuidePLine2Build, Key::HasShowGuideRenovate})
            GamePlayerPrefs::SetInt(shown, 1);
        BuildLayout();
        ui = UIManager::Instance.get();
        data = GameDataMgr::Instance.get();
        ASSERT_TRUE(ui && data);
        // The tests bring their own prisoners and money; whatever the start put up is closed.
        if (CarMgr* cars = CarMgr::Instance.get()) cars->setEnabled(false);
        for (const auto& o : engine::World::Get().objects())
            if (o->GetComponent<Car>()) engine::GameObject::Destroy(o.get());
        for (engine::GameObject* c : ui->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
    }

    // Clicks through the hit test, as a test assertion.
    ::testing::AssertionResult Click(std::string_view path) {
        if (driver.click(path)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << driver.lastError();
    }

    // A template with nothing but its rectangle, for a guide step that does not exist yet.
    static void AddEmptyPanelTemplate(const std::string& path, const std::string& name) {
        std::string error;
        engine::Resources::AddTemplate(
            path,
            engine::Template::Parse(path, {{"name", name}, {"components", {{{"type", "RectTransform"}}}}}, &error));
    }

    UIManager* ui = nullptr;
    GameDataMgr* data = nullptr;
};

} // namespace prison::testing

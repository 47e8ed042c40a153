// The main HUD's test fixture: the compact game scene with the real game state and the tutorial done.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "support/LayoutTest.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"

namespace prison::testing {

inline const std::string kBom = "Canvas/Panel/bot/BomIcons/";
inline const std::string kTop = "Canvas/Panel/top/";

class MainPanelTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        start();
    }
    // The scene from its start with the tutorial done and nothing open over the HUD.
    void start() {
        GameDataLinks::SetUserGuideComplete(1);
        BuildLayout();
        for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
        hud = MainPanel::Instance.get();
        data = GameDataMgr::Instance.get();
        lines = PLDataMgr::Instance.get();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(data, nullptr);
        ASSERT_NE(lines, nullptr);
    }
    // The same scene loaded anew over the saved state of this one.
    void restart() {
        data->SaveGamedataFile();
        lines->SavePldataFile();
        ResetProcessState();
        engine::Debug::ClearCaptured();
        start();
    }
    void money(double dollars) { data->SetMoney(BigInteger::FromDouble(dollars)); }
    // A panel asked of the UI manager: placed under "mid", or refused for its missing template.
    bool opened(const std::string& name) const {
        if (logged("panel template missing: UI/" + name)) return true;
        for (engine::GameObject* c : UIManager::Instance->mid->children())
            if (c->name() == name) return true;
        return false;
    }
    MainPanel* hud = nullptr;
    GameDataMgr* data = nullptr;
    PLDataMgr* lines = nullptr;
};

} // namespace prison::testing

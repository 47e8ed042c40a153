// Fixture of the jail-centre tests: the compact game scene after the tutorial, with the centre opened on a tab.
#pragma once

#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "framework/text/BigInteger.h"
#include "support/LayoutTest.h"
#include "ui/JailCenter.h"
#include "ui/UIManager.h"

namespace prison::testing {

class JailCenterTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        GameDataLinks::SetUserGuideComplete(1);
        BuildLayout();
        clearMid();
        ASSERT_NE(GameDataMgr::Instance.get(), nullptr);
        ASSERT_NE(PLDataMgr::Instance.get(), nullptr);
    }
    void clearMid() {
        for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
    }
    GameDataMgr& data() { return *GameDataMgr::Instance; }
    PLDataMgr& lines() { return *PLDataMgr::Instance; }
    void setWallet(const BigInteger& dollars) { data().SetMoney(dollars); }
    void setWallet(double dollars) { data().SetMoney(BigInteger::FromDouble(dollars)); }
    // Lines 0..last built, paid from a wallet big enough (renovated as far as line `last` needs).
    void buildLinesUpTo(int last) {
        while (data().GetJailConstructLv() < PLDataMgr::constructConditionForBuildLine[static_cast<size_t>(last)])
            data().RaiseJailConstructLv();
        setWallet(1e40);
        for (int n = 0; n <= last; ++n) {
            if (!lines().IsProductLineAlreadyBuild(n)) {
                ASSERT_TRUE(lines().BuildAProductLine(n)) << n;
            }
        }
    }
    // Opens the centre on a tab through the UI manager and lets its tabs start.
    JailCenter* open(int tab) {
        UIManager* ui = UIManager::Instance.get();
        if (tab == 0) ui->ShowProductLineMgrPanel();
        if (tab == 1) ui->ShowJiJianPanel();
        if (tab == 2) ui->ShowYinShouPanel();
        driver.runUntil([] { return JailCenter::Instance.get() != nullptr; }, 2.0f);
        driver.step();
        return JailCenter::Instance.get();
    }
    static std::string row(int line, const std::string& child = {}) {
        return "JailCenter/content/fa_tab/Content_cell/#" + std::to_string(line) + (child.empty() ? "" : "/" + child);
    }
    static std::string ja(const std::string& child) { return "JailCenter/content/ja_tab/" + child; }
    static std::string da(const std::string& child) { return "JailCenter/content/da_tab/" + child; }
};

} // namespace prison::testing

// The line panels' cache and its neighbours, the arrows, the close-up, closing, and panels that die elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "engine/Component.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "features/lines/LinePanelTest.h"
#include "features/lines/PLineGuideHooks.h"
#include "features/lines/PLinePanel.h"
#include "features/lines/PLinePanelSE.h"
#include "framework/text/Localization.h"
#include "lines/ProLineDetailsMgr.h"

namespace prison {
namespace {

using engine::Driver;

class PLPanelMgrTest : public testing::LinePanelTest {
protected:
    std::set<int> Cached() {
        std::set<int> out;
        for (const auto& [line, panel] : Mgr().plPanelDic)
            if (panel) out.insert(line);
        return out;
    }
    static bool Shown(PLineBasePanel* p) { return p && p->gameObject()->activeInHierarchy(); }
    static std::string CloseUp() {
        ProLineDetailsMgr* detail = ProLineDetailsMgr::Instance.get();
        return detail && detail->proLine ? detail->proLinePath : "";
    }
};

// Opening line 4 with 2, 3 and 5 built caches 3, 4 and 5 with only 4 shown; the arrows walk along
// the built lines, pre-creating the next one, and the close-up follows the normal lines only.
TEST_F(PLPanelMgrTest, CachingArrowsAndTheCloseUp) {
    BuildLinesUpTo(5);
    PLineBasePanel* four = Open(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(Cached(), (std::set<int>{3, 4, 5}));
    EXPECT_TRUE(Shown(four));
    EXPECT_FALSE(Shown(Mgr().Find(3)));
    EXPECT_FALSE(Shown(Mgr().Find(5)));
    EXPECT_TRUE(Driver::shown("go_bot_LeftArrow") && Driver::shown("go_bot_RightArrow") && Driver::shown("go_txt_qw"));
    EXPECT_EQ(CloseUp(), "Prefabs/Building/ProLine4/proLine4_lv1");

    // A second request for a cached line shows it and gives nothing back.
    four->gameObject()->SetActive(false);
    EXPECT_EQ(ui->ShowProductLineDetailPanel(4), nullptr);
    EXPECT_TRUE(logged("异常 , plPanelDic已包含面板ID4"));
    EXPECT_TRUE(Shown(four));

    ASSERT_TRUE(Click("PLinePanel/go_bot_LeftArrow"));
    EXPECT_FALSE(Shown(four));
    EXPECT_TRUE(Shown(Mgr().Find(3)));
    EXPECT_EQ(Cached(), (std::set<int>{2, 3, 4, 5}));
    EXPECT_NE(dynamic_cast<PLinePanelSE*>(Mgr().Find(2)), nullptr);
    EXPECT_FALSE(Shown(Mgr().Find(2)));
    EXPECT_EQ(CloseUp(), "Prefabs/Building/ProLine3/proLine3_lv1");

    // Onto the special line: its panel shows and the close-up of line 3 stays.
    ASSERT_TRUE(Click("PLinePanel/go_bot_LeftArrow"));
    EXPECT_TRUE(Shown(Mgr().Find(2)));
    EXPECT_EQ(Cached(), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(CloseUp(), "Prefabs/Building/ProLine3/proLine3_lv1");
    ASSERT_TRUE(Click("PLinePanelSE/go_bot_RightArrow"));
    EXPECT_TRUE(Shown(Mgr().Find(3)));
    EXPECT_EQ(Cached().size(), 5u) << "nothing more to pre-create";
}

// Panels destroyed without the two closes (the incident tutorial clears "mid") leave the cache,
// so the line opens again; a live cached line still gives nothing back.
TEST_F(PLPanelMgrTest, APanelDestroyedElsewhereOpensAgain) {
    BuildLinesUpTo(1);
    ASSERT_NE(Open(0), nullptr);
    EXPECT_EQ(Cached(), (std::set<int>{0, 1}));
    for (engine::GameObject* c : ui->mid->children()) engine::GameObject::Destroy(c);
    EXPECT_NE(ui->ShowProductLineDetailPanel(1), nullptr) << "in the same frame as the destruction";
    driver.step();
    EXPECT_EQ(Cached(), (std::set<int>{0, 1}));
    for (engine::GameObject* c : ui->mid->children()) engine::GameObject::Destroy(c);
    driver.step();
    EXPECT_TRUE(Mgr().plPanelDic.empty()) << "each destroyed panel removed its own entry";
    PLineBasePanel* panel = Open(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(ui->ShowProductLineDetailPanel(0), nullptr);
}

// Closing destroys every cached panel, removes the close-up, writes both files and shows an
// interstitial when the gate is open; a second close within 90 s shows none, nor does the
// special panel's close.
TEST_F(PLPanelMgrTest, ClosingAndTheInterstitialGate) {
    BuildLinesUpTo(2);
    const auto files = {dataDir() / "GameData" / "pldata.json", dataDir() / "GameData" / "gamedata.json"};
    auto interstitials = [] {
        return LocalAdService::Get().Count("show interstitial") + LocalAdService::Get().Count("load interstitial");
    };
    MyMetaVelm& ads = MyMetaVelm::Get();
    ads.canShowInsad = true;
    const int before = interstitials();
    ASSERT_NE(Open(1), nullptr);
    for (const auto& f : files) std::filesystem::remove(f);
    ASSERT_TRUE(Click("PLinePanel/btn_close"));
    EXPECT_EQ(interstitials(), before + 1);
    EXPECT_FALSE(ads.canShowInsad);
    EXPECT_TRUE(Mgr().plPanelDic.empty());
    EXPECT_TRUE(ui->mid->children().empty());
    EXPECT_EQ(CloseUp(), "");
    for (const auto& f : files) EXPECT_TRUE(std::filesystem::exists(f)) << f;

    driver.runFor(30.0f);
    ASSERT_NE(Open(0), nullptr);
    ASSERT_TRUE(Click("PLinePanel/btn_close"));
    EXPECT_EQ(interstitials(), before + 1) << "within 90 s";

    driver.runFor(65.0f);
    ASSERT_TRUE(ads.canShowInsad) << "90 s after the interstitial";
    ASSERT_NE(Open(2), nullptr);
    for (const auto& f : files) std::filesystem::remove(f);
    ASSERT_TRUE(Click("PLinePanelSE/btn_close"));
    EXPECT_EQ(interstitials(), before + 1) << "the special panel shows none";
    EXPECT_TRUE(ads.canShowInsad);
    EXPECT_TRUE(ui->mid->children().empty());
    EXPECT_TRUE(logged("lineNum=1"));
    for (const auto& f : files) EXPECT_TRUE(std::filesystem::exists(f)) << "a destroyed special panel saves";
}

// The special panel: its bar never shows empty, its tip names its kind of line, two clocks.
TEST_F(PLPanelMgrTest, TheSpecialPanel) {
    BuildLinesUpTo(5);
    SetLine(2, 24, 9); // the first milestone just reached
    PLinePanelSE* panel = Open<PLinePanelSE>(2);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->slider_lv->value(), PLinePanelSE::kMinBar);
    const std::string level = Localization::Get("ProductLine_publicTips_2");
    EXPECT_EQ(Text("txt_start_GQ"), Localization::Format(level, 25));
    EXPECT_EQ(Text("txt_end_mubiaoGQ"), Localization::Format(level, 50));
    EXPECT_EQ(Text("txt_st_tip"), Localization::Get("ProductLine_publicTips_4"));
    EXPECT_FLOAT_EQ(panel->img_st_circle_filled->fillAmount, 9.0f / 99.0f);
    EXPECT_FLOAT_EQ(panel->img_cl_circle_filled->fillAmount, 9.0f / 99.0f);
    EXPECT_FALSE(Text("txt_cl_time").empty());
    Mgr().DestroyAll();
    driver.step();
    ASSERT_NE(Open(5), nullptr);
    EXPECT_EQ(Text("txt_st_tip"), Localization::Get("ProductLine_publicTips_5"));
}

// The first line's panel moves the tutorial's level-up step on (also when only pre-created) or
// hands the permanent-effect guide over to its second step; the template keeps what others find.
class FakeUpgradeStep : public engine::Component, public PLineUpgradeGuide {
public:
    int calls = 0;
    void OnGotoSjStage() override { ++calls; }
};

TEST_F(PLPanelMgrTest, TutorialHooksAndTemplateMarks) {
    BuildLinesUpTo(2);
    engine::GameObject* step = engine::GameObject::Create("GuidePLineUpgrade", ui->system.get());
    step->setTag("GuidePLineUpgrade");
    auto* upgrade = step->AddComponent<FakeUpgradeStep>();
    ASSERT_NE(Open(1), nullptr);
    EXPECT_EQ(upgrade->calls, 1) << "line 0 pre-created";
    engine::GameObject::Destroy(step);
    Mgr().DestroyAll();
    driver.step();

    AddEmptyPanelTemplate("UI/Guide/GuidePermanent2", "GuidePermanent2");
    engine::GameObject* permanent = engine::GameObject::Create("GuidePermanent1", ui->mid.get());
    permanent->setTag("GuidePermanent1");
    engine::Ref<engine::GameObject> held(permanent);
    PLineBasePanel* panel = Open(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(held);
    ASSERT_EQ(ui->system->children().size(), 1u);
    EXPECT_EQ(ui->system->children().front()->name(), "Guide/GuidePermanent2");

    ASSERT_NE(Open(2), nullptr);
    for (int line : {0, 2}) {
        SCOPED_TRACE(line);
        engine::GameObject* root = Mgr().Find(line)->gameObject();
        EXPECT_EQ(root->tag(), "PLinePanel");
        engine::GameObject* sj = engine::Binder::FindChild(root, "btn_sj");
        ASSERT_NE(sj, nullptr);
        EXPECT_EQ(sj->tag(), "PLinePanelBtnSJ");
        for (const char* name : {"btn_close", "btn_jz", "go_yjTab"})
            EXPECT_NE(engine::Binder::FindChild(root, name), nullptr) << name;
        const PLineBasePanel* p = Mgr().Find(line);
        EXPECT_EQ(static_cast<int>(p->tr_twigs.size()), line == 2 ? 6 : 9);
        for (const auto& slot : p->tr_twigs) EXPECT_NE(engine::Binder::FindChild(slot.get(), "Image"), nullptr);
    }
    EXPECT_EQ(loggedCount("template '"), 0) << "a widget the code binds is missing";
}

} // namespace
} // namespace prison

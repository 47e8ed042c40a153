// The UI manager: where each loading form places a panel, missing templates, open-panel checks, the guide triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <memory>
#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/Localization.h"
#include "features/renovation/TwEffectForJz.h"
#include "incidents/ui/NewUIManger.h"
#include "support/UIRoot.h"
#include "data/state/GameDataFixture.h"
#include "ui/UIManager.h"
#include "ui/UIResMgr.h"

using namespace prison;

namespace {

// A panel template anchored to its container's edges but carrying an offset, scale and insets.
constexpr const char* kOffsetPanel =
    R"({"name": "OffsetPanel", "transform": {"position": [5, 6, 0], "scale": [2, 2, 1]},
  "components": [{"type": "RectTransform", "properties": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                  "offsetMin": [10, 20], "offsetMax": [-30, -40]}}, {"type": "TabProbe"}]})";

// Records the tab it was shown with and whether the callback came after it.
class TabProbe : public BasePanel {
public:
    // -1 stands for no tab shown yet, so a callback that ran too early would report it.
    int shownTab = -1;
    void OnShowMe(int tabId) override { shownTab = tabId; }
};

// Boots the real UI manager with one extra panel template whose position, scale and insets all
// differ from the defaults, so a test can tell whether a loading form reset them or left them
// alone.
class UIManagerTest : public prison::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        addTemplates();
    }
    // Again after every freshWorld, which empties the template cache.
    void addTemplates() {
        // The type is registered under its name before the template is used, because the
        // template's JSON refers to the component by the string "TabProbe".
        engine::ComponentTypes::Register<TabProbe>("TabProbe");
        std::string error;
        engine::Resources::AddTemplate(
            "UI/OffsetPanel", engine::Template::Parse("UI/OffsetPanel", nlohmann::json::parse(kOffsetPanel), &error));
        // A failed assertion leaves just this helper; the test itself goes on and then fails on
        // the absent template.
        ASSERT_TRUE(error.empty()) << error;
    }
    // Looks the instance up at each call, since freshWorld and boot replace it and a stored
    // pointer would go stale.
    UIManager* ui() const { return UIManager::Instance.get(); }
    GameDataMgr* data() const { return GameDataMgr::Instance.get(); }
    size_t children(E_UI_Layer layer) const { return ui()->canvas(layer)->children().size(); }
    // How often the UI manager opened a guide on Mid (its template, or the log line of one still
    // missing); the opened ones are closed again, as the player's tap would.
    int openedGuide(const std::string& name) {
        // Counts both outcomes, so the tests hold whether the guide's template exists or not: a
        // missing one leaves a log line, an existing one a child of Mid. Log lines stay counted
        // until the captured log is cleared.
        int n = loggedCount("panel template missing: UI/" + name);
        // The loop works on a copy, because SetParent takes the child out of the very list it
        // would be walking.
        const std::vector<engine::GameObject*> open = ui()->mid->children();
        for (engine::GameObject* c : open)
            if (c->name() == name) {
                ++n;
                c->SetParent(nullptr); // off the layer at once
                engine::GameObject::Destroy(c);
            }
        return n;
    }
};

enum class Placement { Stretched, Kept };

// Checks that a panel lies under the expected parent and was either stretched over it or left as
// its template has it. Stretched means position 0, scale 1 and zero insets; Kept means the
// template's scale 2 and its insets 10, 20 and -30, -40.
void expectPlacement(engine::GameObject* panel, engine::GameObject* parent, Placement p, const std::string& form) {
    // A failed assertion returns from this helper alone, in time to keep the lines below from
    // dereferencing null.
    ASSERT_NE(panel, nullptr) << form;
    EXPECT_EQ(panel->parent(), parent) << form;
    // Compared by its ending, because the form with an absolute path may name the panel
    // "UI/OffsetPanel".
    EXPECT_TRUE(panel->name().ends_with("OffsetPanel")) << form; // named as opened
    engine::RectTransform* r = engine::RectTransform::Of(panel);
    ASSERT_NE(r, nullptr) << form;
    if (p == Placement::Stretched) {
        EXPECT_EQ(panel->transform()->localPosition(), (engine::Vector3{0, 0, 0})) << form;
        EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{1, 1, 1})) << form;
        EXPECT_EQ(r->offsetMin(), (engine::Vector2{0, 0})) << form;
        EXPECT_EQ(r->offsetMax(), (engine::Vector2{0, 0})) << form;
    } else {
        EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{2, 2, 1})) << form;
        EXPECT_EQ(r->offsetMin(), (engine::Vector2{10, 20})) << form;
        EXPECT_EQ(r->offsetMax(), (engine::Vector2{-30, -40})) << form;
    }
}

TEST_F(UIManagerTest, EveryLoadingFormPlacesItsPanel) {
    // The table below reads the layers as it is built, so the UI has to be up before it.
    boot();
    UIManager* m = ui();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->language, 1);
    // The forms differ in three ways: the parent, whether the template's placement survives, and
    // whether the panel appears at once. An unknown layer such as 7 ends up on Top. Opened panels
    // stay in place, so later rows add to layers that already hold some.
    struct Case {
        std::string form;
        std::function<engine::GameObject*()> open; // returns the instance, or nullptr for the async forms
        engine::GameObject* parent;
        Placement placement;
        bool async;
    } cases[] = {
        {"ShowPanel Mid",
         [&] {
             // This form returns no instance, so the row gives nullptr and the loop takes the
             // panel from the parent's children.
             m->ShowPanel("OffsetPanel", E_UI_Layer::Mid);
             return nullptr;
         },
         m->mid.get(), Placement::Stretched, true},
        {"ShowPanelSync Bot", [&] { return m->ShowPanelSync("OffsetPanel", E_UI_Layer::Bot, false); }, m->bot.get(),
         Placement::Stretched, false},
        {"ShowPanelSync absolute System", [&] { return m->ShowPanelSync("UI/OffsetPanel", E_UI_Layer::System, true); },
         m->system.get(), Placement::Stretched, false},
        {"ShowPanelSync layer 7", [&] { return m->ShowPanelSync("OffsetPanel", static_cast<E_UI_Layer>(7), false); },
         m->top.get(), Placement::Stretched, false},
        {"ShowPanelGo2 Top", [&] { return m->ShowPanelGo2("OffsetPanel", E_UI_Layer::Top); }, m->top.get(),
         Placement::Kept, false},
        {"MyShowPanel", [&] { return m->MyShowPanel("OffsetPanel"); }, m->mid.get(), Placement::Kept, false},
        {"ShowRes",
         [&] {
             // The panel goes directly under the root canvas and not into a layer, with its
             // template's placement untouched.
             m->ShowRes("OffsetPanel");
             return nullptr;
         },
         m->canvas(), Placement::Kept, false},
        {"ShowPanel(true)",
         [&] {
             // Mid is passed as the layer, yet the row expects the root canvas as the parent;
             // unlike ShowRes, this form stretches the panel.
             m->ShowPanel(true, "OffsetPanel", E_UI_Layer::Mid);
             return nullptr;
         },
         m->canvas(), Placement::Stretched, false},
    };
    for (const Case& c : cases) {
        const size_t before = c.parent->children().size();
        engine::GameObject* direct = c.open();
        if (c.async) {
            // Directly after the call the count must be unchanged, so a form that began to place
            // its panel synchronously would fail here.
            EXPECT_EQ(c.parent->children().size(), before) << c.form << ": placed a frame later";
            driver.runFor(0.5f);
        }
        // Exactly one more child is required, and this guards the back() below, which is undefined
        // on an empty list.
        ASSERT_EQ(c.parent->children().size(), before + 1) << c.form;
        engine::GameObject* placed = c.parent->children().back();
        if (direct) { EXPECT_EQ(direct, placed) << c.form; }
        expectPlacement(placed, c.parent, c.placement, c.form);
    }
}

TEST_F(UIManagerTest, TabbedFormsShowTheTabBeforeTheCallback) {
    boot();
    // The values tell the cases apart: -2 means no callback yet, -3 a callback without a panel, -1
    // a callback before OnShowMe, and 2 the expected tab.
    int seen = -2;
    ui()->ShowPanel<TabProbe>(
        "OffsetPanel", 2, [&](TabProbe* p) { seen = p ? p->shownTab : -3; }, E_UI_Layer::Mid);
    // The tabbed ShowPanel is asynchronous too, so its callback may not have run when the call
    // returns.
    EXPECT_EQ(seen, -2);
    driver.runFor(0.5f);
    EXPECT_EQ(seen, 2);
    engine::GameObject* go = ui()->ShowPanelGo2Task<TabProbe>(
        "OffsetPanel", 1, [&](TabProbe* p) { seen = p->shownTab; }, E_UI_Layer::Mid);
    ASSERT_NE(go, nullptr);
    // No time passes after ShowPanelGo2Task, so it must load, show the tab and run the callback
    // before it returns. The 2 left from the first form differs from the 1 expected here.
    EXPECT_EQ(seen, 1);
    expectPlacement(go, ui()->mid.get(), Placement::Kept, "ShowPanelGo2Task");
}

// Without the guard the loading forms went on with nothing and the calling handler failed.
TEST_F(UIManagerTest, MissingTemplateIsLoggedAndOpensNothing) {
    boot();
    EXPECT_EQ(ui()->ShowPanelSync("NoSuchPanel", E_UI_Layer::Mid, false), nullptr);
    EXPECT_EQ(ui()->ShowPanelGo2("NoSuchPanel", E_UI_Layer::Mid), nullptr);
    bool called = false;
    ui()->ShowPanel<BasePanel>(
        "NoSuchPanel", 0, [&](BasePanel*) { called = true; }, E_UI_Layer::Mid);
    // The third form loads asynchronously, so it gets time to report the missing template before
    // the checks.
    driver.runFor(0.2f);
    // On a missing template the callback is left out altogether, not called with null, so a caller
    // must not count on it to go on.
    EXPECT_FALSE(called);
    // One log line from each of the three forms.
    EXPECT_EQ(loggedCount("panel template missing: UI/NoSuchPanel"), 3);
    EXPECT_EQ(children(E_UI_Layer::Mid), 0u);
}

TEST_F(UIManagerTest, OpenPanelsAreChildrenOfMidOrSystemActiveOrNot) {
    boot();
    EXPECT_FALSE(data()->IsUIPanelExist());
    ui()->ShowRes("OffsetPanel"); // the research panel under the root never counts
    ui()->ShowPanelSync("OffsetPanel", E_UI_Layer::Top, false);
    EXPECT_FALSE(data()->IsUIPanelExist());
    engine::GameObject* hidden = ui()->ShowPanelSync("OffsetPanel", E_UI_Layer::Mid, false);
    // An inactive panel still lies in its layer and counts as open; the check asks for children,
    // not for visible ones.
    hidden->SetActive(false);
    EXPECT_TRUE(data()->IsUIPanelExist());
    engine::GameObject::Destroy(hidden);
    // The destroyed panel is gone from the layer after the frame step, so the check has to wait
    // for it.
    driver.step();
    EXPECT_FALSE(data()->IsUIPanelExist());
    // An incident panel shown by its own framework lies in the same "mid".
    NewUIManger::Instance()->Init();
    // A plain object under Mid is enough, since the check looks at the layer's children and not at
    // who placed them.
    engine::GameObject* incident = engine::GameObject::Create("Incident", ui()->mid.get());
    EXPECT_TRUE(data()->IsUIPanelExist());
    engine::GameObject::Destroy(incident);
    driver.step();
    // Mid is empty again at this point, so the System panel alone must make the check true. The
    // one on Top, opened earlier, did not.
    ui()->ShowPanelSync("OffsetPanel", E_UI_Layer::System, false);
    EXPECT_TRUE(data()->IsUIPanelExist());
}

// The five money checks in their order; each row starts from a fresh world.
TEST_F(UIManagerTest, MoneyTriggers) {
    // A row sets up the stored keys, lines, wallet and panel state, then changes the money once.
    // The first check that passes opens its guide and ends the handler, so the rows for later
    // checks mark the earlier guides as already shown.
    struct Case {
        std::string name;
        std::vector<std::string> shownBefore; // shown-once keys already stored
        int linesBuilt;
        double wallet; // 0 = just below the case's own threshold, see `below`
        bool openPanel;
        bool tutorialDone;
        std::string expectedGuide; // "" = nothing opens
    };
    // A lambda, because the activity cost is asked from the game state of the current row, which
    // is replaced with each fresh world.
    auto activityAt = [] { return 1.5 * GameDataMgr::Instance->GetJailActivityCost(0); };
    const double line2 = 1.1 * ProductLineConfig::lines()[1].unlockCoin;
    const double renovate = JailConfig::reConstructConfig()[1].reConstructCost;
    const std::vector<std::string> none;
    const std::vector<std::string> act = {"HasShowGuideActivity"};
    const std::vector<std::string> actLine = {"HasShowGuideActivity", "HasShowGuidePLine2Build"};
    // Also serves as a marker: a row with exactly this value gets at least 1.5 times the activity
    // cost when the money is set.
    const double huge = 1e15;
    // Without a built line the second-line check is passed over, so that row reaches the
    // renovation guide although its key for the second line is not stored. The last row takes the
    // smaller of the two thresholds minus 1, so that neither the second line nor the renovation
    // can trigger.
    const Case cases[] = {
        {"activity first", none, 1, huge, false, true, "Guide/GuideJailActivity1"},
        {"no trigger while a panel is open", none, 1, huge, true, true, ""},
        {"no trigger before the tutorial ends", none, 1, huge, false, false, ""},
        {"second line after the activity", act, 1, huge, false, true, "Guide/GuidePLine2Build1"},
        {"second line needs a first line", act, 0, renovate, false, true, "Guide/GuideRenovate1"},
        {"renovation", actLine, 1, renovate, false, true, "Guide/GuideRenovate1"},
        {"renovation just below", actLine, 1, renovate - 1, false, true, ""},
        {"second line just below", act, 1, std::min(line2, renovate) - 1, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        // The research panel saves both game files when the last row's world ends: start anew.
        std::filesystem::remove_all(dataDir() / "GameData");
        addTemplates();
        GameDataMgr* m = boot(c.tutorialDone);
        engine::GameObject::Create("PLDataMgr")->AddComponent<PLDataMgr>();
        driver.step();
        for (int n = 0; n < c.linesBuilt; ++n) PLDataMgr::Instance->BuildAProductLine(n == 0 ? 0 : 1);
        // The keys are written after the world is set up and before the money changes, since the
        // handler consults them on that change.
        for (const auto& key : c.shownBefore) engine::PlayerPrefs::SetInt(key, 1);
        if (c.openPanel) ui()->ShowPanelSync("OffsetPanel", E_UI_Layer::Mid, false);
        driver.runFor(2.1f); // the activity guide waits for 2 s of game time
        // Taken after the row's own panel was opened, so that panel is not counted as a guide.
        const size_t before = children(E_UI_Layer::Mid);
        // Drops the messages of booting and waiting, so the count below covers the wallet change
        // alone.
        engine::Debug::ClearCaptured();
        m->SetMoney(BigInteger::FromDouble(c.wallet == huge ? std::max(huge, activityAt()) : c.wallet));
        // Adds logged missing guides and new children of Mid. It has to come before openedGuide,
        // which removes the children it finds.
        const int guides =
            loggedCount("panel template missing: UI/Guide/") + static_cast<int>(children(E_UI_Layer::Mid) - before);
        if (c.expectedGuide.empty()) {
            EXPECT_EQ(guides, 0) << "no guide opens";
        } else {
            EXPECT_EQ(openedGuide(c.expectedGuide), 1);
            EXPECT_EQ(guides, 1) << "the first check ends the handler";
        }
    }
}

TEST_F(UIManagerTest, MoneyGuidesShowOnceAndTheRenovationGuideEndsThem) {
    GameDataMgr* m = boot();
    driver.runFor(2.1f);
    m->SetMoney(BigInteger::FromDouble(1e15));
    // The key is stored as the guide opens, without waiting for the player to close it.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("HasShowGuideActivity"));
    // Counting also removes the guide from Mid, where it would hold back the next check as an open
    // panel.
    EXPECT_EQ(openedGuide("Guide/GuideJailActivity1"), 1);
    m->SetMoney(BigInteger::FromDouble(1e15)); // no line built: straight to the renovation guide
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("HasShowGuideRenovate"));
    EXPECT_EQ(openedGuide("Guide/GuideRenovate1"), 1);
    driver.step();
    engine::Debug::ClearCaptured();
    // With the activity key gone its guide could open again, but the renovation guide has been
    // shown, and after that the wallet opens none of them.
    engine::PlayerPrefs::DeleteKey("HasShowGuideActivity");
    ui()->lineUp = 2;
    m->SetMoney(BigInteger::FromDouble(1e15));
    EXPECT_FALSE(logged("panel template missing"));
    // An untouched 2 shows that no crowding check took the queue reason, as a successful one sets
    // it to 0.
    EXPECT_EQ(ui()->lineUp, 2) << "the crowding checks no longer run from the wallet";
    EXPECT_TRUE(ui()->CheckShowCeilCrowedGuide()) << "but still from the HUD";
}

TEST_F(UIManagerTest, CrowdingChecksShareOneFourSecondThrottle) {
    boot();
    // Gets past the throttle at the start of the game, so that the first check is not refused for
    // its timing.
    driver.runFor(5.0f);
    ui()->lineUp = 1;
    EXPECT_TRUE(ui()->CheckShowGateCrowedGuide());
    // A successful check uses up the queue reason, so the test sets it anew before each further
    // one.
    EXPECT_EQ(ui()->lineUp, 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("HasShowGateCrowedGuide"));
    EXPECT_EQ(openedGuide("Guide/GuideGateCrowed"), 1);
    ui()->lineUp = 2;
    driver.runFor(4.0f);
    // Exactly four seconds are still too early. The refused call does not restart the wait either:
    // one second later, five after the gate guide, the check passes.
    EXPECT_FALSE(ui()->CheckShowCeilCrowedGuide()) << "4 s after the gate tip";
    driver.runFor(1.0f);
    EXPECT_TRUE(ui()->CheckShowCeilCrowedGuide());
    EXPECT_EQ(openedGuide("Guide/GuideCeilCrowed"), 1);
    // Shown once: the next time it is the green tip.
    driver.runFor(5.0f);
    ui()->lineUp = 1;
    EXPECT_TRUE(ui()->CheckShowGateCrowedGuide());
    // The text is compared through its key, so the test does not depend on the language in use.
    EXPECT_EQ(driver.text("GreenTip"), Localization::Get("NewAddTipS_name30"));
    EXPECT_EQ(children(E_UI_Layer::Mid), 0u) << "a tip, no second guide";
    // The wrong queue, an open panel or a non-forced guide hold it back.
    driver.runFor(5.0f);
    ui()->lineUp = 1;
    // The reason is 1, the gate queue, so the cell check refuses it. The next two refusals each
    // have one cause: the flag is lowered again before the panel opens.
    EXPECT_FALSE(ui()->CheckShowCeilCrowedGuide());
    data()->bInNonForceGuideStage = true;
    EXPECT_FALSE(ui()->CheckShowGateCrowedGuide());
    data()->bInNonForceGuideStage = false;
    ui()->ShowPanelSync("OffsetPanel", E_UI_Layer::Mid, false);
    EXPECT_FALSE(ui()->CheckShowGateCrowedGuide());
}

TEST_F(UIManagerTest, GuidePermanentOpensOnce) {
    boot();
    ui()->ShowGuidePermanetPanel();
    ui()->ShowGuidePermanetPanel();
    // Two calls, counted together after the second, must add up to a single guide.
    EXPECT_EQ(openedGuide("Guide/GuidePermanent1"), 1);
}

TEST_F(UIManagerTest, RenovationBannerAfterAReloadHandsOverToTheRelocationEffect) {
    // Stored before boot, because the UI manager reads this flag as it starts in order to show the
    // banner.
    engine::PlayerPrefs::SetInt("Reconstruct", 1);
    boot();
    engine::GameObject::Create("UpJzEffect")->AddComponent<TwEffectForJz>();
    ASSERT_TRUE(ui()->ReConstructTip);
    EXPECT_TRUE(ui()->ReConstructTip->activeSelf());
    // The flag is cleared as soon as the banner shows, so another reload would not show it again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Reconstruct", -1), 0);
    EXPECT_EQ(ui()->txt_rtip2->text(), "x" + std::to_string(JailConfig::reConstructConfig()[0].rewardAdditionRatio));
    // 1 s of shake, then 1 s. The effect destroys itself once its Init has run (in this scene it has
    // nothing to unlock): its one start is read from the camera lock it sets.
    prison::testing::EventRecorder touch;
    touch.Record<EventDefine::TouchClose>();
    // 2.2 s cover both waits of one second with a little room for the frames.
    driver.runFor(2.2f);
    EXPECT_FALSE(ui()->ReConstructTip->activeSelf());
    EXPECT_TRUE(ui()->txt_rtip3->gameObject()->activeSelf());
    const std::vector<bool> locks = touch.Values<EventDefine::TouchClose>();
    // Counts the true values alone, since the effect may also send false when it releases the
    // camera.
    EXPECT_EQ(std::count(locks.begin(), locks.end(), true), 1) << "the relocation effect started once";
}

TEST_F(UIManagerTest, SkinSpritesOutsideTheTablesAreEmpty) {
    boot();
    UIResMgr& m = *UIResMgr::Instance;
    EXPECT_EQ(m.GetSkinSprite(9, 9), "pl9_skin9");
    // Once a line has its own list, that list decides: id 1 gives "b", and id 2 lies past its two
    // entries and gives an empty string instead of a composed name.
    m.lineIcons[2] = {"a", "b"};
    struct {
        int line, id;
        std::string expected;
    } cases[] = {{2, 1, "b"}, {2, 2, ""}, {2, -1, ""}, {-1, 0, ""}, {11, 0, ""}, {0, 10, ""}};
    for (const auto& c : cases) EXPECT_EQ(m.GetSkinSprite(c.line, c.id), c.expected) << c.line << "," << c.id;
}

} // namespace

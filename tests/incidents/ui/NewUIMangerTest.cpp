// The incident panels' show, park and close on the game scene's UI root; dead panels are made anew; cells,
// countdown texts and the panel base's widget index.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "framework/text/Localization.h"
#include "incidents/ui/NewUIManger.h"
#include "incidents/ui/TwUI.h"
#include "support/GameTest.h"
#include "support/UIRoot.h"
#include "ui/UIManager.h"
#include "world/characters/SqpathManager.h"

using namespace prison;

namespace {

// Counts the operations the manager calls and keeps a state of its own.
class ProbePanel : public NewUIBase {
public:
    // Init and OnStart should count one per instance, SetInfo and Show one per opening, and Hide
    // one per close.
    int inits = 0, starts = 0, infos = 0, shows = 0, hides = 0;
    // Nothing in the panel writes this, so a value set by a test tells a reused instance from a
    // new one, which starts at 0.
    int state = 0;
    std::vector<std::any> lastArgs;
    void Init() override {
        // The base set-up still runs, so the tests see the real panel with only a count added. The
        // other overrides count without calling their base.
        NewUIBase::Init();
        ++inits;
    }
    void OnStart() override { ++starts; }
    void SetInfo(const std::vector<std::any>& args) override {
        ++infos;
        lastArgs = args;
    }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
};

// Each child covers one case of the widget index: a suffixed name without a Text, a suffixed name
// nested below it, an inactive one, and one without a suffix that must stay out.
constexpr const char* kProbe = R"({
  "name": "Probe", "components": [{"type": "ProbePanel"}],
  "children": [
    {"name": "ok_btn", "children": [{"name": "title_tt", "components": [{"type": "Text"}]}]},
    {"name": "list_Ct", "active": false},
    {"name": "plain"}
  ]})";

// Replaces three shipped templates with the probe, builds a UI root and initialises the manager on
// it. ProbePanel is registered before the templates that name it are parsed, and the root is made
// before Init, so the manager finds it. Panels other than these three still come from the shipped
// templates.
class NewUIMangerTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::ComponentTypes::Register<ProbePanel>("ProbePanel");
        std::string error;
        for (const char* path : {"Prefabs/MoveUI/TaskPanel", "Prefabs/MoveUI/AtkPanel", "Prefabs/MoveUI/TaskCell"})
            engine::Resources::AddTemplate(path, engine::Template::Parse(path, nlohmann::json::parse(kProbe), &error));
        ASSERT_TRUE(error.empty()) << error;
        ui = prison::testing::MakeUIRoot();
        mgr = NewUIManger::Instance();
        mgr->Init();
    }
    // Null when no such panel is live, and also when the live one was not built from the probe
    // template.
    ProbePanel* probe(UITw tw) {
        engine::GameObject* go = mgr->Live(tw);
        return go ? go->GetComponent<ProbePanel>() : nullptr;
    }
    UIManager* ui = nullptr;
    NewUIManger* mgr = nullptr;
};

TEST_F(NewUIMangerTest, PanelTableHasItsEntriesInOrder) {
    // Compared as a sequence, so a moved, added or dropped entry fails. Note that 5 stands before
    // 4 and that 13 has no entry.
    const std::vector<int> order = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16};
    std::vector<int> got;
    for (const Uidata& d : TwUI::Shared()->uiLst) got.push_back(static_cast<int>(d.tw));
    EXPECT_EQ(got, order);
    EXPECT_EQ(TwUI::Shared(), SqpathManager::Instance()->tw) << "the special-character manager keeps the one table";
    EXPECT_EQ(NewUIManger::GetPath(UITw::TwTaskPanel), "Prefabs/MoveUI/TaskPanel");
    // A kind without an entry gives an empty path rather than an error, and LoadCell relies on
    // callers coping with the null that follows.
    EXPECT_EQ(NewUIManger::GetPath(UITw::IconCell), "");
}

TEST_F(NewUIMangerTest, PanelOperationsRunOncePerInstanceAndAtEveryOpening) {
    mgr->ShowUI(UITw::TwTaskPanel, {std::any(1)});
    // A second opening without a close in between must reuse the panel: Init and OnStart stay at
    // 1, while SetInfo and Show run again with the new arguments.
    mgr->ShowUI(UITw::TwTaskPanel, {std::any(2)});
    ProbePanel* p = probe(UITw::TwTaskPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->name(), "TaskPanel");
    EXPECT_EQ((std::vector<int>{p->inits, p->starts, p->infos, p->shows}), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(std::any_cast<int>(p->lastArgs.at(0)), 2);
    EXPECT_EQ(p->UIMgr.get(), mgr);
    // The widget index: suffixed names only, inactive ones too, the component lookups logged.
    EXPECT_EQ(p->UIObjDic.size(), 3u);
    // title_tt sits inside ok_btn, so finding it shows that the index reaches below the first
    // level.
    EXPECT_NE(p->GetSubCom<engine::Text>("title_tt"), nullptr);
    EXPECT_NE(p->GetObjByName("list_Ct"), nullptr);
    // Two different failures: ok_btn is in the index but has no Text, while plain was never
    // indexed. Each gives null and logs a message of its own.
    EXPECT_EQ(p->GetSubCom<engine::Text>("ok_btn"), nullptr);
    EXPECT_TRUE(logged("没有该组件ok_btn"));
    EXPECT_EQ(p->GetSubCom<engine::Text>("plain"), nullptr);
    EXPECT_TRUE(logged("没有找到该物体plain"));
    EXPECT_EQ(p->GetObjByName("plain"), nullptr);
    EXPECT_TRUE(logged("没有该物体"));

    // The value marks this instance; it must survive the close, which only hides the panel,
    // deactivates it and moves it under recover.
    p->state = 7;
    mgr->CloseUI(UITw::TwTaskPanel);
    EXPECT_EQ(p->hides, 1);
    EXPECT_EQ(p->gameObject()->parent(), mgr->recover.get());
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // An opening without arguments still calls SetInfo, which is why the count goes to 3 below.
    mgr->ShowUI(UITw::TwTaskPanel);
    EXPECT_EQ(probe(UITw::TwTaskPanel), p) << "the same object comes back with its state";
    EXPECT_EQ(p->state, 7);
    EXPECT_EQ((std::vector<int>{p->inits, p->starts, p->infos, p->shows}), (std::vector<int>{1, 1, 3, 3}));

    mgr->CloseUI(UITw::TwTaskPanel, true);
    // With true the panel is destroyed rather than parked, so the probe has to be read before the
    // next step; after that the pointer is dead.
    EXPECT_EQ(p->hides, 2);
    driver.step();
    EXPECT_EQ(mgr->GetUIBase(UITw::TwTaskPanel), nullptr);
    EXPECT_TRUE(logged("不存在该页面"));
    // Closing a panel that is no longer there is harmless and leaves only a log line.
    mgr->CloseUI(UITw::TwTaskPanel);
    EXPECT_TRUE(logged("此页面没有开启过"));
    mgr->ShowUI(UITw::TwTaskPanel);
    ProbePanel* fresh = probe(UITw::TwTaskPanel);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ((std::vector<int>{fresh->inits, fresh->starts, fresh->state}), (std::vector<int>{1, 1, 0}));
}

TEST_F(NewUIMangerTest, ShownPanelsStackUnderMidAndCountAsOpenParkedOnesDoNot) {
    GameDataMgr* data = engine::GameObject::Create("GameDataMgr")->AddComponent<GameDataMgr>();
    // AdcPanel prepares a panel without opening it: Init and OnStart run, SetInfo does not, and
    // the object waits under recover.
    mgr->AdcPanel(UITw::AtkPanel);
    ProbePanel* atk = probe(UITw::AtkPanel);
    ASSERT_NE(atk, nullptr);
    EXPECT_EQ((std::vector<int>{atk->inits, atk->starts, atk->infos}), (std::vector<int>{1, 1, 0}));
    EXPECT_FALSE(data->IsUIPanelExist()) << "parked under Recover";
    mgr->ShowUI(UITw::AtkPanel);
    mgr->ShowUI(UITw::TwTaskPanel);
    EXPECT_TRUE(data->IsUIPanelExist());
    // Later children are drawn over earlier ones, so the panel opened last has to be the last
    // child of mid.
    EXPECT_EQ(ui->mid->children().back(), mgr->Live(UITw::TwTaskPanel));
    mgr->ShowUI(UITw::AtkPanel); // shown again while the other is shown: drawn over it
    EXPECT_EQ(ui->mid->children().back(), mgr->Live(UITw::AtkPanel));
    // Moving the panel to the front must not set it up again.
    EXPECT_EQ(atk->inits, 1);
    mgr->CloseUI(UITw::AtkPanel);
    mgr->CloseUI(UITw::TwTaskPanel);
    EXPECT_FALSE(data->IsUIPanelExist());
    EXPECT_EQ(mgr->GetUIBase(UITw::AtkPanel), atk) << "parked panels stay reachable";
}

TEST_F(NewUIMangerTest, CellsAreAlwaysNewAndParkedByTheirName) {
    engine::GameObject* list = engine::GameObject::Create("list", ui->mid.get());
    // Placing a cell is the caller's part: LoadCell passes the new cell's transform to this
    // function, which hangs it into the list.
    auto parentTo = [&](engine::Transform* t) { t->gameObject()->SetParent(list, false); };
    engine::Transform* a = mgr->LoadCell(UITw::TaskCell, parentTo);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "TaskCell");
    EXPECT_EQ(a->gameObject()->parent(), list);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    engine::GameObject* handed = nullptr;
    // The callback receives the object being parked, so the caller can let go of it; the cell is
    // then filed in cellDic under the kind that its name gives.
    mgr->RecCell(a->gameObject(), [&](engine::GameObject* g) { handed = g; });
    EXPECT_EQ(handed, a->gameObject());
    EXPECT_EQ(a->gameObject()->parent(), mgr->recover.get());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    ASSERT_EQ(mgr->cellDic[UITw::TaskCell].size(), 1u);
    EXPECT_EQ(mgr->cellDic[UITw::TaskCell][0].get(), a->gameObject());
    engine::Transform* b = mgr->LoadCell(UITw::TaskCell);
    EXPECT_NE(b, a) << "a parked cell is not taken again";
    // Init empties the table of parked cells, so a new scene does not start with cells of the old
    // one.
    mgr->Init();
    EXPECT_TRUE(mgr->cellDic.empty());
}

// Clearing "mid" (the incident tutorial's start) used to leave dead panels in the table.
TEST_F(NewUIMangerTest, PanelDestroyedByOthersIsMadeAnewOnTheNextOpen) {
    mgr->ShowUI(UITw::CamMove);
    // Kept for comparing addresses only; the object is destroyed in the next line.
    engine::GameObject* old = mgr->Live(UITw::CamMove);
    for (engine::GameObject* c : ui->mid->children()) engine::GameObject::Destroy(c);
    mgr->ShowUI(UITw::CamMove); // in the same frame: the old one is already on its way out
    engine::GameObject* fresh = mgr->Live(UITw::CamMove);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    // The old panel's destruction completes here, and it must not take the new table entry with
    // it.
    driver.step();
    EXPECT_EQ(mgr->Live(UITw::CamMove), fresh);
    EXPECT_EQ(fresh->parent(), ui->mid.get());
    EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(NewUIMangerTest, KindWithoutItsTemplateShowsNothing) {
    // TaoPaoPanel and CombatEndPanel are not among the templates added in SetUp, so without a data
    // folder they cannot be found.
    engine::Resources::SetRoot((dataDir() / "no-templates").string()); // a package without the panels
    mgr->ShowUI(UITw::TaoPaoPanel);
    mgr->AdcPanel(UITw::CombatEndPanel);
    EXPECT_EQ(mgr->Live(UITw::TaoPaoPanel), nullptr);
    EXPECT_TRUE(logged("panel template missing: Prefabs/MoveUI/TaoPaoPanel"));
    EXPECT_TRUE(logged("panel template missing: Prefabs/MoveUI/CombatEndPanel"));
    // IconCell has no table entry at all, so the log names no path and the caller gets null.
    EXPECT_EQ(mgr->LoadCell(UITw::IconCell), nullptr);
    EXPECT_TRUE(logged("panel template missing: <no entry>"));
    // A failed load must not leave an empty object behind under mid.
    EXPECT_TRUE(ui->mid->children().empty());
}

// The shipped atlases hand out their pictures named "<atlas>/<id>" with the size each picture declares.
TEST_F(NewUIMangerTest, AtlasSpritesAreNamedByTheirAtlasWithTheirSize) {
    struct Case {
        const char *atlas, *id;
        int width, height;
    } cases[] = {{"LineIcon", "1", 120, 120},        {"LineIcon", "13", 120, 120},
                 {"DebuffIconBg", "3", 110, 130},    {"EvtDes", "8", 360, 240},
                 {"EventBgType", "组 66 拷贝 2", 240, 240}, {"EventsIcon", "shigu_bg", 200, 200},
                 {"TaskImage", "8", 110, 110},       {"HeroXiaoTuBiao", "6", 130, 130},
                 {"HeroPowerType", "6", 90, 90}};
    for (const Case& c : cases) {
        auto sprite = mgr->LoadImage(c.atlas, c.id);
        ASSERT_NE(sprite, nullptr) << c.atlas << " " << c.id;
        EXPECT_EQ(sprite->name, std::string(c.atlas) + "/" + c.id);
        EXPECT_EQ(sprite->width, c.width) << sprite->name;
        EXPECT_EQ(sprite->height, c.height) << sprite->name;
    }
    EXPECT_EQ(mgr->LoadImage("EvtDes", "9"), nullptr) << "no ninth incident";
    // A picture missing from a shipped atlas gives null quietly; the message is kept for an atlas
    // that is missing itself.
    EXPECT_FALSE(logged("atlas not shipped"));
    EXPECT_EQ(mgr->LoadImage("NoSuchAtlas", "1"), nullptr);
    EXPECT_EQ(mgr->LoadImage("NoSuchAtlas", "2"), nullptr);
    // Two loads and one message: a missing atlas is reported once, not for each picture asked of
    // it.
    EXPECT_EQ(loggedCount("atlas not shipped: Prefabs/MoveUI/NoSuchAtlas"), 1);
}

TEST_F(NewUIMangerTest, CountdownTexts) {
    struct Case {
        // In seconds: 3725 is 1 x 3600 + 2 x 60 + 5. Hours do not roll over into days, so 360000
        // gives 100. The single text pads its parts to two digits, the separate parts are not
        // padded.
        int64_t t;
        const char* text;
        const char *h, *m, *s;
    } cases[] = {{3725, "01:02:05", "1", "2", "5"}, {360000, "100:00:00", "100", "0", "0"}, {59, "00:00:59", "0", "0", "59"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NewUIManger::TimeFormat(c.t), c.text);
        std::string h, m, s;
        NewUIManger::TimeFormat(c.t, h, m, s);
        // The three parts are joined so that one comparison covers them all and a failure shows
        // them together.
        EXPECT_EQ(h + "|" + m + "|" + s, std::string(c.h) + "|" + c.m + "|" + c.s) << c.t;
    }
}

TEST_F(NewUIMangerTest, IndentIsNoBreakSpacesExceptInEnglish) {
    // C2 A0 is the UTF-8 form of one no-break space, so this string is two of them, matching the 2
    // passed below.
    const std::string nb2 = "\xC2\xA0\xC2\xA0";
    struct Case {
        const char* language;
        std::string expected;
    } cases[] = {{"ch", nb2 + "a" + nb2 + "b"}, {"TW", nb2 + "a" + nb2 + "b"}, {"en", "a#b"}};
    for (const Case& c : cases) {
        Localization::setLanguage(c.language);
        EXPECT_EQ(NewUIBase::DoSpace2Str(2, "a#b"), c.expected) << c.language;
    }
}

} // namespace

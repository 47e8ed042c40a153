// A line in its scene: ambient sound and its switch, the boost effect, the name label, taps on the line's area.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/presentation/TextMesh.h"
#include "features/lines/PLPanelMgr.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "lines/LinesTest.h"
#include "lines/ProLine5Mgr.h"
#include "lines/ProLine8Mgr.h"
#include "ui/UIManager.h"
#include "world/facilities/VendingMachineMgr.h"

namespace prison {
namespace {

class LineSceneTest : public testing::LinesTest {};

TEST_F(LineSceneTest, TheFirstStationStartsTheAmbientLoopWhichTheSoundSwitchPausesAndResumes) {
    // Turned on first, so that the loop's start does not depend on whatever the sound setting was
    // before.
    AudioMgr::getInstance()->IsSoundOn(true);
    // The scene's ambient sources carry no clip of their own: give line 2's one.
    engine::GameObject* area = engine::GameObject::FindIncludingInactive("Area_pl2");
    ASSERT_NE(area, nullptr);
    // The clip has to be in place before Build, because building the first station is what starts
    // the loop.
    area->GetComponentInChildren<engine::AudioSource>(true)->clip = engine::AudioClip::Load("Music/Bg/bgMusic");
    Build(2, 1);
    engine::AudioSource* loop = Line(2)->audioSource.get();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->gameObject()->parent()->name(), "Area_pl2");
    EXPECT_TRUE(loop->isPlaying());
    EventCenter::Send<EventDefine::SoundSwitch>(false);
    EXPECT_FALSE(loop->isPlaying());
    EventCenter::Send<EventDefine::SoundSwitch>(true);
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(LineSceneTest, ALineWhoseAreaHasNoAudioSourcePlaysNothing) {
    engine::GameObject* area = engine::GameObject::FindIncludingInactive("Area_pl3");
    ASSERT_NE(area, nullptr);
    for (engine::AudioSource* s : area->GetComponentsInChildren<engine::AudioSource>(true))
        engine::GameObject::Destroy(s->gameObject());
    // Destroy only marks the objects, so a frame has to pass before Build; otherwise the line
    // could still come across the old sources.
    driver.step();
    Build(3, 1);
    EXPECT_EQ(Line(3)->GetWorkCount(), 1);
    EXPECT_EQ(Line(3)->audioSource.get(), nullptr);
    // With no source to play on, both the sound event and a direct PlayMusic call have to pass
    // quietly. Getting through them is the check, so no assertion follows.
    EventCenter::Send<EventDefine::SoundSwitch>(true);
    Line(3)->PlayMusic(engine::AudioClip::Load("Music/baoQian"));
}

TEST_F(LineSceneTest, TheBoostEffectShowsOnlyOnLinesWithStations) {
    Build(1, 1);
    EventCenter::Send<EventDefine::GameSpeedUp>();
    EXPECT_TRUE(Line(1)->GameSpeedUpEffect->activeSelf());
    EXPECT_FALSE(Line(2)->GameSpeedUpEffect->activeSelf());
    Build(2, 1); // built during the boost: shown at once
    EXPECT_TRUE(Line(2)->GameSpeedUpEffect->activeSelf());
    EventCenter::Send<EventDefine::GameSpeedNor>();
    EXPECT_FALSE(Line(1)->GameSpeedUpEffect->activeSelf());
    EXPECT_FALSE(Line(2)->GameSpeedUpEffect->activeSelf());
}

TEST_F(LineSceneTest, TheNameLabelShowsAtTheFirstStationAndFollowsTheLanguage) {
    EXPECT_FALSE(Line(1)->proLineName->activeSelf());
    Build(1, 1);
    EXPECT_TRUE(Line(1)->proLineName->activeSelf());
    auto* text = Line(1)->proLineName->GetComponentInChildren<engine::TextMesh>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, Localization::Get("ProLine1Mgr_3Dname1"));
    // The language does not really change in this test, so the label would match anyway. Spoiling
    // the text first proves that the event rewrites it.
    text->text = "stale";
    EventCenter::Send<EventDefine::LanguageSettingChange>();
    EXPECT_EQ(text->text, Localization::Get("ProLine1Mgr_3Dname1"));
}

TEST_F(LineSceneTest, ATapOnALineAreaAsksForItsPanelAndTheEighthLineIsIgnored) {
    engine::GameObject* root = engine::GameObject::Create("UIManager");
    UIManager* ui = root->AddComponent<UIManager>();
    // This UIManager is put together by hand, so mid has to be supplied before the taps: the
    // opened panel is expected to hang under it.
    ui->mid = engine::Ref<engine::GameObject>(engine::GameObject::Create("mid", root));
    ProLine5Mgr::Instance->OnClickProLineArea();
    ProLine8Mgr::Instance->OnClickProLineArea(); // line 11 is outside every table
    const auto& cached = PLPanelMgr::getInstance()->plPanelDic;
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached.begin()->first, 6);
    EXPECT_EQ(cached.begin()->second->parent(), ui->mid.get());
    EXPECT_TRUE(logged("没有这条生产线: 11"));
}

TEST_F(LineSceneTest, FirstBuildsOfLinesThreeAndSevenOpenTheSceneAroundThem) {
    VendingMachineMgr* vms = VendingMachineMgr::Instance.get();
    ASSERT_NE(vms, nullptr);
    // Counted beforehand because the scene may already hold machines. Two stations are built but
    // only one machine may be added, which ties it to the first.
    const int machines = vms->GetVMCount();
    Build(3, 2); // the second station adds no scene work
    EXPECT_EQ(vms->GetVMCount(), machines + 1);
    // Looks through direct children only and gives nullptr when no name matches, so an object
    // nested deeper counts as absent.
    auto child = [](NormalPLMgr* line, std::string_view name) -> engine::GameObject* {
        for (engine::GameObject* c : line->gameObject()->children())
            if (c->name() == name) return c;
        return nullptr;
    };
    EXPECT_NE(child(Line(3), "Prefabs/Building/Pl_area/PL3_Area"), nullptr);
    EXPECT_NE(child(Line(3), "Prefabs/Building/Pl_area/Work_Area_lv1"), nullptr);
    engine::GameObject* fence = child(Line(3), NormalPLMgr::kFencePath);
    ASSERT_NE(fence, nullptr);
    EXPECT_NEAR(fence->transform()->position().x, -14.88f, 1e-3f);
    EXPECT_NEAR(fence->transform()->position().z, 30.76f, 1e-3f);
    Build(7, 1);
    // An assertion rather than an expectation, since the next line dereferences the handle.
    ASSERT_TRUE(Line(7)->fence);
    EXPECT_NEAR(Line(7)->fence->transform()->position().x, -47.78f, 1e-3f);
}

TEST_F(LineSceneTest, EachManagerNamesItsOwnClass) {
    // Here n follows the class names, not lineNum, which is 11 for the eighth manager.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Line(n)->ClassName(), "ProLine" + std::to_string(n) + "Mgr");
}

} // namespace
} // namespace prison

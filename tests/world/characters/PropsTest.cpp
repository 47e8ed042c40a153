// The reactive props: the door, the first-release trigger and the cook's loop.
#include <gtest/gtest.h>

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Animator.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/EventRecorder.h"
#include "support/GameTest.h"
#include "world/characters/ColliderCheck.h"
#include "world/characters/Cook.h"
#include "world/characters/FirstReleaseCheck.h"

namespace prison {
namespace {

// Drives three props directly and checks their flags, animator parameters, events and saved
// values. The door and first-release cases call the trigger handlers by hand with tagged
// colliders, so no physics contact has to be staged. The cook case instead lets the test driver
// advance game time, because its loop depends on delays and on animation progress. The door and
// cook are built from small inline templates, which declare just the animator parameters and clips
// that the case needs.
class PropsTest : public testing::GameTest {
protected:
    // The tag doubles as the object's name. The handlers tell prisoners from others by the tag
    // "Player", so "Untagged" stands for anyone else.
    engine::Collider* Walker(const char* tag) {
        engine::GameObject* g = engine::GameObject::Create(tag);
        g->setTag(tag);
        return g->AddComponent<engine::BoxCollider>();
    }
};

// With two prisoners inside, the first to leave closes the door; others than prisoners change nothing.
TEST_F(PropsTest, DoorOpensForPrisonersAndClosesWhenTheFirstLeaves) {
    std::string error;
    auto tpl = engine::Template::ParseText("Door", R"({"name": "Door", "components": [
        {"type": "Animator", "properties": {"parameters": {"isOpen": "bool"}}}, {"type": "ColliderCheck"}]})",
                                           &error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* doorObj = tpl->Instantiate();
    engine::Animator* anim = doorObj->GetComponent<engine::Animator>();
    ColliderCheck* door = doorObj->GetComponent<ColliderCheck>();
    // The inline template does not set this reference, so it is wired by hand to the animator on
    // the same object.
    door->exitDoor = engine::Ref<engine::Animator>(anim);
    engine::Collider* a = Walker("Player");
    engine::Collider* b = Walker("Player");
    door->OnTriggerEnter(Walker("Untagged"));
    EXPECT_FALSE(door->isOpen);
    door->OnTriggerEnter(a);
    door->OnTriggerEnter(b);
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(anim->GetBool("isOpen"));
    // The second prisoner is still inside at this point, so the door evidently closes without
    // counting who remains.
    door->OnTriggerExit(a);
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(anim->GetBool("isOpen"));
}

// Fires once; a prisoner entering while a panel is open changes nothing, a later one can fire it.
TEST_F(PropsTest, FirstReleaseFiresOnceAndNotOverAPanel) {
    testing::EventRecorder events;
    events.Record<EventDefine::GuideFirstRelease>();
    FirstReleaseCheck* check = engine::GameObject::Create("FirstReleaseCheck")->AddComponent<FirstReleaseCheck>();
    engine::GameObject::Create("GameDataMgr")->AddComponent<GameDataMgr>();
    engine::GameObject* mid = engine::GameObject::Create("CanvasMid");
    mid->setTag("CanvasMid");
    // A child under the object tagged CanvasMid is what counts as an open panel; no real panel
    // component is needed.
    engine::GameObject* panel = engine::GameObject::Create("Panel", mid);
    engine::Collider* first = Walker("Player");
    check->OnTriggerEnter(first);
    EXPECT_EQ(events.Count(EventDefine::GuideFirstRelease), 0u);
    // A refused entry must not save the value 1 either, or the later prisoner could no longer fire
    // the event.
    EXPECT_NE(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::Guide_first_release), 1);

    engine::GameObject::Destroy(panel);
    // The step completes the destruction, so the canvas has no child left when the next collider
    // enters.
    driver.step();
    check->OnTriggerEnter(Walker("Untagged"));
    EXPECT_EQ(events.Count(EventDefine::GuideFirstRelease), 0u);
    engine::Collider* later = Walker("Player");
    check->OnTriggerEnter(later);
    ASSERT_EQ(events.Count(EventDefine::GuideFirstRelease), 1u);
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::Guide_first_release), 1);
    check->OnTriggerEnter(Walker("Player"));
    EXPECT_EQ(events.Count(EventDefine::GuideFirstRelease), 1u);
}

// The loop restarts only from the state "other" past half of its length; a cook that never reaches
// it stays in the started pose.
TEST_F(PropsTest, CookRestartsFromOtherPastHalf) {
    std::string error;
    auto tpl = engine::Template::ParseText("Cook", R"({"name": "Cook", "components": [
        {"type": "Animator", "properties": {"parameters": {"isStart": "bool", "reStart": "bool"},
                                            "clips": {"other": 2.0, "idle": 3.0}, "defaultState": "idle"}},
        {"type": "Cook"}]})",
                                           &error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* g = tpl->Instantiate();
    engine::Animator* anim = g->GetComponent<engine::Animator>();
    Cook* cook = g->GetComponent<Cook>();
    ASSERT_TRUE(anim && cook);
    // Just beyond the upper limit of 10 s, so the first action has happened whatever delay was
    // drawn.
    driver.runFor(10.1f); // the first action within 5 to 10 s
    EXPECT_TRUE(cook->isStartFlag);
    EXPECT_TRUE(anim->GetBool("isStart"));
    driver.runFor(5.0f);
    EXPECT_TRUE(cook->isStartFlag); // no state "other" played
    anim->Play("other");
    // "other" lasts 2 s, so its halfway mark comes after 1 s and the 3 s limit leaves room for it.
    ASSERT_TRUE(driver.runUntil([&] { return !cook->isStartFlag; }, 3.0f));
    EXPECT_FALSE(anim->GetBool("isStart"));
    EXPECT_TRUE(anim->GetBool("reStart"));
    // Normalized time is a fraction of the clip, so 0.5 here means 1 s into "other".
    EXPECT_GE(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // The loop waits again before the next start, which must also clear reStart.
    ASSERT_TRUE(driver.runUntil([&] { return cook->isStartFlag; }, 10.1f));
    EXPECT_FALSE(anim->GetBool("reStart"));
}

} // namespace
} // namespace prison

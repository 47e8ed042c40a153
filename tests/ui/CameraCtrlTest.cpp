// The camera controller and the scripted moves on the compact layout: drag and pinch bounds, taps, glides, follow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Camera.h"
#include "features/lines/PLPanelMgr.h"
#include "framework/text/Localization.h"
#include "framework/events/EventCenter.h"
#include "incidents/ui/NewUIManger.h"
#include "support/LayoutTest.h"
#include "ui/CamMoveManager.h"
#include "ui/CameraCtrl.h"
#include "ui/UIManager.h"

using namespace prison;

namespace {

// Drives the camera controller with simulated fingers and with scripted moves, then compares two
// things: the target held in CameraOffset() and the pose the camera's transform really has. SetUp
// builds the scene with the tutorial marked complete and clears the panels, since an open one
// covers the prison. Input changes the target, and a driver step carries it to the transform, so
// the tests step before they read positions or screen points. aimAt() brings an object to the
// screen centre for the tests that tap.
class CameraCtrlTest : public prison::testing::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        GameDataLinks::SetUserGuideComplete(1);
        BuildLayout();
        cam = CameraCtrl::Instance.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use cam without
        // checking it.
        ASSERT_NE(cam, nullptr);
        // Whatever the game state's start put up (the offline-earnings panel...) is closed.
        for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
    }
    engine::Vector2 centre() const { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}; }
    // Puts the camera over the object so that its top is at the screen centre; the screen point.
    engine::Vector2 aimAt(engine::GameObject* g) {
        const engine::Vector3 top = g->transform()->position() + engine::Vector3{0, 1.5f, 0};
        // Destination() turns a world point into the camera pose that looks at it; the step then
        // moves the camera there, so the object is at the centre when this returns.
        cam->SetCamOffset(CamMoveManager::Instance()->Destination(top));
        driver.step();
        return centre();
    }
    CameraCtrl* cam = nullptr;
};

TEST_F(CameraCtrlTest, DragMovesTheTargetWithinItsBoundsAndNeverItsHeight) {
    const engine::Vector3 start = cam->CameraOffset();
    const engine::Vector2 c = centre();
    // The ground follows the finger: the point under it before the drag is under it after.
    const engine::Vector3 under = cam->camera()->ScreenToWorldPoint({c.x, c.y, -1});
    driver.drag(c, c + engine::Vector2{200, 0}, 0.3f);
    driver.step();
    const engine::Vector3 seen = cam->camera()->WorldToScreenPoint(under);
    EXPECT_NEAR(seen.x, c.x + 200, 2.0f);
    EXPECT_FLOAT_EQ(cam->CameraOffset().y, start.y);
    EXPECT_EQ(cam->transform()->position(), cam->CameraOffset()) << "the late step puts the camera there";
    // Each drag covers 800 by 1200, so thirty run far past the bounds on both axes. Which corner
    // they end in depends on the camera's angle, so either end of each range is accepted, compared
    // exactly because the target must sit on the bound itself.
    for (int i = 0; i < 30; ++i) {
        driver.drag(c + engine::Vector2{400, 600}, c - engine::Vector2{400, 600}, 0.1f);
        // A drag that ends on a building taps it: close what it opened.
        for (engine::GameObject* p : UIManager::Instance->mid->children()) engine::GameObject::Destroy(p);
        driver.step();
    }
    const engine::Vector3 at = cam->CameraOffset();
    EXPECT_TRUE(at.x == cam->xMin || at.x == cam->xMax) << at.x;
    EXPECT_TRUE(at.z == cam->zMin || at.z == cam->zMax) << at.z;
    EXPECT_FLOAT_EQ(at.y, start.y);
}

TEST_F(CameraCtrlTest, PinchZoomsWithinItsBounds) {
    const float before = cam->orgSize;
    // The fingers go from 100 to 300 apart; a smaller orthographic size shows less of the world,
    // which is a closer view.
    driver.pinch(centre(), 100, 300, 0.3f);
    EXPECT_LT(cam->orgSize, before) << "spreading zooms in";
    // More pinches than the range needs, so the size has to stop at its lower bound; the second
    // loop then crosses the whole range from 15 to 25.
    for (int i = 0; i < 20; ++i) driver.pinch(centre(), 100, 900, 0.2f);
    EXPECT_FLOAT_EQ(cam->orgSize, 15.0f);
    EXPECT_FLOAT_EQ(cam->camera()->orthographicSize, 15.0f);
    for (int i = 0; i < 40; ++i) driver.pinch(centre(), 900, 100, 0.2f);
    EXPECT_FLOAT_EQ(cam->orgSize, 25.0f);
}

TEST_F(CameraCtrlTest, LockedCameraTakesNoTouches) {
    const engine::Vector3 start = cam->CameraOffset();
    EventCenter::Send<EventDefine::TouchClose>(true);
    driver.drag(centre(), centre() + engine::Vector2{300, 300}, 0.3f);
    EXPECT_EQ(cam->CameraOffset(), start);
    EventCenter::Send<EventDefine::TouchClose>(false);
    // The same drag as before, now unlocked: it moves the target, which shows that the lock and
    // not the gesture kept it still.
    driver.drag(centre(), centre() + engine::Vector2{300, 300}, 0.3f);
    EXPECT_NE(cam->CameraOffset(), start);
}

// Each tagged area, tapped through the real ray cast, asks for its panel.
TEST_F(CameraCtrlTest, TapsOpenTheTaggedAreasPanels) {
    GameDataMgr::Instance->bInGuideUIStage = false;
    struct Case {
        std::string object; // scene path of the tagged collider
        std::string tag;
        std::string expected; // a log line, "green:<text key>" (the green tip) or "mid:<panel>"
    } cases[] = {
        {"GateMgr/GateArea", "GateTag", "mid:GatePanel"},
        {"CellMgr/CellArea", "CellTag", "mid:CeilPanel"},
        {"OfficeMgr/OfficeArea", "OfficeTag", "mid:JailCenter"},
        {"Prison/Taps/RoomYinXiao", "RoomYinXiao", "mid:JailCenter"},
        {"Prison/Taps/RoomGaiZao", "RoomGaiZao", "mid:RebuildPanel"},
        {"Prison/Taps/RoomYanJiuSuo", "RoomYanJiuSuo", "green:NewAddTipS_name3"}, // before the first renovation
        {"Prison/Taps/RoomKongBai", "RoomKongBai", "green:NewAddTipS_name4"},
        {"RestaurantMgr/RoomChuFang2", "RoomChuFang2", "mid:canteenPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        engine::GameObject* g = Object(c.object);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->tag(), c.tag);
        aimAt(g);
        engine::Debug::ClearCaptured();
        // The compact layout packs the office behind the gates' areas as the camera looks: they step aside.
        const std::vector<engine::GameObject*> gates =
            c.tag == "OfficeTag" ? engine::GameObject::FindGameObjectsWithTag("GateTag") : std::vector<engine::GameObject*>{};
        for (engine::GameObject* gate : gates) gate->SetActive(false);
        ASSERT_TRUE(driver.tapObject(c.object)) << driver.lastError();
        for (engine::GameObject* gate : gates) gate->SetActive(true);
        driver.runFor(0.3f);
        // The prefix picks the check and is cut off by its length: "green:NewAddTipS_name3" gives
        // the key NewAddTipS_name3, whose localized text is compared, and "mid:GatePanel" gives
        // Canvas/mid/GatePanel.
        if (c.expected.starts_with("green:")) {
            EXPECT_TRUE(driver.shown("GreenTip"));
            EXPECT_EQ(driver.text("GreenTip"), Localization::Get(c.expected.substr(6)));
        } else if (c.expected.starts_with("mid:")) {
            EXPECT_NE(driver.Find("Canvas/mid/" + c.expected.substr(4)), nullptr);
        } else {
            EXPECT_TRUE(logged(c.expected));
        }
        // An open panel covers the prison: the next area needs it closed.
        for (engine::GameObject* p : UIManager::Instance->mid->children()) engine::GameObject::Destroy(p);
        driver.step();
    }
}

TEST_F(CameraCtrlTest, TapsThatDoNotCount) {
    // One point serves three taps: held too long, during the guide stage, and plain. The last must
    // open the panel, or the first two would prove nothing about why it stayed shut.
    const engine::Vector2 p = aimAt(Object("GateMgr/GateArea"));
    engine::Debug::ClearCaptured();
    driver.holdAt(p, 1.2f); // longer than the click interval
    EXPECT_EQ(driver.Find("Canvas/mid/GatePanel"), nullptr);
    GameDataMgr::Instance->bInGuideUIStage = true;
    driver.tap(p);
    EXPECT_EQ(driver.Find("Canvas/mid/GatePanel"), nullptr);
    GameDataMgr::Instance->bInGuideUIStage = false;
    driver.tap(p);
    EXPECT_NE(driver.Find("Canvas/mid/GatePanel"), nullptr);
    // The gate panel would cover the kitchen, and the last check would then pass for the wrong
    // reason.
    for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
    driver.step();
    // The kitchen waits for the end of the tutorial.
    GameDataLinks::SetUserGuideComplete(0);
    const engine::Vector2 k = aimAt(Object("RestaurantMgr/RoomChuFang2"));
    engine::Debug::ClearCaptured();
    driver.tap(k);
    EXPECT_FALSE(logged("UI/canteenPanel"));
}

TEST_F(CameraCtrlTest, GlidesEndAtTheirPosesAndRunTheEndActions) {
    CamMoveManager* moves = CamMoveManager::Instance();
    engine::GameObject* target = Object("TestPoint");
    struct Case {
        bool evt;
        float seconds;
    } cases[] = {{false, 0.5f}, {true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.evt ? "Move2Evt" : "Move2VenBox");
        const engine::Vector3 pose = moves->Destination(target->transform()->position());
        EXPECT_NEAR(pose.y, CamMoveManager::kHeight, 1e-3f);
        // Two callbacks with an empty one between them: the chain must accept the empty action,
        // skip it and keep the order of the others. Nothing may run at registration.
        std::vector<int> order;
        (c.evt ? moves->Move2Evt(target->transform()) : moves->Move2VenBox(target->transform()))
            ->RegisterAction([&] { order.push_back(1); })
            ->RegisterAction({})
            ->RegisterAction([&] { order.push_back(2); });
        EXPECT_TRUE(cam->isAutoMove);
        engine::GameObject* overlay = NewUIManger::Instance()->Live(UITw::CamMove);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->parent(), UIManager::Instance->mid.get());
        // Stops 0.1 s short of the end and then goes 0.1 s past it: a 0.5 s glide is checked at
        // 0.4 s and 0.6 s.
        driver.runFor(c.seconds - 0.1f);
        EXPECT_TRUE(order.empty());
        driver.runFor(0.2f);
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
        EXPECT_FALSE(cam->isAutoMove);
        EXPECT_NEAR(engine::Vector3::Distance(cam->transform()->position(), pose), 0.0f, 1e-3f);
        // The target must take the end pose too, or a later step would pull the camera back to the
        // old one.
        EXPECT_EQ(cam->CameraOffset(), pose);
        EXPECT_TRUE(overlay->activeSelf());
        driver.runFor(1.1f); // the overlay goes 1 s after the end
        EXPECT_FALSE(overlay->activeSelf());
        // The overlay is switched off and moved out of mid, not destroyed, so the pointer is still
        // good here.
        EXPECT_NE(overlay->parent(), UIManager::Instance->mid.get());
        EXPECT_NEAR(engine::Vector3::Distance(cam->transform()->position(), pose), 0.0f, 1e-3f) << "it stays";
    }
}

TEST_F(CameraCtrlTest, FollowKeepsTheOffsetUntilStopped) {
    CamMoveManager* moves = CamMoveManager::Instance();
    engine::GameObject* target = engine::GameObject::Create("Runner");
    // With the target at the origin, the offset the follow keeps equals the camera's own position,
    // so a move to {3, 0, 4} must shift the camera by exactly that.
    target->transform()->setPosition({0, 0, 0});
    const engine::Vector3 offset = cam->transform()->position();
    moves->StartFllow(target->transform());
    target->transform()->setPosition({3, 0, 4});
    driver.step();
    EXPECT_EQ(cam->transform()->position(), (offset + engine::Vector3{3, 0, 4}));
    EXPECT_EQ(cam->CameraOffset(), cam->transform()->position());
    moves->StopFllow();
    EXPECT_FALSE(cam->isAutoMove);
    target->transform()->setPosition({10, 0, 10});
    driver.step();
    EXPECT_EQ(cam->transform()->position(), (offset + engine::Vector3{3, 0, 4}));
}

TEST_F(CameraCtrlTest, ControllerFollowAndStopFollowRestoresTheRotation) {
    const engine::Quaternion rot = cam->transform()->rotation();
    engine::GameObject* target = engine::GameObject::Create("Walker");
    cam->FollowTarget(target);
    EXPECT_TRUE(cam->isStart);
    target->transform()->setPosition({5, 0, 0});
    driver.runFor(2.0f);
    EXPECT_GT(cam->transform()->position().x, cam->CameraOffset().x - 1e-3f);
    // Turns the camera by hand so that the restoring in StopFollow() shows; without this the
    // rotation might never have changed.
    cam->transform()->setEulerAngles({10, 20, 0});
    cam->StopFollow();
    EXPECT_FALSE(cam->isStart);
    EXPECT_EQ(cam->transform()->rotation(), rot);
}

} // namespace

namespace {

TEST_F(CameraCtrlTest, FirstWaitForACellStopsTheFollowAndKeepsTheTarget) {
    cam->FollowTarget(Object("TestPoint"));
    engine::Debug::ClearCaptured();
    // The cast gives the null the event's payload type; the handler has to manage without a
    // prisoner.
    EventCenter::Send<EventDefine::GuideFirstWaitForCell>(static_cast<Prisoner*>(nullptr));
    // Checked at 1.4 s and 1.6 s after the event, so the follow must end between the two.
    driver.runFor(1.4f);
    EXPECT_TRUE(cam->isStart);
    driver.runFor(0.2f);
    EXPECT_FALSE(cam->isStart);
    EXPECT_EQ(UIManager::Instance->cameraOffset, cam->CameraOffset());
    ASSERT_EQ(UIManager::Instance->mid->children().size(), 1u);
    EXPECT_EQ(UIManager::Instance->mid->children()[0]->name(), "Guide/GuideCeilUpgrade1");
}

} // namespace

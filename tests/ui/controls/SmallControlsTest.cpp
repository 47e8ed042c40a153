// The forced layout's late second pass and the label that faces the camera.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"
#include "ui/controls/Forcelayout.h"
#include "ui/controls/LookCamera.h"

using namespace prison;

namespace {

using SmallControlsTest = prison::testing::GameTest;

// Checks two small components by stepping frames by hand. The forced layout is followed through
// its rebuild counter: two after the first frame, then one a frame, except for the third frame,
// which brings two. That extra pass also sets utime to 100, from where it goes on growing, and the
// fourth frame is back to a single rebuild. The label test compares the label's forward axis with
// the direction to the tagged camera.
TEST_F(SmallControlsTest, ForcedLayoutRebuildsEachFrameAndOnceMoreAfterAFifthOfASecond) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* g = engine::GameObject::Create("list", canvas);
    g->AddComponent<engine::RectTransform>();
    auto* layout = g->AddComponent<Forcelayout>();
    driver.step(0.1f); // start and the first frame
    EXPECT_EQ(layout->rebuilds, 2);
    driver.step(0.1f);
    EXPECT_EQ(layout->rebuilds, 3);
    driver.step(0.1f); // past 0.2 s: the second pass of that frame
    EXPECT_EQ(layout->rebuilds, 5);
    EXPECT_FLOAT_EQ(layout->utime, 100.0f);
    driver.step(0.1f);
    EXPECT_EQ(layout->rebuilds, 6);
    EXPECT_GT(layout->utime, 100.0f);
}

TEST_F(SmallControlsTest, LabelTurnsToTheMainCamera) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition({0, 10, -10});
    auto* label = engine::GameObject::Create("label");
    label->AddComponent<LookCamera>();
    driver.step();
    const engine::Vector3 d = engine::Vector3{0, 10, -10} - label->transform()->position();
    // With the label at the origin this is (0, 10, -10) over its length of about 14.14, so (0,
    // 0.707, -0.707): forward points towards the camera, not away from it.
    const engine::Vector3 toCam{d.x / d.magnitude(), d.y / d.magnitude(), d.z / d.magnitude()};
    const engine::Vector3 f = label->transform()->forward();
    EXPECT_NEAR(f.x, toCam.x, 1e-4f);
    EXPECT_NEAR(f.y, toCam.y, 1e-4f);
    EXPECT_NEAR(f.z, toCam.z, 1e-4f);
}

} // namespace

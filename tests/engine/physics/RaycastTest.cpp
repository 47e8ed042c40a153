// Ray casts: the nearest enabled collider on an active object, layers, shapes, and taps through the main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Camera.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class RaycastTest : public test::EngineTest {
protected:
    template <class C = BoxCollider>
    C* at(const char* name, Vector3 p) {
        return objectAt(name, p)->AddComponent<C>();
    }
    // What a ray straight down from high above (x, z) hits first, by object name ("" for nothing).
    std::string downAt(float x, float z, uint32_t mask = Layers::DefaultRaycastLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(Ray({x, 100, z}, {0, -1, 0}), hit, Physics::Infinity, mask)) return "";
        return hit.gameObject()->name();
    }
};

TEST_F(RaycastTest, NearestEnabledColliderOnAnActiveObjectAndLayer) {
    auto* floor = at("floor", {0, 0, 0});
    floor->size = {100, 1, 100};
    auto* building = at("building", {0, 2, 0});
    building->size = {4, 4, 4}; // top at 4
    auto* sensor = at<SphereCollider>("sensor", {0, 5, 0});
    sensor->isTrigger = true;
    sensor->radius = 2;
    sensor->gameObject()->layer = Layers::IgnoreRaycast; // a walker's sensing trigger never swallows a tap

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 100, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, building);
    EXPECT_FLOAT_EQ(hit.distance, 96.0f);
    EXPECT_EQ(hit.point, Vector3(0, 4, 0));
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    EXPECT_EQ(downAt(0, 0, Layers::All), "sensor"); // triggers are hit like solids

    sensor->layerOverride = Layers::Default; // the collider's own layer wins over its object's
    EXPECT_EQ(downAt(0, 0), "sensor");
    sensor->setEnabled(false);
    building->gameObject()->SetActive(false);
    EXPECT_EQ(downAt(0, 0), "floor");
    EXPECT_EQ(downAt(60, 0), "");
    EXPECT_FALSE(Physics::Raycast(Ray({0, 100, 0}, {0, -1, 0}), hit, 50.0f)); // out of reach
    // A ray that starts inside a shape does not hit it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, -1, 0}), hit));
}

TEST_F(RaycastTest, ShapesFollowPositionRotationAndScale) {
    GameObject* parent = objectAt("parent", {10, 0, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    GameObject* child = objectAt("box", {10, 0, 0}, parent);
    child->transform()->setLocalPosition({1, 0, 0}); // world x 12
    child->transform()->setEulerAngles({0, 45, 0});
    auto* box = child->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {1, 1, 1}; // world edges 2 long, top at 2, diagonal half-width sqrt(2)

    struct Case {
        float x, z;
        bool hits;
    } cases[] = {{12, 0, true}, {12 + 1.40f, 0, true}, {12 + 1.43f, 0, false}, {12 + 1.05f, 1.05f, false}};
    for (const auto& k : cases) EXPECT_EQ(downAt(k.x, k.z) == "box", k.hits) << k.x << "," << k.z;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({12, 100, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    // From the side, the turned box shows its edge first: at x = 12 - sqrt(2).
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.point.x, 12.0f - std::sqrt(2.0f), 1e-4f);

    auto* ball = at<SphereCollider>("ball", {0, 0, 20});
    ball->radius = 1;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 19.0f, 1e-5f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
}

TEST_F(RaycastTest, ScreenTapsGoThroughTheMainCamera) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::RaycastFromScreen({540, 960}, hit)); // no camera yet

    Screen::SetResolution(1000, 2000);
    auto* left = at("left", {-4, 0, 0});
    auto* right = at("right", {4, 0, 0});
    left->size = right->size = {2, 1, 2};

    GameObject* other = objectAt("other camera", {0, 50, 0});
    other->AddComponent<Camera>(); // not tagged: never the main one
    GameObject* cam = objectAt("cam", {0, 50, 0});
    cam->setTag("MainCamera");
    cam->transform()->setEulerAngles({90, 0, 0}); // looking straight down, screen up = world +Z
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10; // 20 units high, 10 wide
    ASSERT_EQ(Camera::main(), camera);

    struct Case {
        Vector2 screen;
        const char* hit;
    } cases[] = {{{500, 1000}, ""}, {{100, 1000}, "left"}, {{900, 1000}, "right"}, {{900, 1200}, ""}};
    for (const auto& k : cases) {
        RaycastHit h;
        const bool any = Physics::RaycastFromScreen(k.screen, h);
        EXPECT_EQ(any ? h.gameObject()->name() : std::string(), k.hit) << k.screen.x << "," << k.screen.y;
    }
    // The same picture through a perspective lens: a point on the ground maps back to its pixel.
    camera->orthographic = false;
    camera->fieldOfView = 60;
    const Vector3 ground{4, 0.5f, 0};
    const Vector3 px = camera->WorldToScreenPoint(ground);
    EXPECT_NEAR(px.z, 49.5f, 1e-4f);
    ASSERT_TRUE(Physics::RaycastFromScreen({px.x, px.y}, hit));
    EXPECT_EQ(hit.collider, right);
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-3f);
    const Vector3 back = camera->ScreenToWorldPoint(px);
    EXPECT_NEAR(back.x, ground.x, 1e-3f);
    EXPECT_NEAR(back.z, ground.z, 1e-3f);

    cam->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Records where a touch began, as a camera's tap handler would read it.
struct TouchProbe : Component {
    std::vector<Vector2> began;
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Began) began.push_back(Input::GetTouch(i).position);
    }
};

TEST_F(RaycastTest, TheDriverTapsAnObjectWhereTheMainCameraShowsIt) {
    Screen::SetResolution(1000, 2000);
    auto* right = at("right", {4, 0, 0});
    right->size = {2, 1, 2};
    auto* roof = at("roof", {-4, 3, 0}); // covers "low" seen from above
    roof->size = {2, 1, 2};
    at("low", {-4, 0, 0})->size = {2, 1, 2};
    GameObject* cam = objectAt("cam", {0, 50, 0});
    auto* probe = cam->AddComponent<TouchProbe>();
    EXPECT_FALSE(driver.tapObject("right")); // no main camera yet
    cam->setTag("MainCamera");
    cam->transform()->setEulerAngles({90, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10;

    ASSERT_TRUE(driver.tapObject("right")) << driver.lastError();
    ASSERT_EQ(probe->began.size(), 1u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastFromScreen(probe->began[0], hit));
    EXPECT_EQ(hit.collider, right);

    EXPECT_FALSE(driver.tapObject("low"));
    EXPECT_NE(driver.lastError().find("covered by 'roof'"), std::string::npos) << driver.lastError();
    objectAt("far", {40, 0, 0});
    EXPECT_FALSE(driver.tapObject("far")); // off screen
    EXPECT_FALSE(driver.tapObject("nothing"));
    EXPECT_EQ(probe->began.size(), 1u) << "a refused tap touches nothing";
}

} // namespace

// What the main camera frames on both layouts with a saved full prison: the entrance at the start, part of
// the prison at every pan and zoom bound, every object of the layout within reach of the bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/state/GameDataLinks.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "support/LayoutTest.h"
#include "support/SavedGame.h"
#include "ui/CameraCtrl.h"
#include "ui/UIManager.h"

using namespace prison;

namespace {

class CameraFramingTest : public prison::testing::LayoutTest, public ::testing::WithParamInterface<std::string_view> {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        prison::testing::SavedGame::FullPrison().Write();
        BuildLayout(GetParam());
        cam = CameraCtrl::Instance.get();
        ASSERT_NE(cam, nullptr);
        for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
    }
    engine::Vector2 centre() const { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}; }
    // The prison's drawn objects (colliders and visible renderers of the scene, not the UI).
    static std::vector<engine::GameObject*> PrisonObjects() {
        std::vector<engine::GameObject*> out;
        for (const auto& o : engine::World::Get().objects()) {
            engine::GameObject* g = o.get();
            if (!g->activeInHierarchy() || g->isDestroyPending() || g->GetComponent<engine::RectTransform>()) continue;
            const auto* r = g->GetComponent<engine::Renderer>();
            if (g->GetComponent<engine::Collider>() || (r && r->visible())) out.push_back(g);
        }
        return out;
    }
    // Where an object is drawn: its collider's centre, else its position.
    static engine::Vector3 Place(const engine::GameObject* g) {
        if (const auto* col = g->GetComponent<engine::Collider>()) return col->worldShape().center;
        return g->transform()->position();
    }
    bool onScreen(const engine::GameObject* g) const {
        const engine::Vector3 s = cam->camera()->WorldToScreenPoint(Place(g));
        return s.z > 0 && s.x >= 0 && s.x <= engine::Screen::width() && s.y >= 0 && s.y <= engine::Screen::height();
    }
    int countOnScreen() const {
        const auto all = PrisonObjects();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](auto* g) { return onScreen(g); }));
    }
    // The ground point at the screen's centre for a camera target.
    engine::Vector3 groundAt(engine::Vector3 target) const {
        const engine::Vector3 f = cam->transform()->forward();
        return target + f * (target.y / -f.y);
    }
    CameraCtrl* cam = nullptr;
};

// The start is the pose the tutorial's fly-in ends at: the entrance, with the gates, the van parked on its
// road where the prisoners get off, the cells and the office on screen; the points every scripted glide ends
// at lie inside the bounds, so a drag after a glide goes on from where the glide left the camera.
TEST_P(CameraFramingTest, TheStartShowsTheEntranceAndTheGlidesStayInBounds) {
    for (const char* path : {"GateMgr/GateArea", "CarMgr/Parking", "PrisonerPoints/StartPoint", "CellMgr/CellArea",
                             "OfficeMgr/OfficeArea"}) {
        engine::GameObject* g = Object(path);
        ASSERT_NE(g, nullptr) << path;
        EXPECT_TRUE(onScreen(g)) << path << " is off screen at the start";
    }
    EXPECT_EQ(cam->CameraOffset(), (engine::Vector3{176.2f, 122.4f, 109.7f}));
    const engine::Vector3 glides[] = {{176.2f, 122.4f, 109.7f}, {139.3f, 122.4f, 120.37f}, {165.7f, 122.4f, 99.3f}};
    for (const engine::Vector3& p : glides) {
        EXPECT_TRUE(p.x >= cam->xMin && p.x <= cam->xMax && p.z >= cam->zMin && p.z <= cam->zMax) << p.x << ", " << p.z;
        EXPECT_FLOAT_EQ(p.y, cam->CameraOffset().y);
    }
}

// Panned as far as each bound goes (along the world's x and z axes, from the start), zoomed in and out,
// the screen still shows part of the prison.
TEST_P(CameraFramingTest, EveryBoundStillShowsThePrison) {
    if (GetParam() != kGameScenePath) GTEST_SKIP() << "the bounds frame the full prison; the compact copy sits inside";
    const engine::Vector3 start = cam->CameraOffset();
    const engine::Vector2 c = centre();
    // The screen push that moves the target along a world axis: the drag moves the target by the finger's
    // motion in the camera's plane (x and z of it), so the push solves that 2 x 2 map.
    auto screenPush = [&](engine::Vector3 axis) {
        const engine::Camera* camera = cam->camera();
        const engine::Vector3 o = camera->ScreenToWorldPoint({c.x, c.y, -1});
        const engine::Vector3 dx = camera->ScreenToWorldPoint({c.x + 1, c.y, -1}) - o;
        const engine::Vector3 dy = camera->ScreenToWorldPoint({c.x, c.y + 1, -1}) - o;
        // target change = -(px * dx + py * dy) on x and z; want it along `axis`.
        const float det = dx.x * dy.z - dy.x * dx.z;
        const float px = -(axis.x * dy.z - dy.x * axis.z) / det, py = -(dx.x * axis.z - axis.x * dx.z) / det;
        engine::Vector2 d{px, py};
        return d * (300.0f / d.magnitude());
    };
    struct Bound {
        const char* name;
        engine::Vector3 axis; // the way the target moves
        bool onX, atMax;
    } bounds[] = {{"xMin", {-1, 0, 0}, true, false}, {"xMax", {1, 0, 0}, true, true},
                  {"zMin", {0, 0, -1}, false, false}, {"zMax", {0, 0, 1}, false, true}};
    for (float size : {cam->minSize, cam->maxSize}) {
        for (const Bound& b : bounds) {
            SCOPED_TRACE(std::string(b.name) + " at size " + std::to_string(size));
            cam->SetCamOffset(start);
            cam->orgSize = size;
            cam->camera()->orthographicSize = size;
            driver.step();
            const engine::Vector2 push = screenPush(b.axis);
            for (int i = 0; i < 40; ++i) {
                driver.drag(c - push * 0.5f, c + push * 0.5f, 0.1f);
                driver.step();
                // A drag's end over a building counts as a tap on it: close the panel it opened.
                for (engine::GameObject* p : UIManager::Instance->mid->children()) engine::GameObject::Destroy(p);
            }
            const engine::Vector3 at = cam->CameraOffset();
            const float want = b.onX ? (b.atMax ? cam->xMax : cam->xMin) : (b.atMax ? cam->zMax : cam->zMin);
            EXPECT_FLOAT_EQ(b.onX ? at.x : at.z, want) << "the drags reach the bound";
            EXPECT_NEAR(b.onX ? at.z : at.x, b.onX ? start.z : start.x, 1.0f) << "along one axis";
            EXPECT_GE(countOnScreen(), 3) << "empty floor at " << at.x << ", " << at.z;
        }
    }
}

// Every object of the layout standing on the prison's floor can be brought to the screen, zoomed out: seen
// from the bounds' nearest centre point, it is on screen. Vans appear and vanish at the van road's two ends,
// beyond the prison.
TEST_P(CameraFramingTest, TheLayoutFitsInsideTheBounds) {
    cam->camera()->orthographicSize = cam->maxSize;
    std::vector<engine::Vector3> roadEnds;
    for (const char* end : {"CarMgr/VanStart", "CarMgr/VanEnd"}) roadEnds.push_back(Object(end)->transform()->position());
    const float y = cam->CameraOffset().y;
    const engine::Vector3 lo = groundAt({cam->xMin, y, cam->zMin}), hi = groundAt({cam->xMax, y, cam->zMax});
    const engine::Vector3 back = cam->CameraOffset() - groundAt(cam->CameraOffset());
    int checked = 0;
    for (engine::GameObject* g : PrisonObjects()) {
        const engine::Vector3 p = Place(g);
        // Off the floor: the close-up stage with its own camera, parts moved aside until a renovation.
        if (p.y > 50 || p.x < -70 || p.x > 100 || p.z < -45 || p.z > 70) continue;
        if (std::any_of(roadEnds.begin(), roadEnds.end(), [&](engine::Vector3 e) {
                return engine::Vector3::Distance({p.x, 0, p.z}, {e.x, 0, e.z}) < 3.0f;
            }))
            continue;
        ++checked;
        const engine::Vector3 centreOnGround{std::clamp(p.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)), 0,
                                             std::clamp(p.z, std::min(lo.z, hi.z), std::max(lo.z, hi.z))};
        cam->transform()->setPosition(centreOnGround + back);
        EXPECT_TRUE(onScreen(g)) << g->name() << " at " << p.x << ", " << p.z << " is beyond the camera's reach";
    }
    cam->transform()->setPosition(cam->CameraOffset());
    EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CameraFramingTest, ::testing::Values(kGameScenePath, kCompactScenePath),
                         [](const auto& info) { return std::string(info.param.substr(info.param.find('/') + 1)); });

} // namespace

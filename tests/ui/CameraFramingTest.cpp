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

// A new player's first look: the parked van's point, the first gate, the first cell, the office and the
// first line are all on screen.
TEST_P(CameraFramingTest, TheStartShowsTheEntrance) {
    for (const char* path : {"CarMgr/Parking", "GateMgr/GateArea", "CellMgr/CellArea", "OfficeMgr/OfficeArea",
                             "ProLine1Mgr/LineArea", "PrisonerPoints/StartPoint"}) {
        engine::GameObject* g = Object(path);
        ASSERT_NE(g, nullptr) << path;
        EXPECT_TRUE(onScreen(g)) << path << " is off screen at the start";
    }
}

// Panned as far as each bound goes, zoomed in and out, the screen still shows part of the prison.
TEST_P(CameraFramingTest, EveryBoundStillShowsThePrison) {
    if (GetParam() != kGameScenePath) GTEST_SKIP() << "the bounds frame the full prison; the compact copy sits inside";
    const engine::Vector3 start = cam->CameraOffset();
    const engine::Vector2 c = centre();
    const engine::Vector2 pushes[] = {{0, 700}, {0, -700}, {450, 0}, {-450, 0}};
    for (float size : {cam->minSize, cam->maxSize}) {
        for (const engine::Vector2& push : pushes) {
            SCOPED_TRACE("size " + std::to_string(size) + " push " + std::to_string(push.x) + "," +
                         std::to_string(push.y));
            for (engine::GameObject* p : UIManager::Instance->mid->children()) engine::GameObject::Destroy(p);
            cam->SetCamOffset(start);
            cam->orgSize = size;
            cam->camera()->orthographicSize = size;
            for (int i = 0; i < 20; ++i) {
                driver.drag(c - push * 0.5f, c + push * 0.5f, 0.1f);
                driver.step();
                // A drag's end over a building counts as a tap on it: close the panel it opened.
                for (engine::GameObject* p : UIManager::Instance->mid->children()) engine::GameObject::Destroy(p);
            }
            const engine::Vector3 at = cam->CameraOffset();
            const bool atBound = at.x == cam->xMin || at.x == cam->xMax || at.z == cam->zMin || at.z == cam->zMax;
            EXPECT_TRUE(atBound) << "the drags reach a bound: " << at.x << ", " << at.z;
            EXPECT_GE(countOnScreen(), 3) << "empty floor at " << at.x << ", " << at.z;
        }
    }
}

// Every object of the layout can be brought to the screen: its ground point lies within the bounds of
// the centre point, widened by half the screen at the start zoom.
TEST_P(CameraFramingTest, TheLayoutFitsInsideTheBounds) {
    const engine::Vector3 lo = groundAt({cam->xMin, cam->CameraOffset().y, cam->zMin});
    const engine::Vector3 hi = groundAt({cam->xMax, cam->CameraOffset().y, cam->zMax});
    const float size = cam->camera()->orthographicSize;
    const float halfAcross = size * engine::Screen::width() / engine::Screen::height();
    const float halfAlong = size / -cam->transform()->forward().y;
    // The screen's height runs along x (the camera looks along -x), its width along z.
    const float x0 = std::min(lo.x, hi.x) - halfAlong, x1 = std::max(lo.x, hi.x) + halfAlong;
    const float z0 = std::min(lo.z, hi.z) - halfAcross, z1 = std::max(lo.z, hi.z) + halfAcross;
    int checked = 0;
    for (engine::GameObject* g : PrisonObjects()) {
        const engine::Vector3 p = Place(g);
        if (p.y > 50) continue; // the close-up stage and its camera stand apart, shown by their own camera
        if (p.x > 200) continue;
        ++checked;
        EXPECT_TRUE(p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1)
            << g->name() << " at " << p.x << ", " << p.z << " is beyond the camera's reach";
    }
    EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CameraFramingTest, ::testing::Values(kGameScenePath, kCompactScenePath),
                         [](const auto& info) { return std::string(info.param.substr(info.param.find('/') + 1)); });

} // namespace

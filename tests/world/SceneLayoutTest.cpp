// Both layouts of the game scene hold every object, child, tag and point that code looks up, in the order it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/economy/PLDataMgr.h"
#include "data/points/Point.h"
#include "data/state/GameDataMgr.h"
#include "engine/Audio.h"
#include "engine/NavMeshAgent.h"
#include "engine/Resources.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/physics/Layers.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "framework/singletons/PoolMgr.h"
#include "support/LayoutTest.h"
#include "world/Fence.h"
#include "world/GameCtrl.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds each of the two scene layouts in turn and checks the finished object tree: root order,
// child names, tags, active flags, linked points and walkable ground. The fixture loads the layout
// named by the test parameter before each case, so a case starts from a complete scene and mostly
// reads it through path lookups. Two cases follow chains of linked points, and one recomputes the
// spots where game code places stations, beds and queues. Those numbers are written out here, so a
// change to the placement in game code has to be repeated in this test.
const char* const kLineMgrs[] = {"ProLine1Mgr",     "ProLine2Mgr", "SpecProLine1Mgr", "ProLine3Mgr",
                                 "ProLine4Mgr",     "ProLine5Mgr", "SpecProLine2Mgr", "ProLine6Mgr",
                                 "SpecProLine3Mgr", "ProLine7Mgr", "SpecProLine4Mgr", "ProLine8Mgr"};

// Ignores height and measures the straight line on the ground, not the length of the path that a
// walker would take.
float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class SceneLayoutTest : public testing::LayoutTest, public ::testing::WithParamInterface<std::string_view> {
protected:
    // The base set-up runs first, then the layout is built, so each case finds the scene of its
    // parameter already in the world.
    void SetUp() override {
        LayoutTest::SetUp();
        BuildLayout(GetParam());
    }
    // Roots in the order in which the world lists them. Those waiting for destruction are skipped,
    // so an index into the result counts live roots only. The pointers are borrowed from the world
    // and must not be kept after an object is destroyed.
    std::vector<GameObject*> tops() const {
        std::vector<GameObject*> out;
        for (const auto& o : engine::World::Get().objects())
            if (!o->parent() && !o->isDestroyPending()) out.push_back(o.get());
        return out;
    }
    // Position of the first live root with that name, or -1 when there is none. Callers compare
    // these positions to prove creation order.
    int topIndex(std::string_view name) const {
        auto t = tops();
        auto it = std::find_if(t.begin(), t.end(), [&](GameObject* g) { return g->name() == name; });
        return it == t.end() ? -1 : static_cast<int>(it - t.begin());
    }
    Point* point(std::string_view path) const { return Get<Point>(path); }
    static bool onWalkable(Vector3 p) { return engine::WalkableArea::IsWalkable(p.x, p.z); }
};

// The suffix of each test name is the part of the scene path after its first slash. Without a
// slash, find gives npos, adding 1 wraps it to 0, and the whole path is used. GoogleTest accepts
// only letters, digits and underscores here, so the rest of the path must consist of those.
INSTANTIATE_TEST_SUITE_P(Layouts, SceneLayoutTest, ::testing::Values(kGameScenePath, kCompactScenePath),
                         [](const auto& info) { return std::string(info.param.substr(info.param.find('/') + 1)); });

TEST_P(SceneLayoutTest, EconomyIsCreatedBeforeEveryLineManager) {
    ASSERT_NE(GameDataMgr::Instance.get(), nullptr);
    ASSERT_NE(PLDataMgr::Instance.get(), nullptr);
    EXPECT_NE(PoolMgr::Instance.get(), nullptr);
    // Taking the later of the two positions lets one comparison per manager prove that it comes
    // after both. As the next line makes this at least 0, a line manager that is missing, and so
    // at -1, fails the comparison too.
    const int economy = std::max(topIndex("GameDataMgr"), topIndex("PLDataMgr"));
    ASSERT_GE(topIndex("GameDataMgr"), 0);
    for (const char* mgr : kLineMgrs) {
        EXPECT_GT(topIndex(mgr), economy) << mgr;
        EXPECT_EQ(Object(std::string(mgr) + "/buildIcon")->activeSelf(), false) << mgr;
        EXPECT_FALSE(Object(std::string(mgr) + "/GameSpeedUpEffect")->activeSelf()) << mgr;
    }
    EXPECT_GE(topIndex("BasePLMgr"), 0);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera")->name(), "Main Camera");
}

TEST_P(SceneLayoutTest, PrisonerManagerHoldsOnlyTheFreePlacesLabel) {
    GameObject* pm = Object("PrisonerMgr");
    ASSERT_EQ(pm->children().size(), 1u); // prisoners come next: the camera follows child 1
    EXPECT_EQ(pm->children()[0]->name(), "FreeLabel");
    EXPECT_EQ(point("PrisonerPoints/WaitPointForCell")->pointType, POINT_TYPE::FIRSTWAITFORCELL);
    // The released walk passes straight through to the end of its chain.
    const Point* p = point("PrisonerPoints/ReleasedPoint_1");
    // The hop limit keeps a chain that loops back on itself from hanging the test. A chain of two
    // parking points and then the end gives hops = 2, while a chain that breaks off leaves p null
    // and fails the assertion below.
    int hops = 0;
    for (; p && p->pointType == POINT_TYPE::PARKING && hops < 10; p = p->nextPoint.get()) ++hops;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pointType, POINT_TYPE::END);
    EXPECT_GE(hops, 1);
}

TEST_P(SceneLayoutTest, VanRoadHasOneParkingAndEnds) {
    int parkings = 0;
    const Point* p = point("CarMgr/VanStart");
    // The loop stops on the end point without counting it, and each comparison adds 0 or 1 to the
    // sum. A null p afterwards means that the road broke off before its end.
    for (int i = 0; p && p->pointType != POINT_TYPE::END && i < 20; ++i, p = p->nextPoint.get())
        parkings += p->pointType == POINT_TYPE::PARKING;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(parkings, 1);
}

TEST_P(SceneLayoutTest, GameCtrlFieldsPointAtTheSceneObjects) {
    GameCtrl* g = GameCtrl::Instance.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->MaxProLineCount, 11);
    ASSERT_EQ(g->baseMgrs.size(), 11u);
    // This order is not that of kLineMgrs: SpecProLine2Mgr comes before ProLine5Mgr here, and
    // ProLine8Mgr has no entry. The index into baseMgrs is what counts, so do not replace this
    // list with the other one.
    const char* const byLine[] = {"ProLine1Mgr",     "ProLine2Mgr",     "SpecProLine1Mgr", "ProLine3Mgr",
                                  "ProLine4Mgr",     "SpecProLine2Mgr", "ProLine5Mgr",     "ProLine6Mgr",
                                  "SpecProLine3Mgr", "ProLine7Mgr",     "SpecProLine4Mgr"};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(g->baseMgrs[i]->name(), byLine[i]) << i;
    ASSERT_EQ(g->upgradeModels.size(), 6u);
    // Just the first upgrade model may be visible in a fresh scene; the other five must exist but
    // stay inactive.
    for (int lv = 0; lv < 6; ++lv) EXPECT_EQ(g->upgradeModels[lv]->activeSelf(), lv == 0) << lv;
    ASSERT_EQ(g->moveWalls.size(), 3u);
    for (const auto& w : g->moveWalls) EXPECT_TRUE(w);
    for (const auto* o : {&g->moveRoom1, &g->moveRoom2, &g->DelCactus1, &g->DelCactus2, &g->DelCactus3, &g->BasketObj})
        EXPECT_TRUE(*o);
    ASSERT_TRUE(g->cook2 && g->cook3);
    EXPECT_FALSE(g->cook2->activeSelf());
    EXPECT_FALSE(g->cook3->activeSelf());
    EXPECT_TRUE(Object("Kitchen/Cook_1")->activeSelf());
    EXPECT_FALSE(g->toCellWhenRestart.empty());
    for (const auto& p : g->toCellWhenRestart) EXPECT_TRUE(p);
    EXPECT_FALSE(g->createHeroPoss.empty());
    EXPECT_EQ(g->gameObject()->GetComponentsInChildren<Fence>(true).size(), 3u);
    EXPECT_NE(Object("GameCtrl/ReleasedPoint"), nullptr);
    EXPECT_FALSE(g->isUpSpeed);
}

TEST_P(SceneLayoutTest, TapCollidersAreasAndLineChildren) {
    // Each tap object's tag equals its own name, so one list supplies both the path and the
    // expected tag.
    for (const char* room : {"RoomYinXiao", "RoomGaiZao", "RoomYanJiuSuo", "RoomKongBai"})
        EXPECT_EQ(Object(std::string("Prison/Taps/") + room)->tag(), room);
    EXPECT_EQ(Object("RestaurantMgr/RoomChuFang2")->tag(), "RoomChuFang2");
    EXPECT_EQ(Object("OfficeMgr/OfficeArea")->tag(), "OfficeTag");
    // The sensing triggers sit where the tap ray does not look.
    EXPECT_EQ(Object("Staff/Door_1")->layer, engine::Layers::IgnoreRaycast);
    EXPECT_EQ(Object("Staff/FirstReleaseCheck")->layer, engine::Layers::IgnoreRaycast);
    for (const char* area : {"Area_pl2", "Area_pl3", "Area_pl4", "Area_pl5", "Area_pl6", "Area_pl7_1"})
        EXPECT_FALSE(Object(std::string("Areas/") + area)->GetComponentsInChildren<engine::AudioSource>(true).empty())
            << area;
    for (int n = 1; n <= 8; ++n) {
        const std::string mgr = "ProLine" + std::to_string(n) + "Mgr";
        EXPECT_EQ(Object(mgr + "/LineArea")->tag(), "PL" + std::to_string(n));
        EXPECT_EQ(point(mgr + "/WaitPoint")->pointType, POINT_TYPE::GOTOPOSITION);
        if (n != 8) { EXPECT_FALSE(Object(mgr + "/proLineName")->activeSelf()); }
    }
    EXPECT_FALSE(Object("ProLine1Mgr")->GetComponentsInChildren<engine::AudioSource>(true).empty());
    for (int n = 1; n <= 4; ++n) {
        const std::string mgr = "SpecProLine" + std::to_string(n) + "Mgr";
        EXPECT_EQ(Object(mgr + "/LineArea")->tag(), "SPL" + std::to_string(n));
        for (const char* c : {"countDown/bg/Slider/CountDown", "zhezhao", "proLineName", "Audio"})
            EXPECT_NE(Object(mgr + "/" + c), nullptr) << mgr << "/" << c;
    }
    // Line 4's station count goes to the first active 3D text under its manager: the screen's.
    GameObject* spl4 = Object("SpecProLine4Mgr");
    const auto& kids = spl4->children();
    // Being the front child puts the screen's text ahead of any text under a later sibling. A
    // child with active 3D text inserted before it would receive the station count instead.
    EXPECT_EQ(kids.front()->name(), "displayScreen");
    EXPECT_NE(Object("SpecProLine4Mgr/displayScreen/Text"), nullptr);
    EXPECT_NE(Object("SpecProLine4Mgr/lookPoint1"), nullptr);
    EXPECT_NE(Object("SpecProLine4Mgr/lookPoint2"), nullptr);
}

TEST_P(SceneLayoutTest, StaffAnimatorsHaveTheFlagsAndStatesTheirCodeUses) {
    for (int i = 1; i <= 3; ++i) {
        auto* cook = Get<engine::Animator>("Kitchen/Cook_" + std::to_string(i));
        ASSERT_NE(cook, nullptr);
        EXPECT_TRUE(cook->HasParameter("isStart") && cook->HasParameter("reStart"));
        // The cook's loop restarts once the state "other" is past half of its length, so the clip
        // needs a length above zero.
        EXPECT_GT(cook->clipLength("other"), 0.0f);
    }
    EXPECT_TRUE(Get<engine::Animator>("Staff/Door_1/DoorModel")->HasParameter("isOpen"));
    EXPECT_TRUE(Get<engine::Animator>("Staff/Salesman")->HasParameter("isWalk"));
    EXPECT_TRUE(Get<engine::Animator>("ReleaseMgr/Desk_1")->HasParameter("gaizhang"));
    EXPECT_NE(Get<engine::Camera>("ProLineDetailsMgr/DetailCamera"), nullptr);
}

TEST_P(SceneLayoutTest, CanvasMarkersAndIncidentPoints) {
    int canvases = 0;
    // Counts by name over all objects, not just roots, so a second Canvas nested somewhere in the
    // tree fails the check as well.
    for (const auto& o : engine::World::Get().objects()) canvases += o->name() == "Canvas";
    EXPECT_EQ(canvases, 1);
    for (const char* c : {"mid", "jingbao", "Newjingbao", "MainPanel"})
        EXPECT_NE(Object(std::string("Canvas/") + c), nullptr);
    EXPECT_NE(Object("TestPoint"), nullptr);
    EXPECT_NE(Object("UICamera"), nullptr);
    GameObject* evt = Object("NewEventPoint");
    ASSERT_FALSE(evt->children().empty());
    for (GameObject* p : evt->children()) {
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // test for the prefix. The incident id follows it, as in NewEvtAni_11.
        EXPECT_EQ(p->name().rfind("NewEvtAni_", 0), 0u);
        EXPECT_NE(p->transform()->Find("MoveUIPos"), nullptr) << p->name();
    }
    EXPECT_EQ(Object("VendingMachineMgr/vm_1")->tag(), "VM");
    // The work point must lead back to the machine itself, not to the child object that carries
    // the point.
    EXPECT_EQ(point("VendingMachineMgr/vm_1/WorkPoint")->ownGameObj.get(), Object("VendingMachineMgr/vm_1"));
    EXPECT_EQ(point("ReleaseMgr/Desk_1/WorkPoint")->ownGameObj.get(), Object("ReleaseMgr/Desk_1"));
}

// Every point a walker goes to is at walking height on the walkable area, and so are the spots
// that code fixes: every gate, station, cell bed and machine place, and the guards' rectangles.
TEST_P(SceneLayoutTest, EveryWalkerTargetIsAtWalkingHeightOnTheWalkableArea) {
    ASSERT_NE(engine::WalkableArea::Current(), nullptr);
    // A spot far outside must be refused; otherwise an area that accepts everything would pass all
    // the checks below.
    EXPECT_FALSE(onWalkable({300, 0, 300}));
    int points = 0;
    for (const auto& o : engine::World::Get().objects()) {
        if (!o->GetComponent<Point>()) continue;
        ++points;
        const Vector3 at = o->transform()->position();
        EXPECT_NEAR(at.y, 0.0f, 1e-4f) << o->name();
        EXPECT_TRUE(onWalkable(at)) << o->name();
    }
    // Guards against a loop that passes because it found few points or none.
    EXPECT_GT(points, 40);
    std::vector<Vector3> fixed;
    // Six gate spots, 4.44 apart: z runs from -3.04 to 19.16 at x = 47.57228. The first one is
    // gate0 in the compact layout case.
    for (int n = 0; n < 6; ++n) fixed.push_back({46.07228f + 1.5f, 0, -3.04f + 4.44f * n});
    const struct {
        float x, z, step, rowX, rowZ;
    } grids[] = {{5.9f, 6.5f, -4.5f, 9, 3.7f},    {5.9f, 25.8f, -4.5f, 9, 3.7f}, {-10.23f, 6.5f, -4.5f, 9, 3.7f},
                 {-11.2f, 25.5f, -4.5f, 9, 3.7f}, {-27, 6.3f, -4.5f, 9, 3.7f},   {-27, 25.5f, -4.5f, 9, 3.7f},
                 {-42.5f, 8.63f, -4, 8, 6}};
    // Three columns by three rows for each grid, with the standing spot 1.2 in front of the
    // station in negative z. In the first grid, column 2 of row 2 gives x = 5.9 - 9 = -3.1 and z =
    // 6.5 + 7.4 - 1.2 = 12.7.
    for (const auto& g : grids)
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 3; ++i) fixed.push_back({g.x + g.step * i, 0, g.z + g.rowZ * row - 1.2f});
    // Eight cells with two beds each, from (35, -15) for the first bed to (-4.55, -10.6) for the
    // last.
    for (int c = 0; c < 8; ++c)
        for (int b = 0; b < 2; ++b) fixed.push_back({35 - 5.65f * c, 0, -14 + 4.4f * b - 1.0f});
    for (int m = 0; m < 4; ++m) fixed.push_back({-5 - 13.0f * m, 0, -6 - 1.2f});
    // Special stations: rows of three 4 apart from where the first model stands; line 4 in rows
    // of two 15 apart.
    for (int n = 1; n <= 4; ++n) {
        auto tpl = engine::Resources::LoadTemplate("Prefabs/Building/SpecProLine" + std::to_string(n) + "/SpecPL" +
                                                   std::to_string(n) + "_lv1");
        const Vector3 first = tpl->root().position;
        for (int i = 0; i < 6; ++i) {
            const float dx = n == 4 ? -15.0f * (i % 2) : -4.0f * (i % 3);
            const float dz = 4.5f * (n == 4 ? i / 2 : i / 3);
            fixed.push_back({first.x + dx, 0, first.z + dz - 1.2f});
        }
    }
    // The far ends of the longest queues: 15 behind a gate, 6 behind a line, 10 for a place.
    for (int n = 0; n < 6; ++n) fixed.push_back({46.07228f + 3 + 15, 0, -3.04f + 4.44f * n});
    for (int n = 1; n <= 8; ++n) {
        const Vector3 w = Object("ProLine" + std::to_string(n) + "Mgr/WaitPoint")->transform()->position();
        fixed.push_back({w.x - 6, 0, w.z});
    }
    const Vector3 cellQueue = Object("PrisonerPoints/WaitPointForCell")->transform()->position();
    fixed.push_back({cellQueue.x, 0, cellQueue.z + 10});
    // The four corners of the guards' rectangle; the ground between them is not sampled here.
    for (float x : {-53.0f, 11.0f})
        for (float z : {1.7f, 42.0f}) fixed.push_back({x, 0, z});
    fixed.push_back(Object("TestPoint")->transform()->position());
    for (const auto& p : fixed) EXPECT_TRUE(onWalkable(p)) << p.x << "," << p.z;
}

// The compact layout puts each leg of a prisoner's road within a few seconds' walk.
TEST_P(SceneLayoutTest, CompactLayoutKeepsTheRoadShort) {
    const Vector3 gate0{47.57228f, 0, -3.04f};
    // Each pair is one leg, measured on its own. The third starts at the first bed's spot, (35,
    // -15), as computed in the walkable area case.
    const Vector3 legs[][2] = {
        {point("PrisonerPoints/StartPoint")->gameObject()->transform()->position(), gate0},
        {gate0, point("PrisonerPoints/WaitPointForCell")->gameObject()->transform()->position()},
        {Vector3{35, 0, -15}, point("ReleaseMgr/Desk_1/WorkPoint")->gameObject()->transform()->position()},
        {point("ReleaseMgr/Desk_1/WorkPoint")->gameObject()->transform()->position(),
         point("PrisonerPoints/ReleasedEnd")->gameObject()->transform()->position()},
        {point("CarMgr/Parking")->gameObject()->transform()->position(),
         point("PrisonerPoints/StartPoint")->gameObject()->transform()->position()},
    };
    const bool compact = GetParam() == kCompactScenePath;
    for (const auto& leg : legs) {
        // The limit of 12 binds every leg of the compact layout. The other layout only has to show
        // a first leg above 20, which proves that the two really differ.
        if (compact) { EXPECT_LE(flatDistance(leg[0], leg[1]), 12.0f); }
    }
    if (!compact) { EXPECT_GT(flatDistance(legs[0][0], legs[0][1]), 20.0f); }
}

} // namespace
} // namespace prison

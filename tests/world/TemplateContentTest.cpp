// Every object template instantiates, and carries the names, tags, point types and animator flags that code looks up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/points/Point.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/presentation/Animator.h"
#include "support/GameTest.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::TemplateNode;

// Checks the object templates in two ways: by reading their node trees as data and by
// instantiating them and inspecting the live objects. Free functions walk the template nodes and
// their component properties, while the fixture's helpers do the same on instances through
// transforms. Two cases sweep every listed template for load errors and unregistered component
// types; the others look at particular models for the points, tags, effects and animator
// parameters that game code relies on. The lookups return null for anything absent, so a missing
// node shows up as a failed expectation at the place where it is needed.
const TemplateNode* child(const TemplateNode& n, std::string_view path) {
    const TemplateNode* at = &n;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const TemplateNode* next = nullptr;
        // There is no early exit, so among children with the same name the last one wins.
        for (const auto& c : at->children)
            if (c.name == name) next = &c;
        if (!next) return nullptr;
        at = next;
        // For "Canvas/foreground" the first pass leaves "foreground" and the second leaves an
        // empty path, which ends the loop. An empty path from the start returns the node that was
        // passed in.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Accepts a null node so that it can be wrapped directly around child(). It returns the properties
// of the first component of that type. The pointer is borrowed from the template node, so the
// template has to stay alive while it is used.
const nlohmann::json* props(const TemplateNode* n, std::string_view type) {
    if (!n) return nullptr;
    for (const auto& c : n->components)
        if (c.type == type) return c.properties.get();
    return nullptr;
}

// The instance of a template, checked against the names and point types that code reads.
class TemplateContentTest : public testing::GameTest {
protected:
    GameObject* make(std::string_view path) {
        GameObject* g = engine::Resources::Instantiate(path);
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // and null goes back to the caller. The lookup below takes a null root for that reason.
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    static GameObject* at(GameObject* root, std::string_view path) {
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // A point under root whose type is `type` and whose station is `owner`.
    static void expectPoint(GameObject* root, std::string_view path, POINT_TYPE type, GameObject* owner,
                            std::string_view where) {
        GameObject* g = at(root, path);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // check.
        ASSERT_NE(g, nullptr) << where << ": no " << path;
        auto* p = g->GetComponent<Point>();
        ASSERT_NE(p, nullptr) << where << ": " << path << " is not a point";
        EXPECT_EQ(p->pointType, type) << where << "/" << path;
        // A null owner means that the owner is not checked, not that the point must have none. The
        // wait points of the gate and the release desk are checked this way.
        if (owner) { EXPECT_EQ(p->ownGameObj.get(), owner) << where << "/" << path << " owner"; }
    }
};

TEST_F(TemplateContentTest, EveryTemplateInstantiatesWithoutErrors) {
    std::vector<std::string> paths = engine::Resources::ListTemplates("Prefabs");
    for (const auto& p : engine::Resources::ListTemplates("FX")) paths.push_back(p);
    for (const auto& p : engine::Resources::ListTemplates("Scenes")) paths.push_back(p);
    // Keeps the sweep from passing on an empty or badly shortened list.
    ASSERT_GT(paths.size(), 150u);
    for (const auto& path : paths) {
        // Cleared for each template, so that the counts below belong to this path alone.
        engine::Debug::ClearCaptured();
        GameObject* g = engine::Resources::Instantiate(path);
        ASSERT_NE(g, nullptr) << path;
        // Wrong properties and node paths that lead nowhere; unknown types are checked below.
        EXPECT_EQ(loggedCount("template '"), loggedCount("unknown component type")) << path;
        // Only prefabs must carry the last part of their path as root name, so
        // Prefabs/Role/Policeman has to produce "Policeman". Effects and scenes are free to
        // differ.
        if (path.rfind("Prefabs/", 0) == 0) { EXPECT_EQ(g->name(), path.substr(path.rfind('/') + 1)) << path; }
        GameObject::Destroy(g);
        // The step lets the destruction take effect before the next template is instantiated, so
        // instances do not pile up over the sweep.
        driver.step();
    }
}

// Every component type that a template names is one the game knows.
TEST_F(TemplateContentTest, EveryComponentTypeIsRegistered) {
    std::vector<std::string> paths = engine::Resources::ListTemplates("Prefabs");
    for (const auto& p : engine::Resources::ListTemplates("FX")) paths.push_back(p);
    for (const auto& p : engine::Resources::ListTemplates("Scenes")) paths.push_back(p);
    // A std::function is needed because the lambda calls itself through the captured variable. The
    // template path travels along unchanged, just for the failure message.
    std::function<void(const TemplateNode&, const std::string&)> walk = [&](const TemplateNode& n,
                                                                            const std::string& path) {
        for (const auto& c : n.components)
            EXPECT_TRUE(engine::ComponentTypes::IsRegistered(c.type))
                << c.type << " in " << path << " (" << n.name << ")";
        for (const auto& ch : n.children) walk(ch, path);
    };
    for (const auto& path : paths) walk(engine::Resources::LoadTemplate(path)->root(), path);
}

// Every model a line spawns, by line and tier: its work point of the line's type owned by the
// station, the look point, the end effect and the parts shown while working.
TEST_F(TemplateContentTest, WorkstationModelsOfEveryLineAndTier) {
    struct Line {
        std::string stem;
        // Zero marks the line that has a single model, numbered 4, instead of tiers counted from
        // 1.
        int tiers;
        POINT_TYPE type;
        const char* extra; // a child that this line's code looks for
    };
    std::vector<Line> lines;
    // The point type is found by adding n - 1 to the first line's value, so PROLINE1 to PROLINE7
    // must stay consecutive in the enum. The special lines below depend on the same rule from
    // SPECPROLINE1 on.
    for (int n = 1; n <= 7; ++n)
        lines.push_back({"Prefabs/Building/ProLine" + std::to_string(n) + "/proLine" + std::to_string(n) + "_lv", 10,
                         static_cast<POINT_TYPE>(static_cast<int>(POINT_TYPE::PROLINE1) + n - 1),
                         n == 7 ? "pro7Ps" : "ps"});
    for (int n = 1; n <= 4; ++n)
        lines.push_back({"Prefabs/Building/SpecProLine" + std::to_string(n) + "/SpecPL" + std::to_string(n) + "_lv", 6,
                         static_cast<POINT_TYPE>(static_cast<int>(POINT_TYPE::SPECPROLINE1) + n - 1),
                         n == 4 ? "lanqiu" : "ps"});
    lines.push_back({"Prefabs/Building/TestProLine", 0, POINT_TYPE::PROLINE8, "ps"});
    int models = 0;
    for (const auto& line : lines) {
        // With tiers = 10 this runs from 1 to 10. With tiers = 0 it runs once, with k = 4, and the
        // path becomes Prefabs/Building/TestProLine4.
        for (int k = line.tiers ? 1 : 4; k <= (line.tiers ? line.tiers : 4); ++k) {
            const std::string path = line.stem + std::to_string(k);
            GameObject* s = make(path);
            if (!s) continue;
            ++models;
            // The station passes itself as owner, so the point must lead back to this very
            // instance.
            expectPoint(s, "WorkPoint", line.type, s, path);
            EXPECT_NE(at(s, "LookPoint"), nullptr) << path;
            EXPECT_NE(at(s, line.extra), nullptr) << path;
            ASSERT_NE(at(s, "Invisibles"), nullptr) << path;
            EXPECT_FALSE(at(s, "Invisibles")->activeSelf()) << path;
        }
    }
    // 70 line models, 24 special ones and 1 test model make 95. A model that failed to instantiate
    // was skipped above and leaves the count short.
    EXPECT_EQ(models, 7 * 10 + 4 * 6 + 1);
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= 6; ++k)
            EXPECT_TRUE(engine::Resources::TemplateExists("Prefabs/Building/SpecProLine" + std::to_string(n) +
                                                          "/SpecRoom" + std::to_string(n) + "_Lv" + std::to_string(k)));
}

TEST_F(TemplateContentTest, PrisonerModelsCarryEveryFlagTheCodeSets) {
    const std::vector<std::string> flags = {
        "isWalk",       "isEat",        "isCure",         "isShopping", "isSleepDown",      "isSleepUp",
        "isWash1_5",    "isWash8",      "isWash9_10",     "isWood1_2",  "isWood3",          "isWood4_7",
        "isWood8",      "isWood9_10",   "isSew4_7",       "isSew8_10",  "isCar1_4",         "isCar5_9",
        "isCar10",      "isBuild_125",  "isBuild_346710", "isBuild_89", "isArms1_3",        "isArms4_6",
        "isArms7",      "isArms8_9",    "isArms10",       "isBiota4",   "isBiota125678910", "isShower",
        "isChurch",     "isLibrary1_2", "isLibrary3_4",   "isLibrary5", "isLibrary6",       "isNba_yunqiu",
        "isNba_huashi", "isNba_toulan"};
    for (int i = 1; i <= 4; ++i) {
        const std::string path = "Prefabs/Role/Prisoner/JY_qiufan_0" + std::to_string(i);
        auto tpl = engine::Resources::LoadTemplate(path);
        ASSERT_NE(tpl, nullptr) << path;
        const TemplateNode& root = tpl->root();
        EXPECT_NE(root.name.find("JY_qiufan_0" + std::to_string(i)), std::string::npos);
        EXPECT_EQ(root.tag, "Player");
        EXPECT_NE(props(&root, "NavMeshAgent"), nullptr);
        EXPECT_NE(props(&root, "BoxCollider"), nullptr);
        GameObject* g = make(path);
        auto* anim = g->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        for (const auto& f : flags) {
            EXPECT_TRUE(anim->HasParameter(f)) << path << " " << f;
            // HasParameter proves only that the name exists. Setting the flag and reading it back
            // proves that it is a bool.
            anim->SetBool(f, true);
            EXPECT_TRUE(anim->GetBool(f)) << path << " " << f << " is not a bool";
        }
        // If the Model node is absent, child() returns null, props() passes it on, and the
        // assertion below reports it before the skin is used.
        const nlohmann::json* skin = props(child(root, "Model"), "Renderer");
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(engine::Resources::LoadSprite(skin->at("mainTexture").get<std::string>())) << path;
        EXPECT_NE(props(child(root, "ps_start"), "ParticleSystem"), nullptr);
        EXPECT_NE(props(child(root, "ps_end"), "ParticleSystem"), nullptr);
        const TemplateNode* bubble = child(root, "Bubble");
        ASSERT_NE(bubble, nullptr);
        // The speech bubble must start hidden, yet already hold the "appear" animation.
        EXPECT_FALSE(bubble->active);
        EXPECT_TRUE(props(bubble, "SkeletonGraphic")->at("animations").contains("appear"));
    }
    EXPECT_TRUE(engine::Resources::LoadSprite("textures/JY_juese"));
}

TEST_F(TemplateContentTest, FacilityModelsHaveTheirPointsTagsAndEffects) {
    GameObject* gate = make("Prefabs/Building/Gate");
    expectPoint(gate, "WorkPoint", POINT_TYPE::GATE, gate, "Gate");
    expectPoint(gate, "WaitPoint", POINT_TYPE::GOTOPOSITION, nullptr, "Gate");
    EXPECT_EQ(at(gate, "GateArea")->tag(), "GateTag");
    for (const char* c : {"ps", "saomiao", "money_up/Text"}) EXPECT_NE(at(gate, c), nullptr) << c;
    EXPECT_FALSE(at(gate, "money_up")->activeSelf());

    GameObject* cell = make("Prefabs/Building/Cell");
    // Inside a cell the point belongs to the bed, not to the cell. The separate bed template below
    // owns its point directly.
    expectPoint(cell, "cellBed_1/WorkPoint", POINT_TYPE::CELL, at(cell, "cellBed_1"), "Cell");
    EXPECT_EQ(at(cell, "CellArea")->tag(), "CellTag");
    GameObject* bed = make("Prefabs/Building/CellBed");
    expectPoint(bed, "WorkPoint", POINT_TYPE::CELL, bed, "CellBed");

    GameObject* vm = make("Prefabs/Building/VendingMachine");
    EXPECT_EQ(vm->tag(), "VM");
    expectPoint(vm, "WorkPoint", POINT_TYPE::VendingMachine, vm, "VendingMachine");
    EXPECT_NE(at(vm, "ps"), nullptr);
    EXPECT_NE(at(vm, "money_up/Text"), nullptr);
    EXPECT_TRUE(engine::Resources::TemplateExists("FX/Prefab/CJ/fx_WP_baomeijin_anim"));

    GameObject* desk = make("Prefabs/Building/ReleaseDesk");
    expectPoint(desk, "WorkPoint", POINT_TYPE::RELEASE, desk, "ReleaseDesk");
    expectPoint(desk, "WaitPoint", POINT_TYPE::GOTOPOSITION, nullptr, "ReleaseDesk");
    // Read from the template data, where the declared type is visible. The empty default turns a
    // missing "gaizhang" into a failed comparison instead of an exception.
    EXPECT_EQ(props(&engine::Resources::LoadTemplate("Prefabs/Building/ReleaseDesk")->root(), "Animator")
                  ->at("parameters")
                  .value("gaizhang", ""),
              "bool");
    GameObject* seat = make("Prefabs/Building/RestaurantSeat");
    expectPoint(seat, "WorkPoint", POINT_TYPE::RESTAURANT, seat, "RestaurantSeat");
    GameObject* ibed = make("Prefabs/Building/InfirmaryBed");
    expectPoint(ibed, "WorkPoint", POINT_TYPE::INFIRMARY, ibed, "InfirmaryBed");

    for (int n = 2; n <= 8; ++n)
        EXPECT_TRUE(engine::Resources::TemplateExists("Prefabs/Building/Pl_area/PL" + std::to_string(n) + "_Area"));
    for (int lv = 1; lv <= 6; ++lv)
        EXPECT_TRUE(engine::Resources::TemplateExists("Prefabs/Building/Pl_area/Work_Area_lv" + std::to_string(lv)));
    for (const char* p : {"Prefabs/Building/Fence", "Prefabs/Building/Pl_area/Detail_bg", "Prefabs/Role/PrisonCar_2"})
        EXPECT_TRUE(engine::Resources::TemplateExists(p)) << p;
}

TEST_F(TemplateContentTest, EffectsCharactersAndMovingUi) {
    // The timer goes back to the pool at the origin and is placed at its own height when reused.
    GameObject* timer = make("Prefabs/Effect/EffectTimer_1");
    EXPECT_EQ(timer->transform()->localPosition().y, 0.0f);
    EXPECT_NE(at(timer, "Canvas/foreground"), nullptr);
    EXPECT_NE(at(make("Prefabs/Effect/Effect_money"), "Text"), nullptr);

    for (int i = 1; i <= 6; ++i) {
        auto tpl = engine::Resources::LoadTemplate("Prefabs/Role/Hero/SHero_" + std::to_string(i));
        ASSERT_NE(tpl, nullptr) << i;
        EXPECT_NE(props(&tpl->root(), "NavMeshAgent"), nullptr);
        // The agent sits on the root but the animator on the child "SHero", so looking for both on
        // one node would fail.
        const nlohmann::json* anim = props(child(tpl->root(), "SHero"), "Animator");
        ASSERT_NE(anim, nullptr) << i;
        // The declared types have to match the calls: the guard tests read Blend as a float and
        // Act as an integer.
        EXPECT_EQ(anim->at("parameters").value("Blend", ""), "float");
        EXPECT_EQ(anim->at("parameters").value("Act", ""), "int");
    }
    for (const char* p : {"Prefabs/Role/Policeman", "Prefabs/MoveUI/TaskShouzhi", "Prefabs/MoveUI/CamMovePanel"})
        EXPECT_NE(make(p), nullptr) << p;
}

} // namespace
} // namespace prison

// Templates, sprites, missing and unsafe paths, caches and asynchronous loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Resources.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Resources;

// Records what its properties were when Awake ran, and where its "target" node points.
struct Probe : engine::Component {
    int value = 0;
    // Starts at -1 so that three outcomes stay distinct: -1 means Awake never ran, 0 means it ran
    // before the properties were read, and the template's value means it ran after.
    int valueAtAwake = -1;
    engine::Ref<GameObject> target;
    void Awake() override { valueAtAwake = value; }
};

// Ties the "type" string used in the JSON below to the Probe class. Without this registration a
// template naming it would get the unknown-type line instead of a component.
void registerProbe() {
    engine::ComponentTypes::Register<Probe>("Probe",
                                            [](Probe& p, const nlohmann::json& j, const engine::TemplateContext& c) {
                                                engine::ReadProperty(j, "value", p.value);
                                                // The target is optional: with no such key the
                                                // handle stays empty. Otherwise the path, such as
                                                // "Body/Seat", is resolved through the template
                                                // context to a node of the tree being built.
                                                if (auto it = j.find("target"); it != j.end())
                                                    p.target = c.Find(it->get<std::string>());
                                            });
}

class ResourcesTest : public engine::test::EngineTest {
protected:
    // The base setup runs first, then the resource root moves to a "res" folder under the test's
    // data directory, so paths in the tests are relative to that folder.
    void SetUp() override {
        EngineTest::SetUp();
        root_ = dataDir() / "res";
        std::filesystem::create_directories(root_);
        Resources::SetRoot(root_.string());
        registerProbe();
    }
    void write(const std::string& relative, const std::string& content) {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the PNG bytes from newline translation. The stream is a temporary, so
        // the file is flushed and closed by the end of this statement and can be read right after.
        std::ofstream(file, std::ios::binary) << content;
    }
    int problems() const {
        int n = 0;
        // The comparison adds 1 for each captured line above or beside Info and 0 for the rest, so
        // warnings and errors count alike.
        for (const auto& l : engine::Debug::Captured()) n += l.level != engine::LogLevel::Info;
        return n;
    }

    std::filesystem::path root_;
};

// Covers values that differ from the defaults at several depths: Seat lies two levels down as the
// target of a path, Lights is inactive, and its Image is disabled as well.
constexpr const char* kCar = R"({
  "name": "PrisonCar_2", "tag": "Car", "layer": 3,
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [
    {"type": "NavMeshAgent", "properties": {"speed": 6, "stoppingDistance": 0.5}},
    {"type": "Probe", "properties": {"value": 7, "target": "Body/Seat"}}
  ],
  "children": [
    {"name": "Body", "children": [{"name": "Seat", "tag": "SeatTag"}]},
    {"name": "Lights", "active": false, "components": [{"type": "Image", "enabled": false, "properties": {"sprite": "lamp"}}]}
  ]
})";

TEST_F(ResourcesTest, TemplateFileBuildsTheTreeWithPropertiesBeforeAwake) {
    write("Prefabs/Role/PrisonCar_2.prefab.json", kCar);
    GameObject* parent = GameObject::Create("parent");
    // Offset on purpose: had the template's position been taken as a world position, the local x
    // below would come out as 1 - 10 = -9 instead of 1.
    parent->transform()->setPosition({10, 0, 0});
    GameObject* car = Resources::Instantiate("Prefabs/Role/PrisonCar_2", parent);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "PrisonCar_2");
    EXPECT_EQ(car->tag(), "Car");
    EXPECT_EQ(car->layer, 3);
    EXPECT_EQ(car->parent(), parent);
    EXPECT_EQ(car->transform()->localPosition(), (engine::Vector3{1, 2, 3})); // local values kept
    EXPECT_NEAR(car->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(car->transform()->localScale(), engine::Vector3(2, 2, 2));
    auto* agent = car->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 6.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.5f);
    auto* probe = car->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The value from the template was already in place when Awake ran; 0 here would mean the
    // properties came too late.
    EXPECT_EQ(probe->valueAtAwake, 7);
    ASSERT_TRUE(probe->target);
    // Seat alone has this tag, so it proves that the path "Body/Seat" was followed to the right
    // node, although that node is a descendant of the component's own object.
    EXPECT_EQ(probe->target->tag(), "SeatTag");
    ASSERT_EQ(car->children().size(), 2u);
    GameObject* lights = car->children()[1];
    EXPECT_FALSE(lights->activeSelf());
    auto* image = lights->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->sprite, "lamp");
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_EQ(problems(), 0);
    // Cached: a second load is the same template.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Role/PrisonCar_2"), Resources::LoadTemplate("Prefabs/Role/PrisonCar_2"));
}

TEST_F(ResourcesTest, MissingBadAndUnsafePathsYieldNoneWithOneLine) {
    write("UI/Broken.prefab.json", "{ not json");
    // Unlike Broken, this and the next two files are valid JSON with a wrong shape: a number as
    // name, a component without a type, and a position of two numbers inside a child. The fault in
    // the child must fail the whole template.
    write("UI/BadName.prefab.json", R"({"name": 5})");
    write("UI/NoType.prefab.json", R"({"components": [{"properties": {}}]})");
    write("UI/BadChild.prefab.json", R"({"children": [{"transform": {"position": [1, 2]}}]})");
    struct {
        const char* path;
        const char* line;
    } cases[] = {
        {"UI/Nothing", "no resource at UI/Nothing"},       {"UI/Broken", "malformed template UI/Broken"},
        {"UI/BadName", "malformed template UI/BadName"},   {"UI/NoType", "malformed template UI/NoType"},
        {"UI/BadChild", "malformed template UI/BadChild"}, {"../etc/passwd", "no resource at ../etc/passwd"},
        {"/etc/passwd", "no resource at /etc/passwd"},
    };
    for (const auto& c : cases) {
        // Cleared for each path, so that the counts below belong to this case alone.
        engine::Debug::ClearCaptured();
        EXPECT_EQ(Resources::Instantiate(c.path), nullptr) << c.path;
        EXPECT_EQ(loggedCount(c.line), 1) << c.path;
        // Together with the check above, this shows that the expected line is the only problem
        // reported. Paths that climb out of the root or start at "/" get the same answer as a
        // missing file.
        EXPECT_EQ(problems(), 1) << c.path;
    }
    EXPECT_EQ(Resources::LoadSprite("Sprites/none"), nullptr);
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Data/none"), nullptr);
    EXPECT_TRUE(logged("no resource at Data/none"));
}

TEST_F(ResourcesTest, UnknownTypesAndBadPropertiesAreLoggedAndSkipped) {
    // Puts the unknown type first and the wrong value second, so the NavMeshAgent at the end shows
    // that neither stops the components after it.
    write("Prefabs/Odd.prefab.json", R"({"name": "Odd", "components": [
        {"type": "NoSuchType"},
        {"type": "Probe", "properties": {"value": "seven"}},
        {"type": "NavMeshAgent", "properties": {"speed": 2}}]})");
    GameObject* odd = Resources::Instantiate("Prefabs/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(logged("unknown component type 'NoSuchType'"));
    EXPECT_TRUE(logged("properties of Probe on 'Odd' are wrong"));
    ASSERT_NE(odd->GetComponent<Probe>(), nullptr);
    // The component is kept when its properties are wrong; the text "seven" cannot become an int,
    // so value holds its initial 0.
    EXPECT_EQ(odd->GetComponent<Probe>()->value, 0);
    EXPECT_FLOAT_EQ(odd->GetComponent<engine::NavMeshAgent>()->speed, 2.0f);
}

TEST_F(ResourcesTest, ResetInstanceRestoresTheTemplateState) {
    write("Prefabs/Role/PrisonCar_2.prefab.json", kCar);
    GameObject* car = Resources::Instantiate("Prefabs/Role/PrisonCar_2");
    // These pointers are taken before the changes and used again after the reset, so the test also
    // requires the same objects to be restored in place.
    GameObject* body = car->children()[0];
    GameObject* lights = car->children()[1];
    car->setName("renamed");
    car->transform()->setLocalPosition({9, 9, 9});
    body->SetActive(false);
    body->setTag("Other");
    lights->SetActive(true);
    lights->GetComponent<engine::Image>()->setEnabled(true);
    car->GetComponent<engine::NavMeshAgent>()->speed = 1;
    car->GetComponent<Probe>()->value = 99;
    GameObject* extra = GameObject::Create("extra", car);
    ASSERT_TRUE(engine::Template::ResetInstance(car));
    EXPECT_EQ(car->name(), "PrisonCar_2");
    EXPECT_EQ(car->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_TRUE(body->activeSelf());
    // The template gives Body no tag, so the reset must bring back the default and not leave
    // "Other" standing.
    EXPECT_EQ(body->tag(), "Untagged");
    EXPECT_FALSE(lights->activeSelf());
    EXPECT_FALSE(lights->GetComponent<engine::Image>()->enabled());
    EXPECT_FLOAT_EQ(car->GetComponent<engine::NavMeshAgent>()->speed, 6.0f);
    EXPECT_EQ(car->GetComponent<Probe>()->value, 7);
    EXPECT_EQ(extra->parent(), car); // added later: left alone
    // An object that was not made from a template has no state to return to, which is reported as
    // false.
    EXPECT_FALSE(engine::Template::ResetInstance(GameObject::Create("plain")));
}

TEST_F(ResourcesTest, TemplatesAddedInCodeTakePrecedenceUntilReset) {
    write("UI/Panel.prefab.json", R"({"name": "FromFile"})");
    engine::TemplateNode node;
    node.name = "FromCode";
    // The doubled braces make a JSON object, {"value": 3}. The components share it as a constant
    // through the pointer.
    node.components.push_back({"Probe", true, std::make_shared<const nlohmann::json>(nlohmann::json{{"value", 3}})});
    Resources::AddTemplate("UI/Panel", std::make_shared<engine::Template>("UI/Panel", node));
    Resources::AddTemplate("UI/OnlyInCode", std::make_shared<engine::Template>("UI/OnlyInCode", node));
    GameObject* panel = Resources::Instantiate("UI/Panel");
    EXPECT_EQ(panel->name(), "FromCode");
    EXPECT_EQ(panel->GetComponent<Probe>()->value, 3);
    // UI/Panel exists both as a file and in code but is listed once, and the result is in name
    // order, not in the order of adding.
    EXPECT_EQ(Resources::ListTemplates("UI"), (std::vector<std::string>{"UI/OnlyInCode", "UI/Panel"}));
    engine::test::ResetEngineState();
    // The reset drops the templates added in code, and the root is set again before loading. The
    // same path now reaches the file that was hidden until here.
    Resources::SetRoot(root_.string());
    EXPECT_EQ(Resources::Instantiate("UI/Panel")->name(), "FromFile");
    EXPECT_FALSE(Resources::TemplateExists("UI/OnlyInCode"));
}

TEST_F(ResourcesTest, SpritesByNameWithPngSize) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the literal contains zero bytes, at which a plain C
    // string would end. The 8 bytes are the chunk length, 13, and the chunk type IHDR.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // Width and height are big-endian 32-bit numbers: 0x0100 is 256 and 0x40 is 64. The file stops
    // here, so the size has to come from these header bytes without decoding an image.
    png += std::string("\0\0\x01\x00\0\0\0\x40", 8); // 256 x 64
    // Written before p1, so that the order checked below cannot simply be the order of writing.
    write("Sprites/Special/SpecialPolice/p2.png", png);
    write("Sprites/Special/SpecialPolice/p1.png", png);
    write("Sprites/Special/SpecialPolice/deep/p3.jpg", "jpeg");
    auto p1 = Resources::LoadSprite("Sprites/Special/SpecialPolice/p1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->name, "p1");
    EXPECT_EQ(p1->width, 256);
    EXPECT_EQ(p1->height, 64);
    auto all = Resources::LoadAllSprites("Sprites/Special/SpecialPolice");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "p3"); // "deep/p3" sorts first
    EXPECT_EQ(all[1]->name, "p1");
    EXPECT_EQ(all[2]->name, "p2");
    // The text "jpeg" holds no PNG header, so the sprite is still listed but its width stays 0.
    EXPECT_EQ(all[0]->width, 0);
    EXPECT_TRUE(Resources::LoadAllSprites("Sprites/Nope").empty());
    EXPECT_EQ(loggedCount("no resource at Sprites/Nope"), 1);
}

TEST_F(ResourcesTest, AsyncLoadFinishesOnTheSecondFrame) {
    write("UI/Panel.prefab.json", R"({"name": "Panel"})");
    auto request = Resources::LoadAsync<engine::Template>("UI/Panel");
    // Runs beside the good request to show that a failed load also finishes: isDone alone says
    // nothing about success, and the asset has to be checked for null.
    auto missing = Resources::LoadAsync<engine::Template>("UI/Missing");
    EXPECT_FALSE(request->isDone());
    driver.step();
    EXPECT_FALSE(request->isDone());
    // The first frame brings the request halfway and the second completes it, even for a file this
    // small.
    EXPECT_FLOAT_EQ(request->progress(), 0.5f);
    driver.step();
    ASSERT_TRUE(request->isDone());
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    ASSERT_NE(request->asset, nullptr);
    EXPECT_EQ(request->asset->root().name, "Panel");
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset, nullptr);
    EXPECT_EQ(loggedCount("no resource at UI/Missing"), 1);
}

// Started inside a frame, a load still waits for the next frame to begin.
struct StartsLoadInUpdate : engine::Component {
    std::shared_ptr<engine::ResourceRequest<engine::TextAsset>> request;
    void Update() override {
        // Without the guard, each Update would replace the request and the progress checked below
        // would never advance.
        if (!request) request = Resources::LoadAsync<engine::TextAsset>("Data/Lines");
    }
};

TEST_F(ResourcesTest, AsyncLoadStartedInAFrameIsNotDoneInThatFrame) {
    write("Data/Lines.csv", "a,b");
    auto* c = GameObject::Create("loader")->AddComponent<StartsLoadInUpdate>();
    driver.step(); // Update starts the load
    ASSERT_TRUE(c->request);
    // The frame that started the load does not count towards it, so this request needs three steps
    // where one made before the first step needs two.
    EXPECT_FLOAT_EQ(c->request->progress(), 0.0f);
    driver.step();
    EXPECT_FLOAT_EQ(c->request->progress(), 0.5f);
    driver.step();
    ASSERT_TRUE(c->request->isDone());
    EXPECT_EQ(c->request->asset->text, "a,b");
    // The asset's name is the last part of the path, without folder or extension.
    EXPECT_EQ(c->request->asset->name, "Lines");
}

TEST_F(ResourcesTest, LoadAllPreloadsEightAFrameWithProgress) {
    // Ten templates and the one sprite below make 11 files. The first frame handles 8 of them,
    // hence 8/11, and the second the remaining 3.
    for (int i = 0; i < 10; ++i) write("Prefabs/P" + std::to_string(i) + ".prefab.json", R"({"name": "P"})");
    write("Sprites/s.png", "x");
    auto op = Resources::LoadAllAsync("");
    driver.step();
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 8.0f / 11.0f);
    driver.step();
    EXPECT_TRUE(op->isDone());
    // With the files gone, the two loads below can succeed only from what the preload kept.
    std::filesystem::remove_all(root_); // served from the cache now
    EXPECT_NE(Resources::LoadTemplate("Prefabs/P9"), nullptr);
    EXPECT_NE(Resources::LoadSprite("Sprites/s"), nullptr);
    EXPECT_EQ(problems(), 0);

    auto empty = Resources::LoadAllAsync("");
    // Even with nothing to load, the operation is not done at once but after one frame, so waiting
    // code takes the same path either way.
    EXPECT_FALSE(empty->isDone());
    driver.step();
    EXPECT_TRUE(empty->isDone());
}

// A preload keeps the files' text and parses a template when it is first loaded: the template is
// the file as it was at the preload, a broken one is told at every load (as without a preload), and
// a new root drops what the old one preloaded.
TEST_F(ResourcesTest, PreloadedTemplatesParseOnFirstLoadFromTheTextReadThen) {
    write("Prefabs/A.prefab.json", R"({"name": "A", "components": [{"type": "Probe", "properties": {"value": 4}}]})");
    write("Prefabs/Broken.prefab.json", "{ not json");
    auto op = Resources::LoadAllAsync("Prefabs");
    driver.step();
    ASSERT_TRUE(op->isDone());
    // The broken file has been read but not parsed, so no problem is reported yet.
    EXPECT_EQ(problems(), 0);
    // Overwrites the file after the preload. A later read from disk would give the name "Changed"
    // and no Probe.
    write("Prefabs/A.prefab.json", R"({"name": "Changed"})");
    GameObject* a = Resources::Instantiate("Prefabs/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(a->GetComponent<Probe>()->value, 4);
    // The first load parses the kept text and later ones share the result, so both calls return
    // the same pointer.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/A"), Resources::LoadTemplate("Prefabs/A"));
    // A failure is not cached as a silent null: two loads give two lines.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Resources::LoadTemplate("Prefabs/Broken"), nullptr);
    EXPECT_EQ(loggedCount("malformed template Prefabs/Broken"), 2);

    auto other = dataDir() / "other";
    std::filesystem::create_directories(other / "Prefabs");
    std::ofstream(other / "Prefabs" / "B.prefab.json") << R"({"name": "B"})";
    // The same path exists under both roots with different names. This one is preloaded, so
    // "OldRoot" in the last check would mean that kept text had survived the change of root.
    write("Prefabs/B.prefab.json", R"({"name": "OldRoot"})");
    auto again = Resources::LoadAllAsync("Prefabs");
    driver.step();
    ASSERT_TRUE(again->isDone());
    Resources::SetRoot(other.string());
    ASSERT_NE(Resources::LoadTemplate("Prefabs/B"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/B")->root().name, "B");
}

} // namespace

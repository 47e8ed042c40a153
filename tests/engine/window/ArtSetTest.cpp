// The art set: its table's names and patterns, every picture of the shipped set drawable, and art
// (or a named reason) for every sprite and model name the shipped templates use.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/window/ArtSet.h"
#include "engine/window/WorldArt.h"

using namespace engine::window;
namespace fs = std::filesystem;

namespace {

// The resource folder is fixed at compile time. File names in the art table and template names are
// both relative to it.
const fs::path kRoot = PRISON_RESOURCE_DIR;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the callers
// turn into a failure: the picture test says it is missing, and the template test gets no JSON
// object from it.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is handed to Load. A second call with the same name overwrites the first table.
fs::path writeTable(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path;
}

// A pattern has to cover the whole name, so "exact" does not match "exactly". A star may stand for
// nothing, as in "Seat_", and may run past an earlier candidate: in "aXbYbZc" the second star of
// "a*b*c" takes "YbZ" to reach the final c.
TEST(ArtSetTest, PatternsMatchAnyRunOfCharacters) {
    struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"Prefabs/Building/ProLine1/proLine1_lv*/Model", "Prefabs/Building/ProLine1/proLine1_lv10/Model", true},
        {"Prefabs/Building/ProLine1/proLine1_lv*/Model", "Prefabs/Building/ProLine1/proLine1_lv10/ps", false},
        {"*/buildIcon", "CellMgr/buildIcon", true},
        {"Seat_*", "Seat_", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"exact", "exactly", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST(ArtSetTest, ExactNamesWinOverPatternsAndHiddenNamesDrawNothing) {
    ArtSet set;
    std::string error;
    // Seat_1 fits both the pattern of a.svg and the exact name of b.svg, and Seat_2 fits the same
    // pattern but is hidden, so each lookup below has two possible answers. Loading is asserted
    // because the lookups are dereferenced.
    ASSERT_TRUE(set.Load(writeTable("art-exact.json", R"({"art": [
        {"file": "a.svg", "names": ["Seat_*"], "size": [1.5, 2], "layer": "character"},
        {"file": "b.svg", "names": ["Seat_1", "Bed"]},
        {"file": "c.svg", "names": ["Seat_*/Model"]}], "hidden": ["Seat_2"]})")
                             .string(),
                         &error))
        << error;
    EXPECT_EQ(set.Find("Seat_1")->file, "b.svg");
    EXPECT_EQ(set.Find("Seat_7")->file, "a.svg");
    EXPECT_EQ(set.Find("Seat_7")->size.x, 1.5f);
    EXPECT_EQ(set.Find("Seat_7")->layer, ArtLayer::Character);
    EXPECT_EQ(set.Find("Seat_7/Model")->file, "c.svg"); // the longer pattern is the more particular
    ASSERT_NE(set.Find("Seat_2"), nullptr);             // an exact hidden name wins over the pattern
    // An entry with an empty file means "draw nothing" on purpose. A null result, as for Desk,
    // means that the table does not know the name at all.
    EXPECT_TRUE(set.Find("Seat_2")->file.empty());
    EXPECT_EQ(set.Find("Desk"), nullptr);
    // The hidden name adds no empty string here, so every listed file can be opened.
    EXPECT_EQ(set.Files(), (std::vector<std::string>{"a.svg", "b.svg", "c.svg"}));
    // The texture names a body before its path, the path before its tag.
    EXPECT_EQ(WorldArt::Resolve(set, "Bed", "Seat_7", "Seat_1")->file, "b.svg");
    // An empty texture is passed over. The path then wins with a mere pattern, although the tag
    // Seat_1 has an exact entry: the order of the sources counts before the quality of the match.
    EXPECT_EQ(WorldArt::Resolve(set, "", "Seat_7", "Seat_1")->file, "a.svg");
    EXPECT_EQ(WorldArt::Resolve(set, "", "Desk", "Bed")->file, "b.svg");
    EXPECT_EQ(WorldArt::Resolve(set, "", "Desk", "Untagged"), nullptr);
}

TEST(ArtSetTest, ABrokenTableLeavesAnEmptySetAndSaysWhy) {
    // Each table breaks one thing: the JSON itself, a missing file, a size of one number, an
    // unknown layer, a name that is not a string, an empty reason, a fill of two numbers.
    const char* tables[] = {
        "not json",
        R"({"art": [{"names": ["x"]}]})",
        R"({"art": [{"file": "a.svg", "names": ["x"], "size": [1]}]})",
        R"({"art": [{"file": "a.svg", "names": ["x"], "layer": "roof"}]})",
        R"({"art": [{"file": "a.svg", "names": [3]}]})",
        R"({"art": [], "withoutArt": {"x": ""}})",
        R"({"art": [{"file": "a.svg", "names": ["x"], "fill": [1, 1]}]})",
    };
    for (const char* text : tables) {
        ArtSet set;
        std::string error;
        EXPECT_FALSE(set.Load(writeTable("art-broken.json", text).string(), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // Several of these tables name "x" next to the fault, so a loader that kept what it had
        // read so far would find it here.
        EXPECT_EQ(set.Find("x"), nullptr) << text;
    }
    ArtSet missing;
    std::string error;
    EXPECT_FALSE(missing.Load((fs::temp_directory_path() / "no-such-art.json").string(), &error));
}

TEST(ArtSetTest, EveryPictureOfTheShippedSetDraws) {
    ArtSet set;
    std::string error;
    ASSERT_TRUE(set.Load((kRoot / "Art/art.json").string(), &error)) << error;
    ASSERT_FALSE(set.Files().empty());
    for (const std::string& file : set.Files()) {
        const std::string text = readFile(kRoot / file);
        ASSERT_FALSE(text.empty()) << file << " is missing";
        // The stream reads straight from the string's memory without copying it, so text has to
        // outlive rw. The loader does not close the stream; the surface has its own pixels, and rw
        // can go before s is checked.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 64, 64);
        SDL_RWclose(rw);
        ASSERT_NE(s, nullptr) << file << ": " << IMG_GetError();
        // Something is drawn: not every pixel is transparent.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        // The conversion made a separate surface, so the first one is freed before the assertion,
        // which would otherwise leave the test without freeing it.
        SDL_FreeSurface(s);
        ASSERT_NE(argb, nullptr);
        int painted = 0;
        // Pitch counts bytes, so the row is found through a byte pointer before the cast to 32-bit
        // pixels. In ARGB8888 the shift by 24 leaves the alpha: 0x80FF0000 gives 0x80 and counts,
        // 0x00FFFFFF gives 0 and does not.
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                painted +=
                    (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x] >>
                     24) != 0;
        SDL_FreeSurface(argb);
        EXPECT_GT(painted, 0) << file << " draws nothing";
    }
}

// The names a template's nodes are looked up by, as the renderer looks them up.
struct Used {
    std::set<std::string> sprites;
    // The whole triple is the key, so one path used with two textures or tags is checked for each.
    std::set<std::pair<std::string, std::pair<std::string, std::string>>> models; // path, (texture, tag)
};

// Walks a node and its children, adding sprite names and model lookups to used. The ui flag is
// passed by value: once a node has a RectTransform its whole subtree counts as UI, while its
// siblings are unaffected.
void collect(const nlohmann::json& node, const std::string& tpl, const std::string& path, bool scene, Used& used,
             bool ui = false) {
    const std::string name = node.value("name", "");
    // A prefab's root goes by the template's path and a scene's top node by its own name. Below
    // that both grow alike: "Prefabs/A" with a child "Model" becomes "Prefabs/A/Model". The scene
    // flag matters only while path is empty.
    const std::string here = path.empty() ? (scene ? name : tpl) : path + "/" + name;
    bool model = false; // a UI node and its children are the canvases' part, never models
    std::string texture;
    for (const nlohmann::json& c : node.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        const nlohmann::json props = c.value("properties", nlohmann::json::object());
        if (type == "RectTransform") ui = true;
        if (type == "Renderer" || type == "BoxCollider" || type == "SphereCollider" || type == "NavMeshAgent" ||
            type == "ParticleSystem" || type == "SkeletonGraphic")
            model = true;
        if (type == "Renderer") texture = props.value("mainTexture", "");
        for (const auto& [key, value] : props.items()) {
            // Takes keys that start with "spr" or end in "Icons" with something before it:
            // "buildIcons" has 10 characters, and the 5 from index 5 on are compared. The length
            // test keeps the subtraction from wrapping below zero.
            const bool spriteKey = key == "sprite" || key.rfind("spr", 0) == 0 ||
                                   (key.size() > 5 && key.compare(key.size() - 5, 5, "Icons") == 0);
            if (!spriteKey) continue;
            // An empty string means no sprite and needs no art. Sprites are gathered from UI nodes
            // too, unlike models.
            if (value.is_string() && !value.get<std::string>().empty()) used.sprites.insert(value.get<std::string>());
            if (value.is_array())
                for (const auto& v : value)
                    if (v.is_string() && !v.get<std::string>().empty()) used.sprites.insert(v.get<std::string>());
        }
    }
    // Decided after the loop, because a RectTransform may come later in the list than the
    // component that made the node a model.
    if (model && !ui) used.models.insert({here, {texture, node.value("tag", "Untagged")}});
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
        collect(child, tpl, here, scene, used, ui);
}

TEST(ArtSetTest, EveryNameTheTemplatesUseHasArtOrAReason) {
    ArtSet set;
    std::string error;
    ASSERT_TRUE(set.Load((kRoot / "Art/art.json").string(), &error)) << error;
    Used used;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
        const std::string file = entry.path().string();
        const std::string suffix = ".prefab.json";
        // The length is tested first: for a shorter name the unsigned subtraction would wrap and
        // compare would throw.
        if (file.size() < suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // Forward slashes on every platform, then the suffix cut off: "Prefabs/A.prefab.json"
        // becomes "Prefabs/A", the form used in the art table.
        std::string tpl = fs::relative(entry.path(), kRoot).generic_string();
        tpl.resize(tpl.size() - suffix.size());
        // With exceptions turned off, bad JSON gives a discarded value, which is no object, so the
        // next assertion can name the template.
        const nlohmann::json json = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
        ASSERT_TRUE(json.is_object()) << tpl;
        if (tpl.rfind("Scenes/", 0) == 0) {
            // A scene's objects are named by their path below the scene's root.
            for (const nlohmann::json& child : json.value("children", nlohmann::json::array()))
                collect(child, tpl, "", true, used);
        } else {
            collect(json, tpl, "", false, used);
        }
    }
    // Guards against passing for nothing: if the walk or the key rules stopped finding names, the
    // list of missing art would be empty as well.
    ASSERT_GT(used.sprites.size(), 50u);
    ASSERT_GT(used.models.size(), 50u);
    // The table's "withoutArt" list names what is knowingly left without a picture, and why.
    const std::map<std::string, std::string>& excused = set.withoutArt();
    std::set<std::string> missing;
    // A hidden name passes too, since Find returns an entry for it.
    for (const std::string& sprite : used.sprites)
        if (!set.Find(sprite) && !excused.count(sprite)) missing.insert("sprite " + sprite);
    // A model may be excused by its path or by its tag; the latter covers every object that
    // carries the tag.
    for (const auto& [path, named] : used.models)
        if (!WorldArt::Resolve(set, named.first, path, named.second) && !excused.count(path) &&
            !excused.count(named.second))
            missing.insert("model " + path + (named.second != "Untagged" ? " (tag " + named.second + ")" : ""));
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " names without art:" << list;
}

// The incident mode's atlases are folders of drawn pictures; each picture is the art of its
// sprite's name, "<atlas>/<id>", the name the panels show it by.
TEST(ArtSetTest, EveryAtlasPictureIsTheArtOfItsSpriteName) {
    ArtSet set;
    std::string error;
    ASSERT_TRUE(set.Load((kRoot / "Art/art.json").string(), &error)) << error;
    int pictures = 0;
    for (const auto& atlas : fs::directory_iterator(kRoot / "Prefabs/MoveUI")) {
        if (!atlas.is_directory()) continue;
        for (const auto& picture : fs::directory_iterator(atlas.path())) {
            if (picture.path().extension() != ".svg") continue;
            ++pictures;
            const std::string name = atlas.path().filename().string() + "/" + picture.path().stem().string();
            const ArtEntry* art = set.Find(name);
            ASSERT_NE(art, nullptr) << name;
            // Finding some entry is not enough: a broad pattern could answer with another file, so
            // the entry has to point at this very picture.
            EXPECT_EQ(art->file, fs::relative(picture.path(), kRoot).generic_string()) << name;
        }
    }
    EXPECT_GT(pictures, 0);
}

} // namespace

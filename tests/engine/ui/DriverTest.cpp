// The driver's paths, reads and tree dump.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace engine::testing {
namespace {

using DriverTest = UiTest;

// Looks up one small tree by several kinds of path, then reads a node inside a hidden row.
TEST_F(DriverTest, PathsNameChildrenByNameIndexOrTag) {
    RectTransform* panel = node("panel", nullptr, {0, 0}, {600, 600});
    panel->gameObject()->setTag("GatePanel");
    GameObject* content = node("Content", panel->gameObject(), {0, 0}, {600, 600}, false)->gameObject();
    // All three children carry the same name, so the rows can only be told apart by index.
    // Counting starts at 0, and `#2` is the third.
    for (const char* name : {"row", "row", "row"}) node(name, content, {0, 0}, {10, 10});
    GameObject* third = content->children()[2];
    node("btn_sj", third, {0, 0}, {10, 10})->gameObject()->AddComponent<Button>();
    GameObject* label = GameObject::Create("label", third->children()[0]);
    label->AddComponent<Text>()->setText("Lv.<b>3</b>");
    // Hidden before the lookups: `Find` must still return inactive objects, while `shown` and
    // `interactable` must say no.
    third->SetActive(false);

    // A path may start at a node further down the tree, as `Content/#2` does. An index past the
    // end, an index that is no number, an unknown name or tag and an empty path all give null.
    struct {
        const char* path;
        GameObject* expected;
    } cases[] = {
        {"panel/Content/#2/btn_sj", third->children()[0]},
        {"tag:GatePanel/Content/#0", content->children()[0]},
        {"Content/#2", third},
        {"panel//Content", content}, // empty parts are skipped
        {"panel/Content/#3", nullptr},
        {"panel/Content/#x", nullptr},
        {"panel/nothing", nullptr},
        {"tag:NoSuchTag", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(Driver::Find(c.path), c.expected) << c.path;

    EXPECT_EQ(Driver::text("panel/Content/#2/btn_sj"), "Lv.<b>3</b>"); // the label under the button
    EXPECT_FALSE(Driver::shown("panel/Content/#2/btn_sj"));            // its row is hidden
    EXPECT_FALSE(Driver::interactable("panel/Content/#2/btn_sj"));
    third->SetActive(true);
    EXPECT_TRUE(Driver::interactable("panel/Content/#2/btn_sj"));
    // The dump indents by two spaces a level and prints the label's markup as it was set.
    EXPECT_EQ(Driver::dump("panel/Content/#2"), "row\n  btn_sj button\n    label text=\"Lv.<b>3</b>\"\n");
}

} // namespace
} // namespace engine::testing

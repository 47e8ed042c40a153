// Every incident-mode template keeps its indexed widget names unique (a second one makes the panel's set-up fail).
#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "incidents/ui/NewUIBase.h"
#include "support/GameTest.h"

namespace prison::testing {
namespace {

// Instantiates each panel template, gathers the widget names that carry an indexed suffix and
// expects no name twice within one template.
class IncidentTemplatesTest : public GameTest {};

// Takes the object itself and then its children at any depth; a multiset keeps repeats, which a
// set would swallow.
void collect(engine::GameObject* go, std::multiset<std::string>& names) {
    for (std::string_view suffix : NewUIBase::kSuffixes)
        if (go->name().ends_with(suffix)) names.insert(go->name());
    for (engine::GameObject* c : go->children()) collect(c, names);
}

TEST_F(IncidentTemplatesTest, SuffixedNamesAreUniqueInsideEachPanel) {
    const std::vector<std::string> paths = engine::Resources::ListTemplates("Prefabs/MoveUI");
    // An empty listing would let the loop below pass without checking anything.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        engine::GameObject* go = engine::Resources::Instantiate(path);
        ASSERT_NE(go, nullptr) << path;
        std::multiset<std::string> names;
        collect(go, names);
        // A name present twice is visited twice, so one clash is reported once per copy.
        for (const std::string& n : names) EXPECT_EQ(names.count(n), 1u) << path << ": " << n;
        engine::GameObject::Destroy(go);
    }
}

} // namespace
} // namespace prison::testing

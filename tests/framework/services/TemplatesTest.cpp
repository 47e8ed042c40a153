// Every template under resources/ loads and instantiates without a complaint, and the panels carry what their code
// looks up.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "ads/WecPanel.h"
#include "data/points/Point.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "framework/text/Localization.h"
#include "framework/text/LocalizationText.h"
#include "framework/text/ProjectTools.h"
#include "framework/panels/ReConnectPanel.h"
#include "framework/storage/StaticData.h"
#include "framework/panels/securityprotocoltPanel.h"
#include "guides/GuidePanel1.h"
#include "support/GameTest.h"

namespace {

using namespace prison;
// Instantiates the real templates and compares them with what the panels' code expects: node
// names, components, language keys and references between fields. One test walks over all listed
// templates and looks for log complaints; another runs a table of panels and lookups; the rest
// look closely at the retry overlay and the consent texts. Tests that check language texts must
// load the language table first. Renaming a node or key in a template without changing the code
// that looks it up fails here.
class TemplatesTest : public prison::testing::GameTest {
protected:
    // The language table, as the loading scene loads it.
    void loadLanguageTable() { Tessel::Data::StaticData::OnInit(); }
};

// Game component types register from their own files; naming them here links those files in.
const std::type_info* const kGameComponentTypes[] = {&typeid(Point),          &typeid(securityprotocoltPanel),
                                                     &typeid(ReConnectPanel), &typeid(GuidePanel1),
                                                     &typeid(WecPanel),       &typeid(LocalizationText)};

TEST_F(TemplatesTest, EveryTemplateInstantiates) {
    // Uses the array, so the references that pull in the component files stay in the program.
    for (const auto* type : kGameComponentTypes) ASSERT_NE(type, nullptr);
    for (const std::string& path : engine::Resources::ListTemplates()) {
        // Cleared for each template, so that a complaint is reported under the path that caused
        // it.
        engine::Debug::ClearCaptured();
        engine::GameObject* g = engine::Resources::Instantiate(path);
        EXPECT_NE(g, nullptr) << path;
        for (const auto& line : engine::Debug::Captured())
            EXPECT_EQ(line.level, engine::LogLevel::Info) << path << ": " << line.text;
        if (g) engine::GameObject::Destroy(g);
        // Destruction is carried out by the step, so templates do not pile up in the scene.
        driver.step();
    }
}

// What a looked-up node must carry.
enum class Widget { Node, Button, Text, KeyText, BusyImage };

// One expected node. The key stays null except for a KeyText, the one kind whose check reads it.
struct Lookup {
    const char* name;
    Widget widget;
    const char* key = nullptr; // the language key of a KeyText
};

// One panel and its nodes. The component type is held as a function pointer, because a table of
// plain values cannot store a type; each row fills it with an instance of has<T>.
struct PanelCase {
    const char* path;
    const char* rootName;
    bool (*hasPanel)(engine::GameObject*);
    std::vector<Lookup> lookups;
};

// Looks at the object itself, not its children, so a component placed one level too deep counts as
// missing.
template <class T>
bool has(engine::GameObject* g) {
    return g->GetComponent<T>() != nullptr;
}

TEST_F(TemplatesTest, PanelsCarryTheNamesTheirCodeLooksUp) {
    loadLanguageTable();
    const PanelCase cases[] = {
        {"UI/securityprotocoltPanel",
         "securityprotocoltPanel",
         has<securityprotocoltPanel>,
         {{"title_tt", Widget::KeyText, "securityprotocoltPanel_title"},
          {"content_tt", Widget::KeyText, "securityprotocoltPanel_content"},
          {"goon_btn", Widget::Button},
          {"goon_tt", Widget::KeyText, "securityprotocoltPanel_goOn"},
          {"close_btn", Widget::Button},
          {"close_tt", Widget::KeyText, "securityprotocoltPanel_close"},
          {"privacy_btn", Widget::Button},
          {"privacy_tt", Widget::KeyText, "securityprotocoltPanel_privacy"},
          {"agreement_btn", Widget::Button},
          {"agreement_tt", Widget::KeyText, "securityprotocoltPanel_agreement"}}},
        {"UI/ReConnectPanel",
         "ReConnectPanel",
         has<ReConnectPanel>,
         {{"tips", Widget::Node},
          {"tips_tt", Widget::KeyText, "ReConnectPanel_tips"},
          {"retry_btn", Widget::Button},
          {"retry_tt", Widget::KeyText, "ReConnectPanel_btn"},
          {"loading_img", Widget::BusyImage},
          {"wait_tt", Widget::KeyText, "ReConnectPanel_wait"}}},
        {"UI/Guide/GuidePanel1", "GuidePanel1", has<GuidePanel1>, {{"txt_warden", Widget::KeyText, "GuidePanel1_tips1"}, {"go_btn_continue", Widget::Button}, {"touch", Widget::Button}}},
        {"UI/WecPanel", "WecPanel", has<WecPanel>,
         {{"txt_income", Widget::Text}, {"btn_close", Widget::Button}, {"btn_ads", Widget::Button}, {"adsTip", Widget::Text}}},
    };
    for (const auto& c : cases) {
        engine::GameObject* root = engine::Resources::Instantiate(c.path);
        ASSERT_NE(root, nullptr) << c.path;
        EXPECT_EQ(root->name(), c.rootName) << c.path;
        EXPECT_TRUE(c.hasPanel(root)) << c.path;
        for (const Lookup& l : c.lookups) {
            // Searched by name from the panel's root, the way the panel code does it. A missing
            // node ends the whole test here, as the lines below need its object.
            engine::Transform* t = ProjectTools::FindChildByName(root->transform(), l.name);
            ASSERT_NE(t, nullptr) << c.path << ": " << l.name;
            engine::GameObject* g = t->gameObject();
            switch (l.widget) {
            case Widget::Node: break;
            case Widget::Button: EXPECT_TRUE(has<engine::Button>(g)) << c.path << ": " << l.name; break;
            case Widget::Text: EXPECT_TRUE(has<engine::Text>(g)) << c.path << ": " << l.name; break;
            // Two separate mistakes are caught: a node that carries the wrong key, and a right key
            // for which the language table has no text.
            case Widget::KeyText: {
                auto* text = g->GetComponent<LocalizationText>();
                ASSERT_NE(text, nullptr) << c.path << ": " << l.name;
                EXPECT_EQ(text->KeyString, l.key) << c.path << ": " << l.name;
                EXPECT_FALSE(Localization::Get(l.key).empty()) << c.path << ": " << l.key;
                break;
            }
            // The waiting picture needs both parts on one node: the image to show and the
            // animation to move it.
            case Widget::BusyImage:
                EXPECT_TRUE(has<engine::Image>(g) && has<engine::UiAnimation>(g)) << c.path << ": " << l.name;
                break;
            }
        }
        // Each panel is removed before the next one is built, so the rows do not affect each
        // other.
        engine::GameObject::Destroy(root);
        driver.step();
    }
}

// The overlay's fields come from the template, before it is ever shown.
TEST_F(TemplatesTest, RetryOverlayFieldsPointAtItsChildren) {
    engine::GameObject* root = engine::Resources::Instantiate("UI/ReConnectPanel");
    ASSERT_NE(root, nullptr);
    // The overlay starts hidden, so its fields have to be filled by instantiation and not by code
    // that runs when it is shown.
    EXPECT_FALSE(root->activeSelf());
    auto* panel = root->GetComponent<ReConnectPanel>();
    ASSERT_NE(panel, nullptr);
    // An assertion, not an expectation: the lines below go through these references and would
    // crash on an empty one.
    ASSERT_TRUE(panel->tips && panel->img && panel->ani && panel->btn);
    EXPECT_EQ(panel->tips->name(), "tips");
    EXPECT_EQ(panel->img->name(), "loading_img");
    // The animation must sit on the loading image itself; one on another node would pass the check
    // above.
    EXPECT_EQ(panel->ani->gameObject(), panel->img.get());
    EXPECT_EQ(panel->btn->gameObject()->name(), "retry_btn");
}

// Shown panels show the language table's texts, in the current language.
TEST_F(TemplatesTest, ConsentTextsFollowTheLanguage) {
    loadLanguageTable();
    Localization::SwitchLanguage("en");
    engine::GameObject* root = engine::Resources::Instantiate("UI/securityprotocoltPanel");
    ASSERT_NE(root, nullptr);
    // Reads the label afresh on each call, which lets the same name be compared before and after a
    // switch. The lookup is not checked, so the name must exist in the template.
    auto text = [&](const char* name) {
        return ProjectTools::FindChildByName(root->transform(), name)
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    };
    EXPECT_EQ(text("goon_tt"), "Agree and Continue");
    // The panel is already built and no driver step follows, so the switch itself must update the
    // texts of live labels.
    Localization::SwitchLanguage("ch");
    EXPECT_EQ(text("goon_tt"), "同意并继续");
    EXPECT_EQ(text("title_tt"), "用户协议与隐私政策");
}

} // namespace

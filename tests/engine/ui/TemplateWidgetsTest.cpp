// Widgets from templates: properties, node references, nested and row templates, binding errors.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Binder.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace engine::testing {
namespace {

// A panel with a row template and two bound widgets.
class ListPanel : public Component {
public:
    std::shared_ptr<const Template> rowTemplate;
    Ref<Button> closeBtn;
    Ref<Text> title;
    Ref<GameObject> badge;
    // Stays false unless Awake finds both required widgets, so a test can ask after Instantiate
    // whether the panel is usable.
    bool bound = false;
    // Each lookup notes its own failure and the chain goes on, so one run reports every missing
    // widget; the Broken template below expects a message for closeBtn and another for title. ok()
    // is therefore asked last. The optional badge may be absent without a message and without
    // clearing bound.
    void Awake() override {
        Binder bind(this, "ListPanel");
        bind.Required("closeBtn", "btn_close", closeBtn)
            .Required("title", "txt_title", title)
            .Optional("badge", "hongdian", badge);
        bound = bind.ok();
    }
};

// Parses a template and registers it under its path, so that other templates can name it. A parse
// error is reported with EXPECT_TRUE, since gtest's fatal assertions only work in functions that
// return void.
std::shared_ptr<const Template> addTemplate(const std::string& path, const std::string& text) {
    std::string error;
    auto tpl = Template::ParseText(path, text, &error);
    EXPECT_TRUE(tpl) << error;
    Resources::AddTemplate(path, tpl);
    return tpl;
}

class TemplateWidgetsTest : public UiTest {
protected:
    void SetUp() override {
        // The base comes first: it resets the world and makes the canvas that the tests
        // instantiate under.
        UiTest::SetUp();
        // Ties the type name in the JSON to the class and says how its properties are read. It has
        // to run before a template with a ListPanel is instantiated.
        ComponentTypes::Register<ListPanel>("ListPanel",
                                            [](ListPanel& p, const nlohmann::json& j, const TemplateContext&) {
                                                ReadTemplate(j, "rowTemplate", p.rowTemplate);
                                            });
        addTemplate("UI/Test/Row", R"({"name": "Row", "components": [
            {"type": "RectTransform", "properties": {"sizeDelta": [300, 80]}},
            {"type": "Image", "properties": {"color": "#ff000080"}}]})");
    }
};

TEST_F(TemplateWidgetsTest, WidgetsNodeReferencesNestedAndRowTemplates) {
    // Node references are paths below the template's root, without the root's own name, whichever
    // node holds the component: the button on btn_close names itself as "btn_close", and the
    // slider on bar writes "bar/fill", not "fill".
    auto tpl = addTemplate("UI/Test/List", R"({"name": "List", "components": [
        {"type": "RectTransform", "properties": {"stretch": true, "offsetMin": [10, 20], "offsetMax": [-10, -20]}},
        {"type": "CanvasGroup", "properties": {"alpha": 0.5}},
        {"type": "ListPanel", "properties": {"rowTemplate": "UI/Test/Row"}}],
      "children": [
        {"name": "txt_title", "components": [{"type": "Text", "properties": {"text": "<b>Hi</b>", "color": [0, 1, 0]}}]},
        {"name": "btn_close", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "properties": {"interactable": false, "targetGraphic": "btn_close"}}]},
        {"name": "bar", "components": [{"type": "Slider", "properties": {"maxValue": 10, "value": 4, "fillRect": "bar/fill"}}],
         "children": [{"name": "fill", "components": [{"type": "RectTransform"}]}]},
        {"name": "ScrollView", "components": [{"type": "RectTransform"},
            {"type": "ScrollRect", "properties": {"content": "ScrollView/Content", "horizontal": false}}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform"},
             {"type": "VerticalLayoutGroup", "properties": {"padding": [1, 2, 3, 4], "spacing": 6}}],
             "children": [{"name": "first", "template": "UI/Test/Row"}]}]}]})");
    // No world step follows before bound is checked, so Awake has to have run, with the children
    // already in place, by the time Instantiate returns.
    GameObject* list = tpl->Instantiate(canvas);
    auto* panel = list->GetComponent<ListPanel>();
    ASSERT_TRUE(panel && panel->bound);
    // Compares pointers: the field shares the registered template instead of holding a second
    // parse of it.
    EXPECT_EQ(panel->rowTemplate, Resources::LoadTemplate("UI/Test/Row"));
    EXPECT_EQ(panel->title->text(), "<b>Hi</b>");
    // The template gives three numbers for the colour; the missing alpha becomes 1.
    EXPECT_EQ(panel->title->color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(panel->closeBtn->interactable);
    EXPECT_EQ(panel->closeBtn->targetGraphic.get(),
              list->transform()->Find("btn_close")->gameObject()->GetComponent<Image>());
    auto* slider = Driver::Find("List/bar")->GetComponent<Slider>();
    // Value 4 of at most 10, counted from 0, is 4 / 10 = 0.4. The slider shows it by moving the
    // right anchor of its fill rectangle to the same fraction.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.4f);
    auto* scroll = Driver::Find("List/ScrollView")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content.get(), Driver::Find("List/ScrollView/Content")->GetComponent<RectTransform>());
    // Padding [1, 2, 3, 4] has the top as its third number.
    EXPECT_EQ(Driver::Find("List/ScrollView/Content")->GetComponent<VerticalLayoutGroup>()->padding.top, 3);
    // The nested template stands under its own name; a row made from the field joins it.
    GameObject* first = Driver::Find("List/ScrollView/Content/first");
    ASSERT_NE(first, nullptr);
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128 of 255.
    EXPECT_EQ(first->GetComponent<Image>()->color.a, 128.0f / 255.0f);
    panel->rowTemplate->Instantiate(Driver::Find("List/ScrollView/Content"));
    // "#1" picks a child by index, counted from 0: "first" is #0 and the new row #1. The row keeps
    // its template's name because no referencing node renames it.
    EXPECT_EQ(Driver::Find("List/ScrollView/Content/#1")->name(), "Row");
    // Stretched over the 1080 x 1920 canvas, the offsets take 10 from the left and right and 20
    // from the bottom and top: 1080 - 20 = 1060 wide, 1920 - 40 = 1880 high, starting at (10, 20).
    EXPECT_EQ(list->GetComponent<RectTransform>()->ComputeScreenRect(), (Rect{10, 20, 1060, 1880}));
    EXPECT_EQ(Driver::text("List"), "<b>Hi</b>"); // the first text under the node
}

TEST_F(TemplateWidgetsTest, MissingWidgetsAndBadReferencesAreReportedWithTheTemplate) {
    // Four separate faults in one template: btn_close exists but has no Button, txt_title is
    // absent, the scroll content names no node, and a nested template is not registered. None of
    // them stops the parse; they show up in the log that the fixture captures during Instantiate.
    auto tpl = addTemplate("UI/Test/Broken", R"({"name": "Broken", "components": [{"type": "ListPanel"}],
      "children": [{"name": "btn_close", "components": [{"type": "Image"}]},
                   {"name": "s", "components": [{"type": "ScrollRect", "properties": {"content": "nowhere"}}]},
                   {"name": "r", "template": "UI/Test/Missing"}]})");
    GameObject* g = tpl->Instantiate(canvas);
    EXPECT_FALSE(g->GetComponent<ListPanel>()->bound);
    EXPECT_TRUE(Debug::Contains(
        "template 'UI/Test/Broken': ListPanel.closeBtn needs the child 'btn_close', which lacks the widget"));
    EXPECT_TRUE(
        Debug::Contains("template 'UI/Test/Broken': ListPanel.title needs the child 'txt_title', which is missing"));
    EXPECT_FALSE(Debug::Contains("ListPanel.badge")); // optional
    EXPECT_TRUE(Debug::Contains("properties of ScrollRect on 's' are wrong: content: no node 'nowhere'"));
    EXPECT_TRUE(Debug::Contains("UI/Test/Missing"));

    std::string error;
    // This one is refused while parsing, even though the children array is empty, and the reason
    // comes back through the error string.
    EXPECT_FALSE(Template::ParseText("x", R"({"template": "UI/Test/Row", "children": []})", &error));
    EXPECT_NE(error.find("no components or children"), std::string::npos) << error;
}

TEST_F(TemplateWidgetsTest, ATemplateThatReferencesItselfStops) {
    // The text is parsed before its path is registered, so the reference to itself can only be
    // followed during Instantiate. With one child per level the objects grow slowly, and it is the
    // depth limit that ends the chain; the caller still gets the root.
    auto tpl = addTemplate("UI/Test/Loop", R"({"name": "Loop", "children": [{"template": "UI/Test/Loop"}]})");
    ASSERT_NE(tpl->Instantiate(canvas), nullptr);
    EXPECT_TRUE(Debug::Contains("references nest too deep"));
}

// Ten references to itself would make 10^8 objects: one instantiation stops at its bound, and the
// next starts with a whole budget again.
TEST_F(TemplateWidgetsTest, ATemplateThatFansOutStopsAtTheObjectBound) {
    std::string children;
    // The separator goes before each entry but the first, which keeps the JSON free of a trailing
    // comma.
    for (int i = 0; i < 10; ++i) children += std::string(i ? ", " : "") + R"({"template": "UI/Test/Fan"})";
    auto fan = addTemplate("UI/Test/Fan", R"({"name": "Fan", "children": [)" + children + "]}");
    // The canvas is already in the world, so only the difference counts as made by the template.
    const size_t before = World::Get().objects().size();
    ASSERT_NE(fan->Instantiate(canvas), nullptr);
    const size_t made = World::Get().objects().size() - before;
    EXPECT_LE(made, static_cast<size_t>(Template::kMaxObjects + 8));
    // The lower bound shows that the object budget was really used up and that nothing else, such
    // as the depth limit, stopped the fan earlier. The upper one leaves room for a few objects
    // over the limit.
    EXPECT_GE(made, static_cast<size_t>(Template::kMaxObjects));
    EXPECT_TRUE(Debug::Contains("template 'UI/Test/Fan': one instantiation would make more than"));
    auto row = addTemplate("UI/Test/Single", R"({"name": "Single", "children": [{"name": "a"}]})");
    GameObject* single = row->Instantiate(canvas);
    ASSERT_NE(single, nullptr);
    // Had the count carried over from the fan, there would be no budget left for the child "a".
    EXPECT_EQ(single->transform()->childCount(), 1);
}

} // namespace
} // namespace engine::testing

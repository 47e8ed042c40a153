// The engine's own component types as templates name them, with their properties.
#include "engine/Audio.h"
#include "engine/NavMeshAgent.h"
#include "engine/StandInTypes.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"

namespace engine::detail {

using nlohmann::json;

namespace {

// Registers the engine's component types by name, nearly all with a reader that copies a node's
// JSON properties into a new component. Readers for a shared base (graphics, selectables, line
// layout groups) are helpers that the concrete types call or register directly. Plain fields are
// filled in place, while values behind accessors are read into a local first and passed to the
// setter. Malformed padding and unknown enum names throw, so a mistake in a template stops the
// load instead of leaving a default.
void readGraphic(Graphic& g, const json& p) {
    ReadProperty(p, "color", g.color);
    // Read after the colour, so a separate "alpha" overrides the one inside "color"; with an alpha
    // of 1 there and 0.5 here, the result is 0.5.
    if (auto it = p.find("alpha"); it != p.end()) g.color.a = it->get<float>();
    ReadProperty(p, "raycastTarget", g.raycastTarget);
}

void readSelectable(Selectable& s, const json& p, const TemplateContext& ctx) {
    ReadProperty(p, "interactable", s.interactable);
    ReadNodeRef(p, "targetGraphic", ctx, s.targetGraphic);
}

void readPadding(const json& p, Padding& out) {
    auto it = p.find("padding");
    if (it == p.end()) return;
    // A single number or a short list is refused instead of being filled up. [10, 20, 5, 0] means
    // 10 left, 20 right, 5 top and 0 bottom. Without the key the padding stays as it was.
    if (!it->is_array() || it->size() != 4) throw std::runtime_error("padding must be [left, right, top, bottom]");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// Matches the string exactly, case included, against the table given by the caller. A missing key
// keeps the present value; an unknown name throws with the key and the name in the message, so
// "elastic" for "Elastic" is reported. E is deduced from `out` alone, which is why callers can
// write the table as nested braces.
template <class E>
void readEnum(const json& p, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    auto it = p.find(key);
    if (it == p.end()) return;
    const std::string name = it->get<std::string>();
    for (const auto& [n, v] : names)
        if (name == n) {
            out = v;
            return;
        }
    throw std::runtime_error(std::string(key) + ": unknown value '" + name + "'");
}

// Takes the common base, so one function serves both the vertical and the horizontal group. The
// unnamed context is there only to give it the same parameters as the other readers.
void readLineGroup(HorizontalOrVerticalLayoutGroup& g, const json& p, const TemplateContext&) {
    readPadding(p, g.padding);
    ReadProperty(p, "spacing", g.spacing);
    ReadProperty(p, "childForceExpandWidth", g.childForceExpandWidth);
    ReadProperty(p, "childForceExpandHeight", g.childForceExpandHeight);
}

} // namespace

void registerBuiltinComponentTypes() {
    RegisterStandInTypes();
    ComponentTypes::Register<RectTransform>(
        "RectTransform", [](RectTransform& r, const json& p, const TemplateContext&) {
            // Stretch goes first, so that anchors, offsets or sizes given in the same template are
            // applied on top of it. The order of the calls below is fixed and does not follow the
            // order of the keys in the JSON.
            if (auto it = p.find("stretch"); it != p.end() && it->get<bool>()) r.Stretch();
            Vector2 v;
            // `now` comes in as the present value and is overwritten by ReadProperty, then handed
            // to the setter given as a member pointer. The arguments are evaluated call by call,
            // so each getter sees the effect of the setters before it.
            auto geometry = [&](const char* key, Vector2 now, void (RectTransform::*set)(Vector2)) {
                ReadProperty(p, key, now);
                (r.*set)(now);
            };
            geometry("anchorMin", r.anchorMin(), &RectTransform::setAnchorMin);
            geometry("anchorMax", r.anchorMax(), &RectTransform::setAnchorMax);
            geometry("pivot", r.pivot(), &RectTransform::setPivot);
            geometry("anchoredPosition", r.anchoredPosition(), &RectTransform::setAnchoredPosition);
            geometry("sizeDelta", r.sizeDelta(), &RectTransform::setSizeDelta);
            // No present value is read for the offsets, so the setter must be skipped when the key
            // is missing; otherwise it would write whatever v holds. They come last, after the
            // anchors, pivot, position and size.
            if (p.contains("offsetMin")) {
                ReadProperty(p, "offsetMin", v);
                r.setOffsetMin(v);
            }
            if (p.contains("offsetMax")) {
                ReadProperty(p, "offsetMax", v);
                r.setOffsetMax(v);
            }
        });
    ComponentTypes::Register<Canvas>("Canvas", [](Canvas& c, const json& p, const TemplateContext&) {
        ReadProperty(p, "referenceResolution", c.referenceResolution);
        ReadProperty(p, "sortingOrder", c.sortingOrder);
        if (auto it = p.find("scaleFactor"); it != p.end()) c.setScaleFactor(it->get<float>());
    });
    ComponentTypes::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const json& p, const TemplateContext&) {
        ReadProperty(p, "alpha", g.alpha);
        ReadProperty(p, "interactable", g.interactable);
        // These two sit behind accessors, so the locals start from the present values, and setting
        // them again changes nothing when the template names neither.
        bool blocks = g.blocksRaycasts(), ignoreParents = g.ignoreParentGroups();
        ReadProperty(p, "blocksRaycasts", blocks);
        ReadProperty(p, "ignoreParentGroups", ignoreParents);
        g.setBlocksRaycasts(blocks);
        g.setIgnoreParentGroups(ignoreParents);
    });
    ComponentTypes::Register<Image>("Image", [](Image& i, const json& p, const TemplateContext&) {
        readGraphic(i, p);
        ReadProperty(p, "sprite", i.sprite);
        ReadProperty(p, "spriteSize", i.spriteSize);
        ReadProperty(p, "fillAmount", i.fillAmount);
        ReadProperty(p, "preserveAspect", i.preserveAspect);
    });
    ComponentTypes::Register<Text>("Text", [](Text& t, const json& p, const TemplateContext&) {
        readGraphic(t, p);
        if (auto it = p.find("text"); it != p.end()) t.setText(it->get<std::string>());
        ReadProperty(p, "fontSize", t.fontSize);
    });
    ComponentTypes::Register<Button>(
        "Button", [](Button& b, const json& p, const TemplateContext& ctx) { readSelectable(b, p, ctx); });
    ComponentTypes::Register<Toggle>("Toggle", [](Toggle& t, const json& p, const TemplateContext& ctx) {
        readSelectable(t, p, ctx);
        ReadNodeRef(p, "graphic", ctx, t.graphic);
        if (auto it = p.find("isOn"); it != p.end()) t.SetIsOnWithoutNotify(it->get<bool>());
        // The group is joined through setGroup, so the reference is read into a local first, and a
        // toggle without one skips the call. The on state has already been set by then, without
        // notifying.
        Ref<ToggleGroup> group;
        ReadNodeRef(p, "group", ctx, group);
        if (group) t.setGroup(group.get());
    });
    ComponentTypes::Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, const json& p, const TemplateContext&) {
        ReadProperty(p, "allowSwitchOff", g.allowSwitchOff);
    });
    ComponentTypes::Register<Slider>("Slider", [](Slider& s, const json& p, const TemplateContext& ctx) {
        readSelectable(s, p, ctx);
        ReadProperty(p, "minValue", s.minValue);
        ReadProperty(p, "maxValue", s.maxValue);
        ReadProperty(p, "wholeNumbers", s.wholeNumbers);
        ReadNodeRef(p, "fillRect", ctx, s.fillRect);
        // The value comes after minValue, maxValue and wholeNumbers, so the setter meets the
        // limits of this template and not those the slider was created with. Keep it last when
        // adding properties.
        if (auto it = p.find("value"); it != p.end()) s.SetValueWithoutNotify(it->get<float>());
    });
    ComponentTypes::Register<Dropdown>("Dropdown", [](Dropdown& d, const json& p, const TemplateContext& ctx) {
        readSelectable(d, p, ctx);
        ReadProperty(p, "options", d.options);
    });
    ComponentTypes::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const json& p, const TemplateContext& ctx) {
        ReadNodeRef(p, "content", ctx, s.content);
        ReadNodeRef(p, "viewport", ctx, s.viewport);
        ReadProperty(p, "horizontal", s.horizontal);
        ReadProperty(p, "vertical", s.vertical);
        readEnum(p, "movementType", s.movementType,
                 {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                  {"Elastic", ScrollRect::MovementType::Elastic},
                  {"Clamped", ScrollRect::MovementType::Clamped}});
    });
    ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup", readLineGroup);
    ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", readLineGroup);
    // The grid is no HorizontalOrVerticalLayoutGroup, so it cannot use readLineGroup and reads its
    // own padding and spacing.
    ComponentTypes::Register<GridLayoutGroup>(
        "GridLayoutGroup", [](GridLayoutGroup& g, const json& p, const TemplateContext&) {
            readPadding(p, g.padding);
            ReadProperty(p, "cellSize", g.cellSize);
            ReadProperty(p, "spacing", g.spacing);
            ReadProperty(p, "constraintCount", g.constraintCount);
            readEnum(p, "constraint", g.constraint,
                     {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                      {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                      {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
        });
    ComponentTypes::Register<ContentSizeFitter>(
        "ContentSizeFitter", [](ContentSizeFitter& f, const json& p, const TemplateContext&) {
            using M = ContentSizeFitter::FitMode;
            readEnum(p, "horizontalFit", f.horizontalFit,
                     {{"Unconstrained", M::Unconstrained}, {"PreferredSize", M::PreferredSize}});
            readEnum(p, "verticalFit", f.verticalFit,
                     {{"Unconstrained", M::Unconstrained}, {"PreferredSize", M::PreferredSize}});
        });
    // Registered without a reader, so no properties are read for it here.
    ComponentTypes::Register<UiAnimation>("UiAnimation");
    ComponentTypes::Register<AudioSource>("AudioSource", [](AudioSource& a, const json& p, const TemplateContext&) {
        ReadProperty(p, "loop", a.loop);
        ReadProperty(p, "mute", a.mute);
        ReadProperty(p, "volume", a.volume);
    });
}

} // namespace engine::detail

// The engine's own component types as templates name them, with their properties.
#include "engine/Audio.h"
#include "engine/StandInTypes.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"

namespace engine::detail {

using nlohmann::json;

void registerBuiltinComponentTypes() {
    RegisterStandInTypes();
    ComponentTypes::Register<RectTransform>("RectTransform",
                                            [](RectTransform& r, const json& p, const TemplateContext&) {
                                                ReadProperty(p, "anchorMin", r.anchorMin);
                                                ReadProperty(p, "anchorMax", r.anchorMax);
                                                ReadProperty(p, "pivot", r.pivot);
                                                ReadProperty(p, "anchoredPosition", r.anchoredPosition);
                                                ReadProperty(p, "sizeDelta", r.sizeDelta);
                                            });
    ComponentTypes::Register<Image>("Image", [](Image& i, const json& p, const TemplateContext&) {
        ReadProperty(p, "sprite", i.sprite);
        ReadProperty(p, "fillAmount", i.fillAmount);
        ReadProperty(p, "alpha", i.alpha);
    });
    ComponentTypes::Register<Text>("Text", [](Text& t, const json& p, const TemplateContext&) {
        // The text goes through setText rather than straight into a field. Without the key the
        // component keeps the text it has; a value that is not a JSON string makes get throw.
        if (auto it = p.find("text"); it != p.end()) t.setText(it->get<std::string>());
        ReadProperty(p, "fontSize", t.fontSize);
    });
    ComponentTypes::Register<Button>("Button", [](Button& b, const json& p, const TemplateContext&) {
        ReadProperty(p, "interactable", b.interactable);
    });
    // Registered by name alone, with no reader for properties.
    ComponentTypes::Register<UiAnimation>("UiAnimation");
    ComponentTypes::Register<AudioSource>("AudioSource", [](AudioSource& a, const json& p, const TemplateContext&) {
        ReadProperty(p, "loop", a.loop);
        ReadProperty(p, "mute", a.mute);
        ReadProperty(p, "volume", a.volume);
    });
}

} // namespace engine::detail

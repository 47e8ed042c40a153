// The research panel's fixed texts by language key.
#include "features/research/PrisonResearchLanguage.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/text/Localization.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Fills the fixed labels of the research panel and picks its two language-dependent pictures. The
// template supplies the sprite lists, the table here pairs child names with language keys, and
// Start applies both in one pass, so the template has to be read before Start runs. Nothing here
// redraws on a later language change.
const std::vector<PrisonResearchLanguage::Field>& PrisonResearchLanguage::Fields() {
    // Built on the first call and then kept, so the returned reference stays valid. Labels may
    // share a key: text1_1 and text1_3 both show NewAddTipS_name20.
    static const std::vector<Field> fields = {
        {"text1_1", "NewAddTipS_name20"}, {"text1_2", "NewAddTipS_name19"}, {"text1_3", "NewAddTipS_name20"},
        {"text1_4", "NewAddTipS_name21"}, {"text1_5", "NewAddTipS_name22"}, {"text1_6", "NewAddTipS_name18"},
        {"text2_1", "NewAddTipS_name18"}, {"text2_2", "NewAddTipS_name19"}, {"text2_3", "NewAddTipS_name25"},
        {"text2_4", "NewAddTipS_name22"}, {"text2_5", "NewAddTipS_name24"}, {"text2_6", "NewAddTipS_name25"},
        {"text2_7", "NewAddTipS_name26"}, {"text2_8", "NewAddTipS_name27"}, {"text3_1", "NewAddTipS_name28"},
        {"text3_2", "NewAddTipS_name18"}, {"text3_3", "NewAddTipS_name19"}, {"text3_4", "WecPanel_name4"},
        {"text3_5", "NewAddTipS_name22"}, {"text3_6", "NewAddTipS_name24"}, {"text3_7", "NewAddTipS_name25"},
    };
    return fields;
}

void PrisonResearchLanguage::ReadTemplateProperties(PrisonResearchLanguage& c, const nlohmann::json& p,
                                                    const engine::TemplateContext&) {
    engine::ReadProperty(p, "addSprite", c.addSprite);
    engine::ReadProperty(p, "claims", c.claims);
}

void PrisonResearchLanguage::Start() {
    for (const Field& f : Fields()) {
        engine::GameObject* g = engine::Binder::FindChild(gameObject(), f.name);
        engine::Text* text = g ? g->GetComponent<engine::Text>() : nullptr;
        // A missing child and a child without a Text both end up here; the entry is logged and
        // skipped, so the remaining labels still get their text.
        if (!text) {
            engine::Debug::LogError(std::string("UI/PrisonResearch: no text ") + f.name);
            continue;
        }
        text->setText(Localization::Get(f.key));
    }
    const auto picture = [&](const char* name, const std::vector<std::string>& sprites) {
        engine::GameObject* g = engine::Binder::FindChild(gameObject(), name);
        // A missing picture is passed over without a log line, unlike a missing text.
        if (engine::Image* img = g ? g->GetComponent<engine::Image>() : nullptr) img->sprite = panels::LanguageSprite(sprites);
    };
    picture("addSpriteNow", addSprite);
    picture("claim", claims);
}

} // namespace prison

// The research panel's fixed texts and its two per-language pictures.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// On the research panel: the texts "text1_1".."text1_6", "text2_1".."text2_8", "text3_1".."text3_7"
// (children by those names) get their keys' texts when it starts; the images "addSpriteNow" and
// "claim" get the element of the template arrays "addSprite" and "claims" for the UI language.
class PrisonResearchLanguage : public engine::Component {
public:
    static void ReadTemplateProperties(PrisonResearchLanguage& c, const nlohmann::json& p,
                                       const engine::TemplateContext& ctx);

    struct Field {
        const char* name;
        const char* key;
    };
    // Each fixed text and the language key it shows.
    static const std::vector<Field>& Fields();

    std::vector<std::string> addSprite, claims;

    void Start() override;
};

} // namespace prison

// The guide's cone markers, shown or hidden by index.
#include "world/characters/GuideYuanZhui.h"

#include <string>

#include "engine/Log.h"
#include "engine/Template.h"

namespace prison {

// Keeps scene nodes in the order of the template's path array and switches single entries on or
// off by their position in it.
void GuideYuanZhui::ReadTemplateProperties(GuideYuanZhui& c, const nlohmann::json& p,
                                           const engine::TemplateContext& ctx) {
    if (!p.contains("yuanzhui")) return;
    for (const auto& path : p["yuanzhui"]) c.yuanzhui.emplace_back(ctx.Find(path.get<std::string>()));
}

void GuideYuanZhui::SetYuanZhuiActive(int index, bool active) {
    // With three entries, 0 to 2 pass while -1 and 3 are logged; a slot whose reference is empty
    // is treated the same way.
    if (index < 0 || index >= static_cast<int>(yuanzhui.size()) || !yuanzhui[index]) {
        engine::Debug::LogWarning("no cone " + std::to_string(index));
        return;
    }
    yuanzhui[index]->SetActive(active);
}

} // namespace prison

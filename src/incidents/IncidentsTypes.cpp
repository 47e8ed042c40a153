// The incident mode's template types: the points, their registry and the map marker.
#include "incidents/IncidentsTypes.h"

#include <nlohmann/json.hpp>

#include "engine/Template.h"
#include "incidents/model/EvtAniContr.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/AchievementPanel.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/AtkPanelNeedPowerType.h"
#include "incidents/ui/AtkYuJinInfoPanel.h"
#include "incidents/ui/Cell1.h"
#include "incidents/ui/CombatEndDatePanel.h"
#include "incidents/ui/CombatEndPanel.h"
#include "incidents/ui/DebuffAdsPanel.h"
#include "incidents/ui/DebuffCell.h"
#include "incidents/ui/TwFightingPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/TaoPaoPanel.h"
#include "incidents/ui/TwTaskPanel.h"
#include "incidents/ui/TwMoveUI.h"

namespace prison {

// Ties each template type name to its C++ component class. The strings must match the names used
// in the templates, and a new component of this mode needs its own line here. NewEventPoint is the
// one registered with a property reader, because its listings come from the template.
void RegisterIncidentsTypes() {
    using engine::ComponentTypes;
    using nlohmann::json;
    ComponentTypes::Register<EvtContr>("EvtContr");
    ComponentTypes::Register<EvtAniContr>("EvtAniContr");
    ComponentTypes::Register<TwMoveUI>("TwMoveUI");
    ComponentTypes::Register<TwSceneTimeSev>("TwSceneTimeSev");
    ComponentTypes::Register<JailerOrAchievementPanel>("JailerOrAchievementPanel");
    ComponentTypes::Register<AchievementPanel>("AchievementPanel");
    ComponentTypes::Register<AtkPanel>("AtkPanel");
    ComponentTypes::Register<AtkYuJinInfoPanel>("AtkYuJinInfoPanel");
    ComponentTypes::Register<DebuffCell>("DebuffCell");
    ComponentTypes::Register<DebuffAdsPanel>("DebuffAdsPanel");
    ComponentTypes::Register<TwFightingPanel>("TwFightingPanel");
    ComponentTypes::Register<AtkPanelNeedPowerType>("AtkPanelNeedPowerType");
    ComponentTypes::Register<TwTaskPanel>("TwTaskPanel");
    ComponentTypes::Register<Cell1>("Cell1");
    ComponentTypes::Register<CombatEndPanel>("CombatEndPanel");
    ComponentTypes::Register<CombatEndDatePanel>("CombatEndDatePanel");
    ComponentTypes::Register<TaoPaoPanel>("TaoPaoPanel");
    ComponentTypes::Register<NewEventPoint>("NewEventPoint",
                                            [](NewEventPoint& n, const json& p, const engine::TemplateContext&) {
                                                // A missing or non-array "EvtAnis" leaves the
                                                // listings as they are, while an empty array clears
                                                // them. The contains test must come first, since
                                                // operator[] on a const json may not be asked for an
                                                // absent key.
                                                if (!p.contains("EvtAnis") || !p["EvtAnis"].is_array()) return;
                                                // Cleared first, so that the template's list
                                                // replaces earlier entries rather than adding to
                                                // them.
                                                n.evtAniNames.clear();
                                                for (const json& e : p["EvtAnis"]) {
                                                    NewEventPoint::Listing l;
                                                    // A missing evtId becomes 0, but one of the wrong
                                                    // type, such as a string, makes the json library
                                                    // throw.
                                                    l.evtId = e.value("evtId", 0);
                                                    // Entries that are not strings are passed over, and
                                                    // without a "contrs" array the listing is still kept
                                                    // with no names. For example, {"evtId": 3, "contrs":
                                                    // ["A", 5, "B"]} gives id 3 with A and B.
                                                    if (e.contains("contrs") && e["contrs"].is_array())
                                                        for (const json& c : e["contrs"])
                                                            if (c.is_string()) l.contrs.push_back(c.get<std::string>());
                                                    // The order of the template is kept, and moving is
                                                    // fine because l is made anew for each entry.
                                                    n.evtAniNames.push_back(std::move(l));
                                                }
                                            });
}

} // namespace prison

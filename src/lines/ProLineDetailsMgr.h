// The close-up stage of a normal line: backdrop, the line's station model at its tier and a prisoner at work.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

namespace engine {
class Camera;
}

namespace prison {

class Prisoner;

// One per game scene; sets `Instance` when created. The line panels build, rebuild and remove
// the close-up. Template properties: {"myCamera": node path of the close-up camera}.
class ProLineDetailsMgr : public engine::Component {
public:
    ~ProLineDetailsMgr() override;

    static inline engine::Ref<ProLineDetailsMgr> Instance;

    engine::Ref<engine::GameObject> workPlane;
    std::string workPlanePath = "Prefabs/Building/Pl_area/Detail_bg";
    engine::Ref<engine::GameObject> proLine;
    std::string proLinePath;
    engine::Ref<Prisoner> prisoner;
    engine::Ref<engine::Camera> myCamera;

    static void ReadTemplateProperties(ProLineDetailsMgr& m, const nlohmann::json& p,
                                       const engine::TemplateContext& ctx);

    void Awake() override;
    void OnDestroy() override;

    // Replaces any close-up with economy line lineNum's at lineLevel. A special or unknown line
    // or a negative level builds nothing (logged).
    void CreateDetail(int lineNum, int lineLevel);
    // Rebuilds after a level-up that opens a model tier (24, 49, ... 499, 1999).
    void UpgradeDetail(int lineNum, int lineLevel);
    void DestoryDetail();

    // "1".."7" for economy lines 0, 1, 3, 4, 6, 7, 9; "0" for any other.
    static std::string GetProLineNo(int lineNum);
    // "1".."10" by model tier; "" for a negative level.
    static std::string GetProLvByLineLv(int lineLevel);
    // Shadow casting off on every renderer under go, hidden parts included.
    static void DisShadows(engine::GameObject* go);
};

} // namespace prison

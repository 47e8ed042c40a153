// Builds and removes the close-up stage of a normal line.
#include "lines/ProLineDetailsMgr.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "framework/singletons/PoolMgr.h"
#include "lines/LineTable.h"
#include "lines/ProLine.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Ref;

// Stages one production line at a time in front of the close-up camera. CreateDetail clears the
// old stage, spawns the backdrop, loads the model named by line and tier, sets the field of view
// and places a prisoner at the station's points. What it creates is kept in workPlane, proLine and
// prisoner, which DestoryDetail destroys and empties. UpgradeDetail goes through the same full
// rebuild, but only at levels that open a tier.
constexpr float kBackdropX = 219.2f, kBackdropZ = 15.0f;
constexpr float kModelX = 221.81f, kModelZ = 17.67f;
constexpr float kLine7X = 222.92f, kLine7Z = 20.0f;
constexpr float kLine7Fov = 15.0f, kFov = 8.0f;

// Moves on the ground plane only: y keeps the height the object already has.
void moveTo(GameObject* g, float x, float z) {
    const engine::Vector3 own = g->transform()->position();
    g->transform()->setPosition({x, own.y, z});
}

} // namespace

ProLineDetailsMgr::~ProLineDetailsMgr() = default;

void ProLineDetailsMgr::ReadTemplateProperties(ProLineDetailsMgr& m, const nlohmann::json& p,
                                               const engine::TemplateContext& ctx) {
    // A missing or non-string path leaves myCamera as it is; without a camera, CreateDetail skips
    // the field of view.
    if (auto it = p.find("myCamera"); it != p.end() && it->is_string())
        m.myCamera = Ref<engine::Camera>(ctx.FindComponent<engine::Camera>(it->get<std::string>()));
}

void ProLineDetailsMgr::Awake() { Instance = Ref<ProLineDetailsMgr>(this); }

void ProLineDetailsMgr::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

std::string ProLineDetailsMgr::GetProLineNo(int lineNum) {
    switch (lineNum) {
    case 0: return "1";
    case 1: return "2";
    case 3: return "3";
    case 4: return "4";
    case 6: return "5";
    case 7: return "6";
    case 9: return "7";
    default: return "0";
    }
}

std::string ProLineDetailsMgr::GetProLvByLineLv(int lineLevel) {
    if (lineLevel < 0) return "";
    return std::to_string(lines::ModelTier(lineLevel));
}

void ProLineDetailsMgr::DisShadows(GameObject* go) {
    if (!go) return;
    for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->castShadows = false;
}

void ProLineDetailsMgr::CreateDetail(int lineNum, int lineLevel) {
    // Comes before the checks, so a refused line or level still leaves the stage empty.
    DestoryDetail();
    const std::string n = GetProLineNo(lineNum);
    const std::string k = GetProLvByLineLv(lineLevel);
    // The close-up shows normal lines only; without this a special line or a negative level
    // would name a model that does not exist.
    if (n == "0" || k.empty()) {
        engine::Debug::LogWarning("特写只用于普通生产线: line " + std::to_string(lineNum) + " level " +
                                  std::to_string(lineLevel));
        return;
    }
    if (PoolMgr* pool = PoolMgr::getInstance())
        if (GameObject* plane = pool->Spawn(workPlanePath, gameObject())) {
            moveTo(plane, kBackdropX, kBackdropZ);
            workPlane = Ref<GameObject>(plane);
        }
    proLinePath = "Prefabs/Building/ProLine" + n + "/proLine" + n + "_lv" + k;
    GameObject* model = engine::Resources::Instantiate(proLinePath, gameObject());
    // If the model cannot be made, the backdrop stays alone until the next DestoryDetail.
    if (!model) return;
    proLine = Ref<GameObject>(model);
    moveTo(model, kModelX, kModelZ);
    const bool line7 = model->name().find("proLine7") != std::string::npos;
    if (line7) moveTo(model, kLine7X, kLine7Z);
    if (myCamera) myCamera->fieldOfView = line7 ? kLine7Fov : kFov;
    ProLine* station = model->GetComponent<ProLine>();
    if (station)
        for (auto& part : station->invisibles)
            if (part) part->SetActive(true);
    DisShadows(model);
    if (station)
        for (auto& part : station->invisibles)
            if (part) part->SetActive(false);
    if (station && PrisonerMgr::Instance) {
        if (Prisoner* p =
                PrisonerMgr::Instance->CreatePrisonerNoNMA(station->workPoint.get(), station->lookPoint.get())) {
            p->gameObject()->SetParent(gameObject(), true);
            DisShadows(p->gameObject());
            // The work animation is looked up by model path, so proLinePath has to be set by now.
            p->PlayAction(FuncUtil::GetActionNameByPLName(proLinePath));
            prisoner = Ref<Prisoner>(p);
        }
    }
    if (station) station->ProLinePlayAction();
}

void ProLineDetailsMgr::UpgradeDetail(int lineNum, int lineLevel) {
    // Any other level keeps the same model, so the standing stage is left alone.
    if (lines::IsTierLevel(lineLevel)) CreateDetail(lineNum, lineLevel);
}

void ProLineDetailsMgr::DestoryDetail() {
    if (prisoner) GameObject::Destroy(prisoner->gameObject());
    if (proLine) GameObject::Destroy(proLine.get());
    if (workPlane) GameObject::Destroy(workPlane.get());
    // Emptied at once, so a second call finds nothing left to destroy.
    prisoner = nullptr;
    proLine = nullptr;
    workPlane = nullptr;
}

} // namespace prison

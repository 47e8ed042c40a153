// The game scene's driver: template fields, start-up, the boost flag and the first-build scene hooks.
#include "world/GameCtrl.h"

#include "ads/MyMetaVelm.h"
#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/Fence.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/GateMgr.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Ref;

// Drives the game scene from template loading to teardown. The property reader fills the object
// references, Awake publishes Instance and subscribes the handlers, and Start runs GameInit, which
// either rebuilds the saved prison or sets up the tutorial. Later the scene hooks move, show or
// destroy the referenced objects, and the speed events switch the boost flag. The hooks share the
// references, and this helper empties a reference once its object is destroyed, so repeated calls
// find nothing to do.
void destroy(Ref<GameObject>& object) {
    if (object) GameObject::Destroy(object.get());
    object = nullptr;
}

void moveTowardMinusX(const Ref<GameObject>& object, float units) {
    if (object) object->transform()->Translate(engine::Vector3{-units, 0.0f, 0.0f});
}

void readObject(const nlohmann::json& p, const char* key, const engine::TemplateContext& ctx, Ref<GameObject>& out) {
    // A key missing from the properties leaves the field as it was.
    if (auto it = p.find(key); it != p.end()) out = Ref<GameObject>(ctx.Find(it->get<std::string>()));
}

void readObjects(const nlohmann::json& p, const char* key, const engine::TemplateContext& ctx,
                 std::vector<Ref<GameObject>>& out) {
    auto it = p.find(key);
    if (it == p.end()) return;
    // A key that is present replaces the whole list. Each path adds one entry whatever the lookup
    // gives, so positions stay aligned with the template: baseMgrs is indexed by line number and
    // upgradeModels by renovation level.
    out.clear();
    for (const auto& path : *it) out.emplace_back(ctx.Find(path.get<std::string>()));
}

void applyGameCtrl(GameCtrl& g, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    engine::ReadProperty(p, "MaxProLineCount", g.MaxProLineCount);
    readObjects(p, "baseMgrs", ctx, g.baseMgrs);
    readObjects(p, "upgradeModels", ctx, g.upgradeModels);
    readObjects(p, "moveWalls", ctx, g.moveWalls);
    readObject(p, "moveRoom1", ctx, g.moveRoom1);
    readObject(p, "moveRoom2", ctx, g.moveRoom2);
    readObject(p, "DelCactus1", ctx, g.DelCactus1);
    readObject(p, "DelCactus2", ctx, g.DelCactus2);
    readObject(p, "DelCactus3", ctx, g.DelCactus3);
    readObject(p, "cook2", ctx, g.cook2);
    readObject(p, "cook3", ctx, g.cook3);
    readObject(p, "BasketObj", ctx, g.BasketObj);
    if (auto it = p.find("toCellWhenRestart"); it != p.end()) {
        g.toCellWhenRestart.clear();
        for (const auto& path : *it)
            g.toCellWhenRestart.emplace_back(ctx.FindComponent<Point>(path.get<std::string>()));
    }
    if (auto it = p.find("createHeroPoss"); it != p.end()) {
        g.createHeroPoss.clear();
        // Unlike the object lists, this one drops a path that finds no node, so later positions
        // move up. Only the position at load time is kept, not the node.
        for (const auto& path : *it)
            if (GameObject* spot = ctx.Find(path.get<std::string>()))
                g.createHeroPoss.push_back(spot->transform()->position());
    }
}

} // namespace

void GameCtrl::ReadTemplateProperties(GameCtrl& g, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    applyGameCtrl(g, p, ctx);
}

void GameCtrl::Awake() {
    Instance = Ref<GameCtrl>(this);
    engine::Application::setRunInBackground(true);
    subscriptions_.Listen<EventDefine::JailReconstruct>(this, &GameCtrl::JailUpgrade);
    subscriptions_.Listen<EventDefine::GameSpeedUp>(this, &GameCtrl::GameSpeedUp);
    subscriptions_.Listen<EventDefine::GameSpeedNor>(this, &GameCtrl::GameSpeedNor);
}

void GameCtrl::Start() {
    GameInit();
    // A relocation reloaded the scene: the new site starts with 800, whatever the file held.
    if (GamePlayerPrefs::GetInt(kReBuild, 0) == 1)
        if (GameDataMgr* state = GameDataMgr::Instance.get()) state->SetMoney(BigInteger(kRelocationDollars));
}

void GameCtrl::GameInit() {
    using Key = GameGamePlayerPrefsKey;
    const int guideComplete = GamePlayerPrefs::GetInt(Key::UserGuideComplete, 0);
    // This test and the one against 1 further down differ on purpose of value: 0 sets up the
    // tutorial and clears its flags, 1 only rebuilds, and any other value rebuilds and also clears
    // the flags.
    if (guideComplete != 0) {
        ChangeBuildTypeByLevel();
        BuildBySaveBuildCount();
    } else {
        // Counts left by a tutorial that was cut short go back to 0 before its first gate and cell
        // are set up again.
        GamePlayerPrefs::SetInt(Key::GateCount, 0);
        GamePlayerPrefs::SetInt(Key::CellBuildCount, 0);
        if (GateMgr* gates = GateMgr::Instance.get()) gates->OnGateBuild(0);
        if (CellMgr* cells = CellMgr::Instance.get()) cells->OnJailCeilUpgrade(0);
    }
    if (guideComplete != 1) {
        for (std::string_view flag :
             {Key::Guide_first_stage, Key::FirstFinishWork, Key::FirstPrisonerArrivePosition,
              Key::Guide_first_fisish_gate, Key::Guide_first_start_work, Key::Guide_first_wait_forCell})
            GamePlayerPrefs::SetInt(flag, 0);
    }
    if (CarMgr* cars = CarMgr::Instance.get()) cars->StartCar();
    // The special guards' layer of the scene is prepared by the camera controller (InitFight).
    MyMetaVelm::Get().StartLevel(GameDataMgr::Instance ? GameDataMgr::Instance->GetJailConstructLv() : 0);
}

void GameCtrl::ChangeBuildTypeByLevel() {
    // Every model is hidden first, so at most one shows afterwards, whichever was active in the
    // template.
    for (const auto& model : upgradeModels)
        if (model) model->SetActive(false);
    const int lv = GameDataMgr::Instance ? GameDataMgr::Instance->GetJailConstructLv() : 0;
    // With three models, levels 0 to 2 are valid. The range is tested before the entry is read,
    // and an empty entry is treated like a level out of range.
    if (lv < 0 || lv >= static_cast<int>(upgradeModels.size()) || !upgradeModels[static_cast<size_t>(lv)]) {
        engine::Debug::LogError("GameCtrl: no prison model for renovation level " + std::to_string(lv));
        return;
    }
    upgradeModels[static_cast<size_t>(lv)]->SetActive(true);
}

void GameCtrl::OnDestroy() {
    subscriptions_.Clear();
    // Another driver may have taken over Instance before this one is destroyed, and its reference
    // must survive.
    if (Instance.get() == this) Instance = nullptr;
}

// The next rebuild after a relocation lays out one gate and one cell block.
void GameCtrl::JailUpgrade(int /*lv*/) {
    // These are the preferences BuildBySaveBuildCount reads, so they have to be written before the
    // new site's start-up runs.
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::GateCount, 1);
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::CellBuildCount, 1);
}

void GameCtrl::GameSpeedUp() { isUpSpeed = true; }
void GameCtrl::GameSpeedNor() { isUpSpeed = false; }

void GameCtrl::TestMoveWall() {
    for (const auto& wall : moveWalls) moveTowardMinusX(wall, kMoveWallStep);
    // Sent after all walls have moved, so listeners find them at their new places.
    EventCenter::Send<EventDefine::MoveWall>();
}

void GameCtrl::TestDelCactus1() { destroy(DelCactus1); }
void GameCtrl::TestDelCactus2() { destroy(DelCactus2); }
void GameCtrl::TestDelCactus3() { destroy(DelCactus3); }

void GameCtrl::ActiveCook2() {
    if (cook2) cook2->SetActive(true);
}

void GameCtrl::ActiveCook3() {
    if (cook3) cook3->SetActive(true);
}

void GameCtrl::TestDelFence() {
    // The search can return a marker on the driver's own object, and destroying that would take
    // the driver down too. The true argument also brings in inactive pieces.
    for (Fence* fence : gameObject()->GetComponentsInChildren<Fence>(true))
        if (fence->gameObject() != gameObject()) GameObject::Destroy(fence->gameObject());
}

void GameCtrl::TestMoveTwoRoom() {
    // The move is relative, so each call adds another 14 units: two calls shift a room by 28. A
    // room destroyed by its own hook is skipped while the other still moves.
    moveTowardMinusX(moveRoom1, kMoveRoomStep);
    moveTowardMinusX(moveRoom2, kMoveRoomStep);
}

void GameCtrl::TestDelRoom1() { destroy(moveRoom1); }
void GameCtrl::TestDelRoom2() { destroy(moveRoom2); }
void GameCtrl::TestDelBasket() { destroy(BasketObj); }

} // namespace prison

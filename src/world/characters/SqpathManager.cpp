// The special-character manager: creation, unlocks and line flags, incident strength, hand-over, UI hooks.
#include "world/characters/SqpathManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "ui/PrisonScreens.h"
#include "world/characters/SpecPG.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {

namespace {
// Keeps guard unlocks, line flags and incident numbers in storage, and finds or creates canvas
// objects on demand. Unlocks live in the preferences and line flags in the save store;
// CheckNewGameSave carries the first over to the second during Awake. Awake also loads nVar and
// superCount, which the strength and counter methods then work on. Init must fill the wander table
// before GetPosRange can return a real area.
std::string heroKey(int k) { return "Hero" + std::to_string(k) + "LockOff"; }
std::string lineKey(int k) { return "ul" + std::to_string(k); }

// Depth-first, the node itself excluded, inactive nodes included.
engine::GameObject* findDescendant(engine::GameObject* root, std::string_view name) {
    for (engine::GameObject* c : root->children()) {
        // A node waiting for destruction is not returned, though its children are still searched.
        if (c->name() == name && !c->isDestroyPending()) return c;
        if (engine::GameObject* found = findDescendant(c, name)) return found;
    }
    return nullptr;
}
} // namespace

void SqpathManager::Awake() {
    LineLst.clear();
    for (int k = 1; k <= 11; ++k) LineLst.push_back(lineKey(k));
    CheckNewGameSave();
    PlayType = 1;
    InitNvar();
    InitSuperPrisCount();
    if (engine::SaveStore::Load("NewGameGruide", 0) == 1) engine::SaveStore::Save("NewGameGUI", 1);
    // tw: the incident mode's panel table is made by the incident mode once its table lands.
}

void SqpathManager::OnDestroy() {
    // An unfinished incident-mode tutorial starts again with the roster button locked.
    if (engine::SaveStore::Load("NewGameGruide", 0) == 0 && engine::SaveStore::Load("NewGameGUI", 0) != 0)
        engine::SaveStore::Save("NewGameGUI", 0);
}

// Each row keeps x2 at 11 and moves x1 further out, from -4 in row 1 to -53 in row 4.
void SqpathManager::Init() {
    _beltline2SqrandPosDic[1] = SqRandomPos(-4, 11, 1.7f, 42);
    _beltline2SqrandPosDic[2] = SqRandomPos(-21, 11, 3, 42);
    _beltline2SqrandPosDic[3] = SqRandomPos(-37, 11, 3, 42);
    _beltline2SqrandPosDic[4] = SqRandomPos(-53, 11, 3, 42);
}

void SqpathManager::CheckNewGameSave() {
    // Guard k goes with flag k + 3: guard 1 sets "ul4" and guard 6 sets "ul9". Flags are only
    // raised here, not cleared for locked guards.
    for (int k = 1; k <= 6; ++k)
        if (CanHeroBron(k)) engine::SaveStore::Save(lineKey(k + 3), 1);
}

bool SqpathManager::CanHeroBron(int id) const {
    if (id < 1 || id > 6) return false;
    return GamePlayerPrefs::GetInt(heroKey(id)) == 1;
}

void SqpathManager::setCanBron(int id) { GamePlayerPrefs::SetInt(heroKey(id), 1); }

void SqpathManager::CheckWorkLineSave(int lineId) {
    if (lineId < 3 || CanBronHero1()) return;
    for (int k = lineId - 2; k >= 1; --k) {
        GamePlayerPrefs::SetInt(heroKey(k), 1);
        engine::Debug::Log(heroKey(k));
    }
    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    if (pm && !pm->GetCanCreateSpecPrisoner()) {
        pm->SetCanCreateSpecPrisoner();
        engine::Debug::Log("生成");
    }
}

void SqpathManager::ResetLineLst(int lineId) {
    if (lineId < 0 || lineId >= static_cast<int>(LineLst.size())) {
        engine::Debug::LogWarning("ResetLineLst: no line " + std::to_string(lineId));
        return;
    }
    for (int k = 0; k <= lineId; ++k) engine::SaveStore::Save(LineLst[k], 1);
}

int SqpathManager::GetLineIsOn(int id) const {
    if (id < 1 || id > 11) return 0;
    return engine::SaveStore::Load(lineKey(id), 0);
}

SqRandomPos SqpathManager::GetPosRange(int n) const {
    const int row = n <= 2 ? 1 : n <= 4 ? 2 : n <= 6 ? 3 : 4;
    auto it = _beltline2SqrandPosDic.find(row);
    if (it == _beltline2SqrandPosDic.end()) {
        engine::Debug::LogError("wander areas not set (Init was not called)");
        return {};
    }
    return it->second;
}

int SqpathManager::GetNvar() const { return GamePlayerPrefs::GetInt("NF", 16); }

void SqpathManager::SetNvar(int n) {
    GamePlayerPrefs::SetInt("NF", std::min(n, 6));
    // Reading back leaves the field at the capped value: SetNvar(9) stores 6 and nVar becomes 6.
    nVar = GetNvar();
}

void SqpathManager::SetNvar() {
    if (nVar > 6) nVar = 6;
    GamePlayerPrefs::SetInt("NF", nVar);
    nVar = GetNvar();
}

void SqpathManager::InitNvar() {
    nVar = GetNvar();
    // Only 0 is raised to 1. An absent key reads 16 and stays so in memory, since the cap of 6
    // applies on writing.
    if (nVar == 0) SetNvar(1);
}

void SqpathManager::RefreshNvar() { SetNvar(6); }

// Lowers the factor after a win: 7 goes to 5, 6 to 5 and 1 to 0. From 16 the step gives 14, which
// SetNvar cuts to 6. A stored 0 lasts until InitNvar raises it to 1.
void SqpathManager::WinRefreshNvar() {
    int n = nVar;
    if (n >= 7)
        n -= 2;
    else if (n >= 1)
        n -= 1;
    else
        n = 0;
    SetNvar(n);
}

int SqpathManager::GetSuperCount() const { return GamePlayerPrefs::GetInt("SC", 0); }
void SqpathManager::SetSuperCount(int n) { GamePlayerPrefs::SetInt("SC", n); }
void SqpathManager::SetSuperCount() { GamePlayerPrefs::SetInt("SC", superCount); }

void SqpathManager::InitSuperPrisCount() {
    superCount = GetSuperCount();
    if (superCount == 0) SetSuperCount(0);
}

void SqpathManager::RefreshSuperCount() {
    ++superCount;
    // This overload writes only the preference, so the field has to be raised first.
    SetSuperCount(superCount);
}

int SqpathManager::randomGuardFight() const {
    const std::vector<SpecPG*> heroes = GetLstHeros();
    // With no guards the result is -1, which both callers turn into 0. The integer Range must
    // leave out its upper bound, as size() is not a valid index.
    if (heroes.empty()) return -1;
    return heroes[engine::Random::Range(0, static_cast<int>(heroes.size()))]->GetFightVar();
}

int SqpathManager::NewLess3Var() const {
    const int fight = randomGuardFight();
    if (fight < 0) {
        engine::Debug::LogError("NewLess3Var: no guard spawned");
        return 0;
    }
    // A larger divisor gives a weaker result: a fight value of 90 yields from about 50 up to 60.
    const float d = engine::Random::Range(1.5f, 1.8f);
    return static_cast<int>(static_cast<float>(fight) / d);
}

int SqpathManager::NewMore3Var() const {
    const int fight = randomGuardFight();
    if (fight < 0) {
        engine::Debug::LogError("NewMore3Var: no guard spawned");
        return 0;
    }
    // The divisor grows with nVar, so a higher factor gives a lower result. For a fight value of
    // 90, nVar 1 gives 120, 6 gives 90 and 16 gives 60. The float 0.7 widens to slightly below
    // 0.7, which keeps such whole results from being truncated one too low.
    const double d = nVar * 0.05 + static_cast<double>(0.7f);
    return static_cast<int>(static_cast<double>(fight) / d);
}

// Stores the value rather than the pointer, and isPlayJzEff follows whether there is data. Null
// clears both.
void SqpathManager::SetData(const PLData* data) {
    if (data)
        adsjzPlData = *data;
    else
        adsjzPlData.reset();
    isPlayJzEff = data != nullptr;
}

void SqpathManager::SetSaveMoney(const BigInteger& money) {
    playerMoney = money;
    isOnAdsPlayJz = false;
}

bool SqpathManager::findCanvas() {
    // A failed lookup is not remembered, so the next call tries again.
    if (!canvas)
        if (engine::GameObject* c = engine::GameObject::Find("Canvas")) canvas = engine::Ref<engine::GameObject>(c);
    return static_cast<bool>(canvas);
}

void SqpathManager::InitMid() { findCanvas(); }

void SqpathManager::setMarker(engine::Ref<engine::GameObject>& held, const char* name, bool isAct) {
    // Markers are searched among inactive nodes too, since one that was switched off must be found
    // to be switched on.
    if (!held && findCanvas()) held = engine::Ref<engine::GameObject>(findDescendant(canvas.get(), name));
    if (!held) {
        engine::Debug::LogWarning(std::string(name) + "找不到");
        return;
    }
    held->SetActive(isAct);
}

void SqpathManager::SetJingbao(bool isAct) { setMarker(jingbao, "jingbao", isAct); }
void SqpathManager::SetNewJingbao(bool isAct) { setMarker(newJingBao, "Newjingbao", isAct); }

engine::GameObject* SqpathManager::LoadMoveUI(std::string_view path) {
    if (!findCanvas()) {
        engine::Debug::LogWarning("LoadMoveUI: no Canvas for " + std::string(path));
        return nullptr;
    }
    std::shared_ptr<const engine::Template> tpl;
    if (auto it = moveUIDic.find(std::string(path)); it != moveUIDic.end()) tpl = it->second;
    if (!tpl) {
        tpl = engine::Resources::LoadTemplate(path); // logs a missing path
        if (!tpl) return nullptr;
        // Only a loaded template is cached, so a missing path is tried and logged again on each
        // call.
        moveUIDic[std::string(path)] = tpl;
    }
    return tpl->Instantiate(canvas.get()); // under the canvas with the template's local values
}

void SqpathManager::InitTaskShouzhi() {
    engine::GameObject* go = LoadMoveUI(kTaskShouzhiPath);
    // When loading fails, tsz keeps its earlier value.
    if (!go) return;
    go->transform()->SetAsLastSibling();
    tsz = screens::FindTaskShouzhi(go);
}

} // namespace prison

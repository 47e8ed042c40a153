// The special-character manager's guards: spawning, the roster of saved ids, fight values from the guard file.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/GameCtrl.h"
#include "world/characters/SpecPG.h"
#include "world/characters/SpecialPGPanelModel.h"
#include "world/characters/SqpathManager.h"

namespace prison {

// Spawns special guards from per-id templates and keeps two records of them: specLst, the handles
// of guards in the scene, and the HeroId preference, the ids to bring back. LoadHero fills specLst
// and the template cache goDic. Roster lookups and the fight sum go through GetLstHeros, which
// passes over handles that have gone empty. SaveAllFightVar merges the saved ids with the keys of
// goDic, and NewGameLoadinGame reads the result back through ReadHeroIds and calls LoadHero for
// each id.
engine::GameObject* SqpathManager::LoadHero(int id) {
    if (id < 1 || id > 6) {
        engine::Debug::LogError("LoadHero: no guard " + std::to_string(id));
        return nullptr;
    }
    GameCtrl* gc = GameCtrl::Instance.get();
    if (!gc || gc->createHeroPoss.empty()) {
        engine::Debug::LogError("LoadHero: no guard spawn point");
        return nullptr;
    }
    const engine::Vector3 at =
        gc->createHeroPoss[engine::Random::Range(0, static_cast<int>(gc->createHeroPoss.size()))];
    std::shared_ptr<const engine::Template> tpl;
    if (auto it = goDic.find(id); it != goDic.end()) tpl = it->second;
    if (!tpl) {
        tpl = engine::Resources::LoadTemplate(kHeroPath + std::to_string(id)); // logs a missing path
        if (!tpl) return nullptr;
        // Cached by id, so a second spawn of the same guard skips the load. SaveAllFightVar also
        // takes the keys of this map as ids to save, so the entry has to exist before the call at
        // the end of this method.
        goDic[id] = tpl;
    }
    engine::GameObject* go = tpl->Instantiate();
    go->transform()->setPosition(at);
    go->transform()->setRotation(engine::Quaternion::identity());
    SpecPG* pg = go->GetComponent<SpecPG>();
    if (!pg) {
        engine::Debug::LogError("LoadHero: the template of guard " + std::to_string(id) + " has no SpecPG");
        return go;
    }
    // The id goes in before the guard joins specLst, because GetHero finds him there by heroID.
    pg->heroID = id;
    pg->InitFightVar();
    specLst.push_back(engine::Ref<SpecPG>(pg));
    if (engine::SaveStore::Load("NewGameGruide", 0) == 1) SaveAllFightVar();
    return go;
}

std::vector<SpecPG*> SqpathManager::GetLstHeros() const {
    std::vector<SpecPG*> out;
    for (const auto& r : specLst)
        if (SpecPG* pg = r.get()) out.push_back(pg);
    return out;
}

SpecPG* SqpathManager::GetHero(int id) const {
    for (SpecPG* pg : GetLstHeros())
        if (pg->heroID == id) return pg;
    return nullptr;
}

int SqpathManager::SpecCount() const { return static_cast<int>(GetLstHeros().size()); }

void SqpathManager::DeleInSpecLst(engine::GameObject* go) {
    // Guards of an unloaded scene read as empty handles: drop those too.
    std::erase_if(specLst, [go](const engine::Ref<SpecPG>& r) { return !r || r->gameObject() == go; });
}

namespace {

// A sum of guard values from the file, held within int (the file may hold any int).
int saturated(int64_t sum) {
    // Clamping before the cast keeps the sign right: a sum of 2147483648 comes back as 2147483647
    // rather than wrapping to a negative number.
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int SqpathManager::GetAllHeroFight() const {
    int64_t sum = 0;
    for (SpecPG* pg : GetLstHeros()) sum += pg->GetFightVar();
    return saturated(sum);
}

int SqpathManager::GetLevel(int id) const {
    const std::optional<SpecialPGPanelModel> model = SpecialPGPanelModel::Load();
    if (!model) return kNoFileLevel;
    if (id < 1 || id > static_cast<int>(model->pgModelList.size())) {
        engine::Debug::LogWarning("specialPGData.json has no guard " + std::to_string(id));
        return kNoFileLevel;
    }
    // Guard ids start at 1 and the list at 0, so guard 1 is entry 0.
    const SpecialPGModel& m = model->pgModelList[id - 1];
    // The first operand is widened to 64 bits, so both additions run in 64 bits and only the final
    // result is clamped to int.
    const int level = saturated(int64_t{m.chase} + m.fight + m.endurance);
    engine::Debug::Log("升级" + std::to_string(level));
    return level;
}

void SqpathManager::RefreshHeroLevel() {
    for (SpecPG* pg : GetLstHeros()) pg->InitFightVar();
}

// Each guard once: ids outside 1..6 and repeated ones are dropped (one log line), so a hostile
// list spawns at most six guards.
std::vector<int> SqpathManager::ReadHeroIds(const std::string& text) {
    // Empty text counts as blank too, because all_of is true for an empty range, so it gives no
    // ids and no warning. The unsigned char parameter matters: isspace is undefined for a negative
    // char.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); })) return {};
    const std::optional<nlohmann::json> j = engine::ParseJson(text);
    std::vector<int> ids;
    if (j && j->is_array()) {
        size_t dropped = 0;
        for (const auto& e : *j) {
            if (!e.is_number_integer()) {
                // One entry that is not an integer rejects the whole list. With both counts at
                // zero the size test below fails, as the array has at least this entry, and
                // control reaches the final warning.
                ids.clear();
                dropped = 0;
                break;
            }
            const std::optional<int> id = engine::JsonInteger<int>(e);
            if (!id || *id < 1 || *id > SpecialPGPanelModel::kGuards ||
                std::find(ids.begin(), ids.end(), *id) != ids.end())
                ++dropped;
            else
                ids.push_back(*id);
        }
        // Holds when the loop ran to its end: [3,3,9,1] gives ids 3 and 1 with two dropped, and 2
        // + 2 equals 4. An empty array passes as 0 = 0 and returns no ids without a warning.
        if (ids.size() + dropped == j->size()) {
            if (dropped)
                engine::Debug::LogWarning("HeroId: " + std::to_string(dropped) +
                                          " id(s) outside 1.." + std::to_string(SpecialPGPanelModel::kGuards) +
                                          " or repeated dropped");
            return ids;
        }
    }
    engine::Debug::LogWarning("HeroId is not a list of guard ids: " + text.substr(0, 200));
    return {};
}

void SqpathManager::SaveAllFightVar() {
    allSpecIdLst.clear();
    SetSuperCount();
    SetNvar();
    allSpecIdLst = ReadHeroIds(GamePlayerPrefs::GetString("HeroId"));
    // Puts guards whose templates were loaded after the saved ones: with [2,5] saved and templates
    // 3 and 5 in goDic, the list becomes [2,5,3].
    for (const auto& [id, tpl] : goDic)
        if (std::find(allSpecIdLst.begin(), allSpecIdLst.end(), id) == allSpecIdLst.end()) allSpecIdLst.push_back(id);
    GamePlayerPrefs::SetString("HeroId", nlohmann::json(allSpecIdLst).dump());
    engine::PlayerPrefs::Save();
}

void SqpathManager::NewGameLoadinGame() {
    if (PlayType != 1) return;
    allSpecIdLst = ReadHeroIds(GamePlayerPrefs::GetString("HeroId"));
    // LoadHero may rebuild the list (SaveAllFightVar); it starts with the same ids, so the walk goes on over it.
    for (size_t i = 0; i < allSpecIdLst.size(); ++i) LoadHero(allSpecIdLst[i]);
    allSpecIdLst.clear();
}

} // namespace prison

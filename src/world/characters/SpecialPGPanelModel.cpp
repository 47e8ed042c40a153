// The special guards' save file: defaults from the guard table, whole-file reads and writes.
#include "world/characters/SpecialPGPanelModel.h"

#include "data/tables/SpecialPolice.h"
#include "engine/Log.h"
#include "framework/storage/SaveDataMgr.h"

namespace prison {

// Gives callers a complete guard list whatever state the save file is in. Load passes what it
// reads through Repair, and LoadOrCreate falls back to Defaults and saves them. Guard n must stay
// at element n - 1, so Repair rebuilds the list in id order and uses LevelCap as the upper bound.
// Repairs live in memory until someone calls Save.
int SpecialPGPanelModel::LevelCap(int id) {
    static constexpr int caps[kGuards] = {40, 40, 60, 60, 80, 100};
    return id >= 1 && id <= kGuards ? caps[id - 1] : 0;
}

SpecialPGPanelModel SpecialPGPanelModel::Defaults() {
    SpecialPGPanelModel m;
    for (int id = 1; id <= kGuards; ++id) {
        SpecialPGModel g;
        g.id = id;
        g.level = 1;
        if (const SpecialPolice* row = SpecialPoliceController::Instance().GetDataById(id)) {
            g.name = row->Name();
            g.endurance = row->Endurance();
            g.chase = row->Pursuit();
            g.fight = row->Fight();
        } else {
            // The record is still added, with an empty name and zero values, so later guards keep
            // their places in the list.
            engine::Debug::LogWarning("SpecialPolice has no guard " + std::to_string(id));
        }
        m.pgModelList.push_back(g);
    }
    return m;
}

namespace {

// Guard n is element n - 1: a record out of place is taken by its id, a missing one is made anew.
void Repair(SpecialPGPanelModel& m) {
    const SpecialPGPanelModel defaults = SpecialPGPanelModel::Defaults();
    std::vector<SpecialPGModel> fixed;
    for (int id = 1; id <= SpecialPGPanelModel::kGuards; ++id) {
        const SpecialPGModel* found = nullptr;
        // The expected slot is tried first, then the whole list. If the ids start 2, 1, guard 1
        // fails at element 0 and is found at element 1. In that search the first of several equal
        // ids wins.
        if (id <= static_cast<int>(m.pgModelList.size()) && m.pgModelList[id - 1].id == id) {
            found = &m.pgModelList[id - 1];
        } else {
            for (const SpecialPGModel& r : m.pgModelList)
                if (r.id == id) {
                    found = &r;
                    break;
                }
        }
        if (!found) {
            engine::Debug::LogWarning(std::string(kSpecialPGDataFile) + " has no record of guard " + std::to_string(id) +
                                      ": its default record is used");
            found = &defaults.pgModelList[id - 1];
        }
        // Works on a copy, because found may point into the const defaults or into the list still
        // being searched.
        SpecialPGModel r = *found;
        const int cap = SpecialPGPanelModel::LevelCap(id);
        if (r.level < 1 || r.level > cap) {
            // Guard 3 has cap 60, so a level of 75 becomes 60 and -2 becomes 1.
            const int level = r.level < 1 ? 1 : cap;
            engine::Debug::LogWarning(std::string(kSpecialPGDataFile) + ": level " + std::to_string(r.level) +
                                      " of guard " + std::to_string(id) + " read as " + std::to_string(level));
            r.level = level;
        }
        fixed.push_back(std::move(r));
    }
    // Swapped in only after the loop, as found points into the old list. Records with ids outside
    // 1 to 6 are dropped here.
    m.pgModelList = std::move(fixed);
}

} // namespace

std::optional<SpecialPGPanelModel> SpecialPGPanelModel::Load() {
    std::optional<SpecialPGPanelModel> m = SaveDataMgr::getInstance()->LoadByJson<SpecialPGPanelModel>(kSpecialPGDataFile);
    if (m) Repair(*m);
    return m;
}

SpecialPGPanelModel SpecialPGPanelModel::LoadOrCreate() {
    if (std::optional<SpecialPGPanelModel> m = Load()) return *m;
    SpecialPGPanelModel defaults = Defaults();
    Save(defaults); // a failed write is logged by the save and the old file stays
    return defaults;
}

bool SpecialPGPanelModel::Save(const SpecialPGPanelModel& model) {
    return SaveDataMgr::getInstance()->SaveByJson(kSpecialPGDataFile, model);
}

} // namespace prison

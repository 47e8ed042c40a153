// The special guards' save file: defaults from the guard table, whole-file reads and writes.
#include "world/characters/SpecialPGPanelModel.h"

#include "data/tables/SpecialPolice.h"
#include "engine/Log.h"
#include "framework/storage/SaveDataMgr.h"

namespace prison {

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
            engine::Debug::LogWarning("SpecialPolice has no guard " + std::to_string(id));
        }
        m.pgModelList.push_back(g);
    }
    return m;
}

std::optional<SpecialPGPanelModel> SpecialPGPanelModel::Load() {
    return SaveDataMgr::getInstance()->LoadByJson<SpecialPGPanelModel>(kSpecialPGDataFile);
}

bool SpecialPGPanelModel::Save(const SpecialPGPanelModel& model) {
    return SaveDataMgr::getInstance()->SaveByJson(kSpecialPGDataFile, model);
}

} // namespace prison

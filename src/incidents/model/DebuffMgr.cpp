// Penalty slots: pause, resume and saving.
#include "incidents/model/DebuffMgr.h"

#include <cstdint>

#include "framework/services/TimeNetSev.h"
#include "engine/SaveStore.h"
#include "incidents/model/TwSceneTimeSev.h"

namespace prison {

void DeBuffData::SetTime() {
    CurDataTime =
        static_cast<float>(TimeNetSev::Instance()->GetTimeFrom1971() + static_cast<int64_t>(leftTime * 0.001f));
}

void DebuffMgr::PauseDebuffTimer() {
    for (int id = kFirstSlot; id <= kLastSlot; ++id)
        if (linTimer[id]) TwSceneTimeSev::DoPause(*linTimer[id]);
}

void DebuffMgr::GoOnDebuffTimer() {
    for (int id = kFirstSlot; id <= kLastSlot; ++id)
        if (linTimer[id]) TwSceneTimeSev::DoGoOn(*linTimer[id]);
}

void DebuffMgr::SaveData() {
    saveLst.clear();
    for (int id = kFirstSlot; id <= kLastSlot; ++id) {
        const auto& t = linTimer[id];
        if (!t || t->leftTime < 0.1) continue;
        DeBuffData d;
        d.id = id;
        d.leftTime = static_cast<float>(t->leftTime);
        d.v = GetDebuffValByID(id);
        d.SetTime();
        saveLst.push_back(d);
    }
    engine::SaveStore::SaveList("DebuffSave", saveLst);
}

} // namespace prison

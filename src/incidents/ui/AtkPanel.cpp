// The dispatch panel's cool-down saving.
#include "incidents/ui/AtkPanel.h"

#include "framework/services/TimeNetSev.h"
#include "engine/SaveStore.h"

namespace prison {

void AtkPanel::SaveDataCD() {
    if (engine::SaveStore::Load("NewGameGruide", 0) == 0 || plcdList.empty()) return;
    const int64_t now = TimeNetSev::Instance()->GetTimeFrom1971();
    std::vector<PlCD> out;
    out.reserve(plcdList.size());
    for (const PlCD& cd : plcdList) out.push_back(PlCD{cd.id, cd.timeCD + now});
    engine::SaveStore::SaveList("PlCD", out);
}

} // namespace prison

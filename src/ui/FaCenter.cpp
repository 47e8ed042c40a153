// Line-building tab: rows, their states after wallet changes and builds, the second-line hint.
#include "ui/FaCenter.h"

#include "data/tables/ProductLineConfig.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/JailCenter.h"
#include "ui/PlItemGrid.h"

namespace prison {

void FaCenter::ReadTemplateProperties(FaCenter& f, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    engine::ReadNodeRef(p, "scrollContent", ctx, f.scrollContent);
    engine::ReadTemplate(p, "plItemGrid", f.plItemGrid);
    engine::ReadTemplate(p, "plItemGridSE", f.plItemGridSE);
}

void FaCenter::Awake() { subscribe(); }

// Reached from both Awake and Init, whichever comes first. The flag keeps a handler from being
// registered twice and so from running twice per event.
void FaCenter::subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    subscriptions_.Listen<EventDefine::PlayerDollarsChange>(this, &FaCenter::OnPlayerDollarsChange);
    subscriptions_.Listen<EventDefine::PLLineBuild>(this, &FaCenter::OnPLLineBuild);
}

void FaCenter::OnDestroy() { subscriptions_.Clear(); }

void FaCenter::Start() {
    if (!isInit) makeRows();
}

// For a caller that needs the rows before the engine runs Start. Setting isInit makes repeated
// calls harmless and lets a later Start skip the rows.
void FaCenter::Init() {
    subscribe();
    if (isInit) return;
    makeRows();
    isInit = true;
}

void FaCenter::makeRows() {
    JailCenter::ClearPLBuildRedDot();
    // The tagged object acts as a request for the second-line hint: it is removed and remembered
    // as a flag. The hint itself starts after the loop, because line2Grid is set only there.
    if (engine::GameObject* step = engine::GameObject::FindWithTag("GuidePLine2Build2")) {
        engine::GameObject::Destroy(step);
        isInBuildLine2Guide = true;
    }
    PLDataMgr* lines = PLDataMgr::Instance.get();
    engine::GameObject* content = scrollContent.get();
    for (int line = 0; line < maxTypeOfLines; ++line) {
        const auto& tmpl = ProductLineConfig::IsSpecialLine(line) ? plItemGridSE : plItemGrid;
        engine::GameObject* go = tmpl ? tmpl->Instantiate(content) : nullptr;
        PlItemGrid* row = go ? go->GetComponent<PlItemGrid>() : nullptr;
        // A line without a usable template or row component is skipped, and its slot in plItems
        // stays unset, so later handlers test the slot before use.
        if (!row) continue;
        go->transform()->setLocalScale({1, 1, 1});
        go->transform()->setLocalPosition({0, 0, 0});
        row->owner = engine::Ref<FaCenter>(this);
        plItems[static_cast<size_t>(line)] = engine::Ref<PlItemGrid>(row);
        // This default stands if there is no line data; otherwise the call below writes the real
        // state into sta. The same value goes to the table and to the row, so the two start out
        // equal.
        E_PL_STATE sta = E_PL_STATE::E_CAN_BE_BUILD;
        if (lines) lines->IsProductLineCanBeBuilt(line, sta);
        statesOfLines[static_cast<size_t>(line)] = sta;
        row->InitPlItemGrid(line, sta);
        // Lines count from 0, so index 1 is the second line.
        if (line == 1) line2Grid = engine::Ref<PlItemGrid>(row);
    }
    if (isInBuildLine2Guide) DoStartBuildLine2Guide();
}

void FaCenter::Update() {
    if (!isInBuildLine2Guide) return;
    // Counts frame time only while the hint runs, and ends it once kLine2GuideSeconds is reached.
    utime += engine::Time::deltaTime();
    if (utime >= kLine2GuideSeconds) DoEndBuildLine2Guide();
}

void FaCenter::DoStartBuildLine2Guide() {
    isInBuildLine2Guide = true;
    utime = 0.0f;
    if (PlItemGrid* row = line2Grid.get()) row->DoStartLine2BuildGuide();
}

// The flag is cleared before the row is told, and a second call returns early, so one hint is
// ended on the row once.
void FaCenter::DoEndBuildLine2Guide() {
    if (!isInBuildLine2Guide) return;
    isInBuildLine2Guide = false;
    if (PlItemGrid* row = line2Grid.get()) row->DoEndLine2BuildGuide();
}

// Updates only the table; the row on screen is not told. Numbers out of range are ignored.
void FaCenter::SetLineState(int lineNo, E_PL_STATE sta) {
    if (lineNo >= 0 && lineNo < maxTypeOfLines) statesOfLines[static_cast<size_t>(lineNo)] = sta;
}

// The amount in the event is not used: PLDataMgr decides again for each line. Only lines stored as
// short of money are asked, so lines already built or still locked cost nothing here.
void FaCenter::OnPlayerDollarsChange(const BigInteger& /*dollars*/) {
    PLDataMgr* lines = PLDataMgr::Instance.get();
    if (!lines) return;
    for (int line = 0; line < maxTypeOfLines; ++line) {
        E_PL_STATE& stored = statesOfLines[static_cast<size_t>(line)];
        if (stored != E_PL_STATE::E_MONEY_SHORT) continue;
        // Starts from the stored state and is compared with it afterwards, so a row is told only
        // about a real change.
        E_PL_STATE now = stored;
        lines->IsProductLineCanBeBuilt(line, now);
        if (now == stored) continue;
        stored = now;
        if (PlItemGrid* row = plItems[static_cast<size_t>(line)].get()) row->PlItemGridStateChange(now);
    }
}

void FaCenter::OnPLLineBuild(int lineNo) {
    if (lineNo < 0 || lineNo >= maxTypeOfLines) return;
    statesOfLines[static_cast<size_t>(lineNo)] = E_PL_STATE::E_ALREADY_BUILD;
    const int next = lineNo + 1;
    // The range test comes first, so the last line, which has no successor, never indexes past the
    // table.
    if (next >= maxTypeOfLines || statesOfLines[static_cast<size_t>(next)] != E_PL_STATE::E_LAPL_NOT_BUILD) return;
    PLDataMgr* lines = PLDataMgr::Instance.get();
    E_PL_STATE now = E_PL_STATE::E_LAPL_NOT_BUILD;
    if (lines) lines->IsProductLineCanBeBuilt(next, now);
    if (now == E_PL_STATE::E_LAPL_NOT_BUILD) return;
    statesOfLines[static_cast<size_t>(next)] = now;
    if (PlItemGrid* row = plItems[static_cast<size_t>(next)].get()) row->PlItemGridStateChange(now);
}

} // namespace prison

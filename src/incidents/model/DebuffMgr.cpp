// Penalty slots: setting and stacking, ending, icons, the mode's start, refunds, pause, resume and saving.
#include "incidents/model/DebuffMgr.h"

#include <cstdint>

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "framework/services/TimeNetSev.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/DebuffAdsPanel.h"
#include "incidents/ui/DebuffCell.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/MainPanel.h"

namespace prison {

void DeBuffData::SetTime() {
    // leftTime must be filled in before this call. With 90500 ms left, 90 whole seconds are added
    // to the clock.
    CurDataTime =
        static_cast<float>(TimeNetSev::Instance()->GetTimeFrom1971() + static_cast<int64_t>(leftTime * 0.001f));
}

void DebuffMgr::SetBoolLine(int linId, bool isOpen, float time, float val) {
    // Keeps ids outside the slots away from the arrays below, including ids that Init reads from
    // the save.
    if (!IsSlot(linId)) return;
    if (!isOpen) {
        RemoveDebuffCell(linId);
        ReMoveDebuff(linId);
        return;
    }
    linDebuff[linId] = true;
    const double ms = static_cast<double>(time) * 1000.0;
    // A slot has one timer, so a further penalty lengthens it and adds its percent. With 60 s
    // left, another 30 s at -10 on top of -10 gives 90 s at -20, and both parts end together.
    // totalTime grows by the same amount as leftTime.
    if (std::shared_ptr<ReTimer>& t = linTimer[linId]) {
        t->totalTime += ms;
        t->leftTime += ms;
    } else {
        TwSceneTimeSev::Instance()->AddTimer(
            t,
            [linId] {
                // The service releases a fired one-shot itself: forget it before ending the slot.
                DebuffMgr* m = DoSingle<DebuffMgr>::Inse();
                m->linTimer[linId].reset();
                m->SetBoolLine(linId, false, 0, 0);
                // Needed here because ReMoveDebuff clears the percent only when it finds a timer,
                // and the slot's timer was just reset above. Without this line the old percent
                // would be added to the next penalty.
                m->v[linId] = 0;
            },
            static_cast<float>(ms), TimeUnit::MilliSecond, 1);
    }
    // Added before the icon is refreshed, since CheckNeedShowDeff shows the slot's new sum.
    v[linId] += val;
    CheckNeedShowDeff(linId);
}

void DebuffMgr::ReMoveDebuff(int id) {
    if (IsSlot(id)) {
        // Ends a penalty that is still running: the timer leaves the scheduler, if there is one,
        // before the slot lets go of it, so that it cannot fire later.
        if (std::shared_ptr<ReTimer>& t = linTimer[id]) {
            if (TwSceneTimeSev* sev = TwSceneTimeSev::Current()) sev->RemoveTimer(t->timerId);
            v[id] = 0;
            t.reset();
        }
        linDebuff[id] = false;
    }
    RemoveDebuffCell(id);
}

DebuffCell* DebuffMgr::cellOf(int id) const {
    for (const engine::Ref<DebuffCell>& ref : iconCellLst)
        if (DebuffCell* c = ref.get(); c && c->DeBuffId() == id) return c;
    return nullptr;
}

void DebuffMgr::RemoveDebuffCell(int id) {
    // Entries of destroyed cells go first, which is why the loop below can use each pointer
    // without a null test.
    std::erase_if(iconCellLst, [](const engine::Ref<DebuffCell>& r) { return !r.get(); });
    for (auto it = iconCellLst.begin(); it != iconCellLst.end(); ++it) {
        DebuffCell* c = it->get();
        if (c->DeBuffId() != id) continue;
        // Erasing makes the iterator invalid, so the loop must stop after this cell; c was read
        // beforehand and is still usable.
        iconCellLst.erase(it);
        engine::GameObject::Destroy(c->gameObject());
        break;
    }
    NewUIManger* ui = NewUIManger::Instance();
    if (!ui->Live(UITw::DebuffAdsPanel)) return;
    auto* panel = dynamic_cast<DebuffAdsPanel*>(ui->GetUIBase(UITw::DebuffAdsPanel));
    if (!panel) {
        engine::Debug::Log("debuff面板查找失败");
        return;
    }
    // The panel is closed only while it shows this slot, so ending one penalty does not shut the
    // details of another.
    if (panel->isOpen && panel->DeBuffId() == id) ui->CloseUI(UITw::DebuffAdsPanel);
}

int DebuffMgr::NextBgId() {
    if (bgIconId.empty()) return 1;
    // Init sets the index to -1 and the ids to 1, 2, 3, so the first icon gets 1, then 2, 3 and 1
    // again.
    curCellBgId = (curCellBgId + 1) % static_cast<int>(bgIconId.size());
    return bgIconId[static_cast<size_t>(curCellBgId)];
}

void DebuffMgr::CheckNeedShowDeff(int id) {
    std::erase_if(iconCellLst, [](const engine::Ref<DebuffCell>& r) { return !r.get(); });
    // A slot has at most one icon: a stacked penalty only changes the text and keeps its cell and
    // background.
    if (DebuffCell* shown = cellOf(id)) {
        shown->SetValue(DebuffCell::ValueText(GetDebuffValByID(id)));
        engine::Debug::Log("有相同的debuff");
        return;
    }
    // New cells are added at the back, so the front one is the oldest. Only its icon is removed;
    // that penalty's timer and percent carry on.
    if (iconCellLst.size() >= kMaxIcons) RemoveDebuffCell(iconCellLst.front()->DeBuffId());
    engine::Transform* father = cellFather.get();
    engine::Transform* t = NewUIManger::Instance()->LoadCell(UITw::DeBuffCell, [father](engine::Transform* c) {
        if (father) {
            c->SetParent(father, false);
            c->SetAsFirstSibling();
        }
    });
    DebuffCell* cell = t ? t->gameObject()->GetComponent<DebuffCell>() : nullptr;
    if (!cell) return;
    iconCellLst.push_back(engine::Ref<DebuffCell>(cell));
    cell->DeBuffId(id);
    cell->Timer(linTimer[id]);
    cell->Init(NextBgId());
}

void DebuffMgr::Init() {
    curCellBgId = -1;
    bgIconId = {1, 2, 3};
    cellFather = {};
    if (MainPanel* hud = MainPanel::Instance.get())
        if (engine::GameObject* banner = hud->leftBanner.get()) {
            cellFather = engine::Ref<engine::Transform>(banner->transform());
            // The banner is emptied because the icons of restored penalties are built anew further
            // down.
            for (engine::GameObject* child : banner->children()) engine::GameObject::Destroy(child);
        }
    playerDollars = BigInteger(0);
    for (int id = kFirstSlot; id <= kLastSlot; ++id) {
        v[id] = 0;
        linTimer[id].reset();
        linDebuff[id] = false;
    }
    iconCellLst.clear();
    saveLst.clear();
    engine::Debug::Log("初始化debuff");
    const std::vector<DeBuffData> saved = engine::SaveStore::LoadList<DeBuffData>("DebuffSave");
    const float now = static_cast<float>(TimeNetSev::Instance()->GetTimeFrom1971());
    for (const DeBuffData& d : saved) {
        if (d.leftTime <= 0.1f) continue;
        // CurDataTime is the planned end, and an entry is dropped once the clock is more than
        // leftTime past it. Saved at 1000 s with 60 s left, it ends at 1060 and is still restored
        // at 1110.
        if (now - d.CurDataTime > d.leftTime * 0.001f) continue;
        // Takes the same path as a new penalty, so timer, percent and icon are all set up. The
        // time is turned from milliseconds into the seconds SetBoolLine expects.
        SetBoolLine(d.id, true, d.leftTime * 0.001f, d.v);
    }
}

void DebuffMgr::ResetMoney() {
    if (playerDollars == BigInteger(0)) return;
    engine::Debug::Log("钱钱钱钱钱钱钱钱钱钱钱钱钱钱钱钱钱钱" + playerDollars.ToString());
    // playerDollars holds the signed change that was made, negative for a fine, so adding its
    // opposite gives the money back.
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDollars(-playerDollars);
    playerDollars = BigInteger(0);
}

BigInteger DebuffMgr::TakeMoney(int percent) {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return BigInteger(0);
    // The percent is negative for a fine: 1050 dollars at -10 gives -105. Multiplying before
    // dividing matters with whole numbers, as 1050 / 100 first would leave 10 and a fine of only
    // 100.
    const BigInteger amount = data->GetPlayerDollars() * BigInteger(static_cast<long>(percent)) / BigInteger(100);
    data->AddPlayerDollars(amount);
    // Overwritten, not summed, so ResetMoney can undo just the latest change. A caller that may
    // refund an earlier one must keep the returned amount.
    playerDollars = amount;
    return amount;
}

void DebuffMgr::RefundMoney(const BigInteger& amount) {
    if (amount == BigInteger(0)) return;
    engine::Debug::Log("退还罚金" + amount.ToString());
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDollars(-amount);
    // When the refunded amount is the remembered one, it is forgotten, so a later ResetMoney does
    // not pay it back twice.
    if (playerDollars == amount) playerDollars = BigInteger(0);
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
    // Rebuilt from the running timers on each save and written even when empty.
    saveLst.clear();
    for (int id = kFirstSlot; id <= kLastSlot; ++id) {
        const auto& t = linTimer[id];
        // The same 0.1 ms limit as in Init, which would skip such an entry on loading.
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

// The camera controller's tap dispatch: the tag of the object under the finger picks the action.
#include <string>
#include <string_view>

#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "lines/ProLine1Mgr.h"
#include "lines/ProLine2Mgr.h"
#include "lines/ProLine3Mgr.h"
#include "lines/ProLine4Mgr.h"
#include "lines/ProLine5Mgr.h"
#include "lines/ProLine6Mgr.h"
#include "lines/ProLine7Mgr.h"
#include "lines/ProLine8Mgr.h"
#include "lines/SpecProLine1Mgr.h"
#include "lines/SpecProLine2Mgr.h"
#include "lines/SpecProLine3Mgr.h"
#include "lines/SpecProLine4Mgr.h"
#include "ui/CameraCtrl.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/GateMgr.h"
#include "world/facilities/OfficeMgr.h"
#include "world/facilities/VendingMachine.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

// Called in the separate branches of CheckHitTag and not once at its top, because some taps stay
// silent: those that only show a tip, those ignored during the tutorial, and those on prisoners
// and vending machines.
void clickSound() { AudioMgr::getInstance()->PlaySound("buildAreaClick"); }

// The result is null both for a number outside 1 to 8 and for a line whose manager is not set, so
// the caller tests it before use.
NormalPLMgr* normalLine(int n) {
    switch (n) {
    case 1: return ProLine1Mgr::Instance.get();
    case 2: return ProLine2Mgr::Instance.get();
    case 3: return ProLine3Mgr::Instance.get();
    case 4: return ProLine4Mgr::Instance.get();
    case 5: return ProLine5Mgr::Instance.get();
    case 6: return ProLine6Mgr::Instance.get();
    case 7: return ProLine7Mgr::Instance.get();
    case 8: return ProLine8Mgr::Instance.get();
    default: return nullptr;
    }
}

// "PL3" -> 3 for prefix "PL"; 0 when the tag is not prefix + one digit in 1..max.
int numberedTag(std::string_view tag, std::string_view prefix, int max) {
    // The exact length is tested first, so "PL" and "PL12" fail at once, and "SPL3" can't pass for
    // a "PL" tag.
    if (tag.size() != prefix.size() + 1 || tag.substr(0, prefix.size()) != prefix) return 0;
    // Subtracting '0' turns the digit into its value, '7' into 7. Other characters land outside
    // the range: 'A' gives 17 and is rejected below.
    const int n = tag.back() - '0';
    return n >= 1 && n <= max ? n : 0;
}

// Its cases must cover the maximum of 4 that CheckHitTag passes to numberedTag for "SPL".
SpecProLineMgr* specialLine(int n) {
    switch (n) {
    case 1: return SpecProLine1Mgr::Instance.get();
    case 2: return SpecProLine2Mgr::Instance.get();
    case 3: return SpecProLine3Mgr::Instance.get();
    case 4: return SpecProLine4Mgr::Instance.get();
    default: return nullptr;
    }
}

} // namespace

// Runs at most one action, and a tag that matches no branch does nothing. The managers are looked
// up per tap and tested, so an area whose manager is absent still clicks but opens nothing.
void CameraCtrl::CheckHitTag(const engine::RaycastHit& hit) {
    engine::GameObject* go = hit.gameObject();
    if (!go) return;
    const std::string& tag = go->tag();
    UIManager* ui = UIManager::Instance.get();
    // Zero means no match, so the test both stores the line number and picks the branch; "PL3"
    // gives 3, while "PL9" falls through to the later tests.
    if (int n = numberedTag(tag, "PL", 8)) {
        clickSound();
        if (NormalPLMgr* line = normalLine(n)) line->OnClickProLineArea();
    } else if (int s = numberedTag(tag, "SPL", 4)) {
        clickSound();
        if (SpecProLineMgr* line = specialLine(s)) line->OnClickProLineArea();
    } else if (tag == "GateTag") {
        clickSound();
        if (GateMgr* gate = GateMgr::Instance.get()) gate->OnClickGateArea();
    } else if (tag == "CellTag") {
        clickSound();
        if (CellMgr* cells = CellMgr::Instance.get()) cells->OnClickCellArea();
    } else if (tag == "OfficeTag") {
        clickSound();
        if (OfficeMgr* office = OfficeMgr::Instance.get()) office->OnClickOfficeArea();
    } else if (tag == "RoomYinXiao") {
        clickSound();
        if (ui) ui->ShowPanel<BasePanel>("JailCenter", 1, {}, E_UI_Layer::Mid);
    } else if (tag == "RoomGaiZao") {
        clickSound();
        if (ui) ui->ShowPanel("RebuildPanel", E_UI_Layer::Mid);
    } else if (tag == "RoomYanJiuSuo") {
        GameDataMgr* data = GameDataMgr::Instance.get();
        // Missing game data is treated like a construction level below 1: the player gets the tip,
        // and the click sound is kept for a tap that passes.
        if (!data || data->GetJailConstructLv() < 1) {
            UIManager::ShowGreenTip(Localization::Get("NewAddTipS_name3"));
        } else {
            clickSound();
            if (MainPanel* hud = MainPanel::Instance.get()) hud->OpenprReseach();
        }
    } else if (tag == "RoomChuFang2") {
        // Before the tutorial is finished this tap is dropped without sound or tip.
        if (!guideComplete()) return;
        clickSound();
        if (ui) ui->ShowJailCanteenPanel();
    } else if (tag == "RoomKongBai") {
        if (guideComplete()) UIManager::ShowGreenTip(Localization::Get("NewAddTipS_name4"));
    } else if (tag == "Player") {
        // The collider hit may belong to a child of the prisoner, so the search goes up through
        // the parents; the vending machine is expected on the hit object itself.
        if (Prisoner* p = go->GetComponentInParent<Prisoner>()) p->ClickBubble();
    } else if (tag == "VM") {
        if (VendingMachine* vm = go->GetComponent<VendingMachine>()) vm->OnClick();
    }
}

} // namespace prison

// The pending-incident list: its rows, the count line, the HUD alarm and the close button.
#include "incidents/ui/TwTaskPanel.h"

#include "engine/SaveStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/ui/Cell1.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/MainPanel.h"

namespace prison {

// Keeps the rows of pending incidents together with a separately held count. LoadCell adds a row
// and raises the count, CheckEvtisEmpty lowers it, and both redraw the count line. The count is
// not derived from the children, so every row that LoadCell made needs exactly one
// CheckEvtisEmpty, called while that row still exists.
void TwTaskPanel::Init() {
    NewUIBase::Init();
    if (auto* t = GetSubCom<engine::Text>("Text2_tt")) t->setText(GetStr("Tw_TaskPanel_t2"));
    redrawCount();
}

void TwTaskPanel::OnStart() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<TwTaskPanel> self(this);
    if (auto* b = GetSubCom<engine::Button>("CloseButton_btn"))
        b->AddListener([self] {
            if (TwTaskPanel* p = self.get()) p->ClosePanel();
        });
}

void TwTaskPanel::Show() {
    redrawCount();
    if (engine::SaveStore::Load("NewGameGruide", 0) == 0) {
        NewUIManger::Instance()->LoadGui();
        IncidentTutorialSteps::HollowOutMove(2);
    }
}

engine::GameObject* TwTaskPanel::content() const {
    const auto it = UIObjDic.find("Content_Ct");
    return it == UIObjDic.end() ? nullptr : it->second.get();
}

engine::GameObject* TwTaskPanel::LoadCell(const TwEvtSave& tw, const std::shared_ptr<ReTimer>& re, int atk) {
    engine::GameObject* parent = content();
    // The row is attached inside the loader's callback; without a content object it stays wherever
    // the loader puts it.
    engine::Transform* t = NewUIManger::Instance()->LoadCell(UITw::TaskCell, [parent](engine::Transform* c) {
        if (parent) c->gameObject()->SetParent(parent, false);
    });
    // Leaving here keeps the count untouched, since no row was added.
    if (!t) return nullptr;
    if (Cell1* cell = t->gameObject()->GetComponent<Cell1>()) {
        // Fill takes no arguments, so Init has to hand the cell its data first.
        cell->Init(re, tw, atk);
        cell->Fill();
    }
    ++count;
    redrawCount();
    return t->gameObject();
}

void TwTaskPanel::CheckEvtisEmpty() {
    --count;
    redrawCount();
    engine::GameObject* parent = content();
    if (!parent) return;
    // Rows of incidents ended earlier in this frame are still children until the frame ends.
    size_t rows = 0;
    for (engine::GameObject* c : parent->children()) rows += c->isDestroyPending() ? 0 : 1;
    // The test is for 1, not 0, because the departing row is still a live child. With three
    // children, one already pending destruction and one departing now, two are counted and the
    // alarm stays.
    if (rows == 1)
        if (MainPanel* hud = MainPanel::Instance.get())
            if (engine::GameObject* alarm = hud->newJingbao.get()) alarm->SetActive(false);
}

void TwTaskPanel::ClosePanel() { NewUIManger::Instance()->CloseUI(UITw::TwTaskPanel); }

std::string TwTaskPanel::CountLine(int count) {
    std::string line = GetStr("Tw_TaskPanel_t1");
    // The double modulo keeps the character between '0' and '9' even for a negative count: 4 gives
    // '4', and -1 gives 9.
    const std::string digit(1, static_cast<char>('0' + (count % 10 + 10) % 10));
    // One character replaces one character, so the search can go on right behind it.
    for (size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at + 1)) line.replace(at, 1, digit);
    return "\t\t" + line;
}

void TwTaskPanel::redrawCount() {
    if (auto* t = GetSubCom<engine::Text>("Text1_tt")) t->setText(CountLine(count));
}

} // namespace prison

// A statistics row: its line's income, production time and workstations, its marks, the go button.
#include "ui/DaItemGrid.h"

#include "data/economy/PLDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "ui/JailCenter.h"
#include "ui/panels/PanelParts.h"
#include "ui/PriceText.h"
#include "ui/UIManager.h"
#include "ui/UIResMgr.h"

namespace prison {

namespace {
// Widgets are bound as optional, so this and setMark quietly skip one that the template lacks.
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* o = t.get()) o->setText(s);
}
// Switches the image's whole object on or off, so markShown can read the state back from the
// object and no separate flag has to be kept in step.
void setMark(const engine::Ref<engine::Image>& img, bool show) {
    if (engine::Image* i = img.get()) i->gameObject()->SetActive(show);
}
// activeSelf is the object's own switch, so a mark counts as shown even while a parent, such as a
// closed tab, is inactive.
bool markShown(const engine::Ref<engine::Image>& img) { return img && img->gameObject()->activeSelf(); }
} // namespace

void DaItemGrid::ReadTemplateProperties(DaItemGrid& r, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_zuigao", r.sprs_zuigao);
    engine::ReadProperty(p, "sprs_zuidi", r.sprs_zuidi);
    engine::ReadProperty(p, "sprs_go", r.sprs_go);
}

// Runs from the engine and also from InitDaItemGrid. The guard keeps the second pass from adding
// another click listener, which would make one click act twice.
void DaItemGrid::Awake() {
    if (bound_) return;
    bound_ = true;
    engine::Binder bind(this, "UI/DaItemGrid");
    bind.Optional("txt_h_name", "txt_h_name", txt_h_name)
        .Optional("txt_h_sy", "txt_h_sy", txt_h_sy)
        .Optional("txt_h_xl", "txt_h_xl", txt_h_xl)
        .Optional("txt_h_num", "txt_h_num", txt_h_num)
        .Optional("Img_pline", "Img_pline", Img_pline)
        .Optional("Img_zuigao", "Img_zuigao", Img_zuigao)
        .Optional("Img_zuidi", "Img_zuidi", Img_zuidi)
        .Optional("img_btnGo", "img_btnGo", img_btnGo)
        .Optional("btn_go", "btn_go", btn_go)
        .Optional("go_btngoch", "go_btngoch", go_btngoch)
        .Optional("go_lv_sj_circle_light", "go_lv_sj_circle_light", go_lv_sj_circle_light);
    const engine::Ref<DaItemGrid> self(this);
    if (engine::Button* b = btn_go.get())
        b->AddListener([self] {
            if (DaItemGrid* row = self.get()) row->OnBtnGoClicked();
        });
}

// Binds the widgets first, so the row can be filled even if the engine has not woken it yet. The
// line number is kept for the go button.
void DaItemGrid::InitDaItemGrid(int line) {
    Awake();
    lineNo = line;
    if (engine::Image* i = Img_zuidi.get()) i->sprite = panels::LanguageSprite(sprs_zuidi);
    if (engine::Image* i = Img_zuigao.get()) i->sprite = panels::LanguageSprite(sprs_zuigao);
    if (engine::Image* i = img_btnGo.get()) i->sprite = panels::LanguageSprite(sprs_go);
    // Without a UIManager the language counts as 1, which passes the test below. The object is
    // only ever switched on here; for other languages it keeps the template's state.
    const int lang = UIManager::Instance ? UIManager::Instance->language : 1;
    if (engine::GameObject* g = go_btngoch.get(); g && (lang == 1 || lang == 2)) g->SetActive(true);
    setText(txt_h_name, ProductLineConfig::GetProductLineName(line));
    // Without the line data the three figures keep the template's texts.
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) {
        // The window is 60 seconds, so a row shows income per minute while the total at the top of
        // the tab is per hour.
        setText(txt_h_sy, BigData::FormatBigInteger(
                              PriceText::Amount(lines->GetOneLineProfitForAWhile(60.0f, line, true)), true) +
                              Localization::Get("Pline_NewTips1"));
        setText(txt_h_xl, PriceText::General(lines->GetProduceTimeOfLine(line, false)) +
                              Localization::Get("BuildPanel_item2tips1"));
        setText(txt_h_num, std::to_string(lines->GetNumOfLine(line)));
    }
    UIResMgr* res = UIResMgr::Instance.get();
    // The line number is the index into the icon list; a line beyond its end keeps the template's
    // picture.
    if (engine::Image* i = Img_pline.get(); i && res && line >= 0 && static_cast<size_t>(line) < res->linesIcons.size())
        i->sprite = res->linesIcons[static_cast<size_t>(line)];
}

void DaItemGrid::ShowMaxMark(bool show) { setMark(Img_zuigao, show); }
void DaItemGrid::ShowMinMark(bool show) { setMark(Img_zuidi, show); }
bool DaItemGrid::maxMarkShown() const { return markShown(Img_zuigao); }
bool DaItemGrid::minMarkShown() const { return markShown(Img_zuidi); }

// Sound and effect start at once, while the change of panel waits kGoDelay, 0.3 seconds, so the
// effect can be seen before the centre closes.
void DaItemGrid::OnBtnGoClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    panels::RestartButtonEffect(go_lv_sj_circle_light.get());
    Invoke(
        [this] {
            // The detail panel is opened before the centre is destroyed, because this row belongs
            // to the centre and lineNo is read from it.
            if (UIManager* ui = UIManager::Instance.get()) ui->ShowProductLineDetailPanel(lineNo);
            if (JailCenter* centre = JailCenter::Instance.get()) engine::GameObject::Destroy(centre->gameObject());
        },
        kGoDelay);
}

} // namespace prison

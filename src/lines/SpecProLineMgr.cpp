// The special line manager's life and bus handlers: subscriptions, sound, boost, label, taps.
#include "lines/SpecProLineMgr.h"

#include "data/economy/PLDataMgr.h"
#include "engine/TemplateProperties.h"
#include "engine/presentation/TextMesh.h"
#include "framework/text/Localization.h"
#include "lines/SpecProLine.h"
#include "ui/UIManager.h"
#include "world/prisoners/FuncUtil.h"

namespace prison {

// Connects a special line's manager to the event bus, its scene objects and its sound. Awake fills
// in line number and level through Init and then subscribes; Start adds the level-up event, and
// OnDestroy drops all of it through subscriptions_. What differs between the four lines comes from
// desc_: the three line events, the economy number, the number in the model paths and the label's
// text key.
SpecProLineMgr::~SpecProLineMgr() = default;

void SpecProLineMgr::ReadTemplateProperties(SpecProLineMgr& m, const nlohmann::json& p,
                                            const engine::TemplateContext& ctx) {
    // Paths are optional: a key that is absent or not a string leaves the reference unchanged.
    auto object = [&](const char* key, engine::Ref<engine::GameObject>& out) {
        if (auto it = p.find(key); it != p.end() && it->is_string())
            out = engine::Ref<engine::GameObject>(ctx.Find(it->get<std::string>()));
    };
    object("countDown", m.countDown);
    object("zhezhao", m.zhezhao);
    object("buildIcon", m.buildIcon);
    object("GameSpeedUpEffect", m.GameSpeedUpEffect);
    object("proLineName", m.proLineName);
    object("displayScreen", m.displayScreen);
    object("lookPoint1", m.lookPoint1);
    object("lookPoint2", m.lookPoint2);
    engine::ReadProperty(p, "changeClothes1", m.changeClothes1);
    engine::ReadProperty(p, "changeClothes2", m.changeClothes2);
}

void SpecProLineMgr::Awake() {
    // Number and level are set before the first subscription, so no handler can run without them.
    Init();
    isCooling = true;
    isWorking = false;
    using E = EventDefine;
    // These three events vary by line and are added by their run-time value from desc_; the ones
    // below are the same for every line and are named at compile time.
    subscriptions_.Add(desc_.arrange, CallBack<Prisoner*>(this, &SpecProLineMgr::ArrangeSWork));
    subscriptions_.Add(desc_.arrive, CallBack<Prisoner*>(this, &SpecProLineMgr::ArriveTheSWork));
    subscriptions_.Add(desc_.finished, CallBack<>(this, &SpecProLineMgr::SetIsCooling));
    // PLLineBuild and PLNumAdd share one handler. The cast gives the object the same class as the
    // member pointer, which belongs to BaseSPLMgr.
    subscriptions_.Listen<E::PLLineBuild>(static_cast<BaseSPLMgr*>(this), &BaseSPLMgr::OnPLlineBuild);
    subscriptions_.Listen<E::PLNumAdd>(static_cast<BaseSPLMgr*>(this), &BaseSPLMgr::OnPLlineBuild);
    subscriptions_.Listen<E::SoundSwitch>(this, &SpecProLineMgr::OnSoundSwith);
    subscriptions_.Listen<E::GameSpeedUp>(this, &SpecProLineMgr::GameSpeedUp);
    subscriptions_.Listen<E::GameSpeedNor>(this, &SpecProLineMgr::GameSpeedNor);
    subscriptions_.Listen<E::LanguageSettingChange>(this, &SpecProLineMgr::ChangeLanguage);
}

void SpecProLineMgr::Start() {
    // The level-up is heard from scene start on, while the line economy subscribed when it was
    // created: the economy holds the new level before a tier rebuild pays its batch, so the
    // payment is priced at that level whichever object the scene made first.
    subscriptions_.Listen<EventDefine::PLLineLvUp>(static_cast<BaseSPLMgr*>(this), &BaseSPLMgr::OnProductLineLvUpgrade);
}

// Covers the subscriptions of both Awake and Start, so the bus keeps no callback into a destroyed
// manager.
void SpecProLineMgr::OnDestroy() { subscriptions_.Clear(); }

void SpecProLineMgr::Init() {
    lineNum = desc_.lineNum;
    // Without the economy data the level is -1, which counts as tier 1 in the model paths and
    // never matches a tier level.
    lineLevel = PLDataMgr::Instance ? PLDataMgr::Instance->GetLvOfLine(lineNum) : -1;
    maxLineNum = 6;
}

void SpecProLineMgr::LineLvUpgrade() {
    // Level 49 goes on to ProlineUpgrade; 48 and 50 do not, as their models equal those of the
    // level before.
    if (lines::IsSpecTierLevel(lineLevel)) ProlineUpgrade();
}

std::pair<std::string, std::string> SpecProLineMgr::CheckBuildPathByLv(int level) const {
    // Station first, room second: number 1 at level 30 gives the paths ending in SpecPL1_lv2 and
    // SpecRoom1_Lv2.
    return {lines::SpecStationPath(desc_.number, level), lines::SpecRoomPath(desc_.number, level)};
}

void SpecProLineMgr::OnClickProLineArea() {
    // The panel is asked for by economy number (2, 5, 8 or 10), not by the 1..4 of the model
    // paths.
    if (UIManager::Instance) UIManager::Instance->ShowProductLineDetailPanel(lineNum);
}

void SpecProLineMgr::PlayMusic(const std::shared_ptr<engine::AudioClip>& ac) {
    // The one-shot plays beside the line's ambient loop.
    if (audioSource) audioSource->PlayOneShot(ac);
}

void SpecProLineMgr::OnSoundSwith(bool flag) { FuncUtil::SetSoundSwitch(audioSource.get(), flag); }

void SpecProLineMgr::GameSpeedUp() {
    // With a work count of zero the effect is not switched on, even though the boost has begun.
    if (GetWorkCount() > 0 && GameSpeedUpEffect) GameSpeedUpEffect->SetActive(true);
}

void SpecProLineMgr::GameSpeedNor() {
    if (GetWorkCount() > 0 && GameSpeedUpEffect) GameSpeedUpEffect->SetActive(false);
}

void SpecProLineMgr::ChangeLanguage() {
    if (!proLineName) return;
    // The true argument takes in hidden children, so a label that is not showing changes language
    // too.
    if (auto* text = proLineName->GetComponentInChildren<engine::TextMesh>(true))
        text->text = Localization::Get(desc_.nameKey);
}

} // namespace prison

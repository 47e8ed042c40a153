// Registration of the ads folder's template types.
#include "ads/AdsTypes.h"

#include "ads/MyMetaVelm.h"
#include "ads/WecPanel.h"
#include "ads/boosts/AdsAcceler.h"
#include "ads/boosts/AdsAccelerTrail.h"
#include "ads/boosts/Shouzhi.h"
#include "ads/boosts/TransportPrisonerTime.h"
#include "ads/offers/BoostOfferPanel.h"
#include "ads/offers/NewAdsDoubleUI.h"
#include "ads/offers/SalePanel.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "ui/HudCallees.h"

namespace prison {

namespace {

// Reads the boost cycle's settings. The enum travels through an int that starts from the
// component's current value, so a value the reader does not touch stays the component's own.
void readCycle(TransportPrisonerTime& c, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    int type = static_cast<int>(c.TorJ_Type);
    engine::ReadProperty(p, "TorJ_Type", type);
    // Checked before the cast, because an enum can hold a number that has no named value. With -1
    // or 4 the read throws here, before any field of the component has been changed.
    if (type < 0 || type > static_cast<int>(function_Type::jiasutongdao))
        throw std::runtime_error("TorJ_Type must be 0 to 3");
    c.TorJ_Type = static_cast<function_Type>(type);
    engine::ReadProperty(p, "doubleTime", c.doubleTime);
    // Not necessarily final: the setter installed at the end of RegisterAdsTypes overwrites this
    // value when the HUD calls it.
    engine::ReadProperty(p, "circulateTime", c.circulateTime);
    // These name other nodes of the template, so they are resolved through `ctx`, which the plain
    // numbers above do not need.
    engine::ReadNodeRef(p, "thisbutton", ctx, c.thisbutton);
    engine::ReadNodeRef(p, "textDaojishi", ctx, c.textDaojishi);
    engine::ReadNodeRef(p, "texiao", ctx, c.texiao);
    engine::ReadNodeRef(p, "shouzhi", ctx, c.shouzhi);
}

// Shared reader for the boost offer panels. `T` needs fields named `adss` and `turnoffs`; a type
// without them fails to compile here rather than when a template is read.
template <class T>
void registerOffer(const char* name) {
    engine::ComponentTypes::Register<T>(name, [](T& o, const nlohmann::json& p, const engine::TemplateContext&) {
        engine::ReadProperty(p, "adss", o.adss);
        engine::ReadProperty(p, "turnoffs", o.turnoffs);
    });
}

// The same idea for the three boost buttons, whose properties are references to nodes and so need
// the template context.
template <class T>
void registerButton(const char* name) {
    engine::ComponentTypes::Register<T>(name, [](T& b, const nlohmann::json& p, const engine::TemplateContext& ctx) {
        engine::ReadNodeRef(p, "hongdian", ctx, b.hongdian);
        engine::ReadNodeRef(p, "adsicon", ctx, b.adsicon);
        engine::ReadNodeRef(p, "shouzhi", ctx, b.shouzhi);
    });
}

// For the trail components, which take a single plain property and ignore the context.
template <class T>
void registerTrial(const char* name) {
    engine::ComponentTypes::Register<T>(name, [](T& t, const nlohmann::json& p, const engine::TemplateContext&) {
        engine::ReadProperty(p, "sprtrails", t.sprtrails);
    });
}

} // namespace

// Has to run before a template that names one of these types is built. The strings are the names
// templates use, so renaming a class in C++ must leave its string alone, or the templates must
// change with it.
void RegisterAdsTypes() {
    engine::ComponentTypes::Register<WecPanel>("WecPanel", &WecPanel::ReadTemplateProperties);
    // Registered without a reader, as is MyMetaVelm below: no property reader of its own is
    // supplied for template values.
    engine::ComponentTypes::Register<NewAdsDoubleUI>("NewAdsDoubleUI");
    engine::ComponentTypes::Register<SalePanel>("SalePanel", &SalePanel::ReadTemplateProperties);
    engine::ComponentTypes::Register<MyMetaVelm>("MyMetaVelm");
    engine::ComponentTypes::Register<TransportPrisonerTime>("TransportPrisonerTime", readCycle);
    registerOffer<TransportPrisoner>("TransportPrisoner");
    registerOffer<JiasushengchanScript>("JiasushengchanScript");
    registerOffer<JiasutongdaoPanel>("JiasutongdaoPanel");
    registerButton<AdsAccelerGate>("AdsAccelerGate");
    registerButton<AdsAccelerPrisoner>("AdsAccelerPrisoner");
    registerButton<AdsAccelerProduce>("AdsAccelerProduce");
    registerTrial<AdsAccelerGateTrail>("AdsAccelerGateTrail");
    registerTrial<AdsAccelerPrisonerTrail>("AdsAccelerPrisonerTrail");
    registerTrial<AdsAccelerProduceTrail>("AdsAccelerProduceTrail");
    // Written out here because no other type shares this set of three references.
    engine::ComponentTypes::Register<Shouzhi>(
        "Shouzhi", [](Shouzhi& h, const nlohmann::json& p, const engine::TemplateContext& ctx) {
            engine::ReadNodeRef(p, "Target", ctx, h.Target);
            engine::ReadNodeRef(p, "yindao1", ctx, h.yindao1);
            engine::ReadNodeRef(p, "tp", ctx, h.tp);
        });
    // The HUD's wait of the production boost (180 s once its strip shows) reaches the button's cycle.
    hud::SetCirculateTimeSetter([](engine::GameObject* button, int seconds) {
        // A button without a cycle component is passed over silently. `button` itself is
        // dereferenced unchecked, so the HUD must hand over a live object.
        if (auto* cycle = button->GetComponent<TransportPrisonerTime>()) cycle->circulateTime = seconds;
    });
}

} // namespace prison

// A vending machine: shopping, the money bonus it leaves and its collection by a tap.
#include "world/facilities/VendingMachine.h"

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/TextMesh.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/text/BigData.h"
#include "framework/text/BigInteger.h"
#include "ui/PrisonScreens.h"
#include "world/prisoners/Prisoner.h"

namespace prison {

// Either child may be missing from the model; its reference then stays null, which is why the
// later uses of ps and money_up test it first.
void VendingMachine::Awake() {
    FacilityPlace::Awake();
    if (engine::Transform* t = transform()->Find("ps")) ps = t->gameObject()->GetComponent<engine::ParticleSystem>();
    if (engine::Transform* t = transform()->Find("money_up")) money_up = t->gameObject();
}

const FacilityPlace::Activity& VendingMachine::activity() const {
    static const Activity a{"isShopping", "VendingMachine", 0.0f, EventDefine::VendingMachineFinishedSendToPM};
    return a;
}

int& VendingMachine::visitCounter(Prisoner& p) const { return p.shoppingTime; }

void VendingMachine::turnPrisoner(Prisoner& p) {
    p.transform()->LookAt(workPoint->transform()->position() + engine::Vector3{0, 0, -1});
}

// The flag is tested here and again in CreateEffect, because another bonus can appear during the
// delay, for example through the manager's CreateOnceMoney.
void VendingMachine::onShow() {
    if (!isEffect) Invoke([this] { CreateEffect(); }, showTime);
}

void VendingMachine::CreateEffect() {
    if (isEffect) return;
    PoolMgr* pool = PoolMgr::Instance.get();
    engine::GameObject* fx = pool ? pool->Spawn(kBonusEffect, gameObject()) : nullptr;
    // On failure isEffect stays false, so the machine does not count as having a bonus and a later
    // shopper can start a new attempt.
    if (!fx) {
        engine::Debug::LogError("vending bonus effect not available");
        return;
    }
    const engine::Vector3 at = transform()->position();
    fx->transform()->setPosition({at.x, 4.0f, at.z});
    vm_effect = fx->transform();
    AudioMgr::getInstance()->PlaySound("baoQian");
    isEffect = true;
}

void VendingMachine::OnClick() {
    if (!isEffect) return;
    // The next tutorial step opens only when this tap found the guide object; without one the tap
    // just collects.
    if (engine::GameObject* guide = engine::GameObject::FindWithTag(kGuideTag)) {
        engine::GameObject::Destroy(guide);
        Invoke([this] { ShowSafetyLevelGuide(); }, 0.5f);
    }
    AudioMgr::getInstance()->PlaySound("linQu");
    if (engine::Transform* fx = vm_effect.get(); fx && PoolMgr::Instance)
        PoolMgr::Instance->Unspawn(kBonusEffect, fx->gameObject());
    // Reference and flag are cleared before the payment: a second tap then returns at the top and
    // pays nothing, and the next shopper can leave a new bonus.
    vm_effect = nullptr;
    isEffect = false;
    if (ps) ps->Play();
    // The upper bound is excluded, so the draw gives 5 to 20.
    const int seconds = engine::Random::Range(5, 21);
    // Without the data manager the amount is 0; the bonus is still used up, the popup shown and
    // the event sent.
    const double amount =
        PLDataMgr::Instance ? PLDataMgr::Instance->GetAllLinesProfitForAWhile(static_cast<float>(seconds), false) : 0.0;
    const BigInteger money = BigInteger::FromDouble(amount);
    if (GameDataMgr::Instance) GameDataMgr::Instance->AddPlayerDollars(money);
    if (engine::GameObject* popup = money_up.get()) {
        // The argument true includes inactive objects: the text must be found while the popup is
        // still hidden, so that it is filled in before it appears.
        if (auto* text = popup->GetComponentInChildren<engine::TextMesh>(true))
            text->text = BigData::FormatBigInteger(money, true);
        popup->SetActive(true);
    }
    EventCenter::Send<EventDefine::vendFetched>();
    Invoke([this] { hide_money(); }, 1.0f);
}

void VendingMachine::hide_money() {
    if (money_up) money_up->SetActive(false);
}

void VendingMachine::ShowSafetyLevelGuide() { screens::ShowSafetyLevelGuide(); }

} // namespace prison

// The unlock effect: the queue of unlocked items, each shaken and held, then play goes on.
#include "features/renovation/TwEffectForJz.h"

#include "data/state/GameDataMgr.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "framework/timers/TimerSys.h"
#include "ui/CameraCtrl.h"
#include "world/characters/SqpathManager.h"

namespace prison {

// Shows the items unlocked at the current renovation level one after another, with touch locked
// meanwhile. Init fills the queue from a localized text, and Update takes one item at a time while
// isInShow is false. Each item is shaken, then held by a timer whose callback clears isInShow for
// the next one. The last callback calls Finish, which frees touch and destroys the object.
std::deque<std::string> TwEffectForJz::Items(const std::string& text) {
    std::deque<std::string> out;
    size_t start = 0;
    // The <= lets start equal the size after a trailing '|': substr then gives an empty piece,
    // which is dropped. "A||B|" yields "A" and "B".
    while (start <= text.size()) {
        const size_t end = text.find('|', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

void TwEffectForJz::Init(engine::Text* text, engine::GameObject* tip) {
    ++initCount;
    // initCount has already gone up, so it also counts calls that stop here.
    if (!SqpathManager::Instance()->isOnAdsPlayJz) return;
    Effect_tt = engine::Ref<engine::Text>(text);
    effObj = engine::Ref<engine::GameObject>(tip);
    const GameDataMgr* data = GameDataMgr::Instance.get();
    const int level = data ? data->GetJailConstructLv() : 0;
    const std::string key = std::string(kLevelKey) + std::to_string(level);
    que = Items(Localization::Get(key));
    EventCenter::Send<EventDefine::TouchClose>(true);
    isInit = true;
    // Update does nothing with an empty queue, so without this call touch would stay locked.
    if (que.empty()) Finish();
}

void TwEffectForJz::Update() {
    if (!isInit || isInShow || que.empty()) return;
    isInShow = true;
    const std::string item = que.front();
    que.pop_front();
    if (engine::GameObject* o = effObj.get()) o->SetActive(true);
    engine::Text* text = Effect_tt.get();
    if (text) text->setText("已解锁" + item);
    const engine::Ref<TwEffectForJz> self(this);
    auto hold = [self] {
        TwEffectForJz* fx = self.get();
        if (!fx) return;
        // The hold starts only when the shake is over, so the two times add up for each item.
        TimerSys::Instance()->AddTimer(
            fx,
            [self] {
                TwEffectForJz* f = self.get();
                if (!f) return;
                if (engine::GameObject* o = f->effObj.get()) o->SetActive(false);
                f->isInShow = false;
                // Finish waits for the last item's hold, not for the queue to empty, which happens
                // as that item appears.
                if (f->que.empty()) f->Finish();
            },
            kHoldMilliseconds, TimeUnit::MilliSecond, 1);
    };
    // Without a text there is nothing to shake, but hold still runs so that the queue moves on.
    if (text)
        engine::Animate::ShakeScale(text->transform(), kShakeSeconds, 1.0f, 10, 90.0f, true).OnComplete(hold);
    else
        hold();
}

void TwEffectForJz::Finish() {
    isInit = false;
    SqpathManager::Instance()->SetData(nullptr);
    if (CameraCtrl* camera = CameraCtrl::Instance.get()) camera->StartCheckNewGame();
    EventCenter::Send<EventDefine::TouchClose>(false);
    engine::GameObject::Destroy(gameObject());
}

} // namespace prison

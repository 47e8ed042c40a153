// The cook's idle loop on the animator's state "other".
#include "world/characters/Cook.h"

#include <cstring>
#include <string>
#include <string_view>

#include "engine/Random.h"

namespace prison {
namespace {

// Asked every frame: the length first, then the five letters in place (no library compare).
bool inStateOther(const engine::Animator& an) {
    constexpr std::string_view kOther = "other";
    const std::string& state = an.currentStateName();
    return state.size() == kOther.size() && std::memcmp(state.data(), kOther.data(), kOther.size()) == 0;
}

} // namespace

void Cook::Start() {
    animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    Invoke([this] { startAction(); }, engine::Random::Range(5.0f, 10.0f));
}

void Cook::startAction() {
    if (engine::Animator* an = animator.get()) {
        an->SetBool("isStart", true);
        an->SetBool("reStart", false);
    }
    isStartFlag = true;
}

void Cook::Update() {
    engine::Animator* an = animator.get();
    if (!an) return;
    // Only a started action in the state "other" can restart: its time is read only then.
    if (!isStartFlag || !inStateOther(*an)) return;
    if (an->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.5f) {
        isStartFlag = false;
        an->SetBool("isStart", false);
        an->SetBool("reStart", true);
        Invoke([this] { startAction(); }, engine::Random::Range(5.0f, 10.0f));
    }
}

} // namespace prison

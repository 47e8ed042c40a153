// The HUD's calls on the boost cycle and the incident tutorial: each is recorded and handed on.
#include "ui/HudCallees.h"

#include "engine/WorldLocal.h"

namespace prison::hud {
namespace {

void record(const std::string& what, engine::GameObject* go, const std::string& value = {}) {
    std::string line = what + " " + (go ? go->name() : std::string("(none)"));
    if (!value.empty()) line += " " + value;
    requests().push_back(std::move(line));
}

// Set once at type registration, like the type registry itself.
CirculateTimeSetter& circulateTimeSetter() {
    static CirculateTimeSetter setter;
    return setter;
}

std::function<void()>& hollowOutMove4() {
    static std::function<void()> step;
    return step;
}

} // namespace

void SetCirculateTimeSetter(CirculateTimeSetter setter) { circulateTimeSetter() = std::move(setter); }

void SetCirculateTime(engine::GameObject* button, int seconds) {
    record("circulateTime", button, std::to_string(seconds));
    if (button && circulateTimeSetter()) circulateTimeSetter()(button, seconds);
}
void SetHollowOutMove4(std::function<void()> step) { hollowOutMove4() = std::move(step); }

void HollowOutMove_4(engine::GameObject* guideJail) {
    record("HollowOutMove_4", guideJail);
    if (hollowOutMove4()) hollowOutMove4()();
}

std::vector<std::string>& requests() {
    static engine::WorldLocal<std::vector<std::string>> held;
    return *held;
}

} // namespace prison::hud

// The HUD's calls on features that are not in the game yet: each is recorded.
#include "ui/HudCallees.h"

#include "engine/WorldLocal.h"

namespace prison::hud {
namespace {

void record(const std::string& what, engine::GameObject* go, const std::string& value = {}) {
    std::string line = what + " " + (go ? go->name() : std::string("(none)"));
    if (!value.empty()) line += " " + value;
    requests().push_back(std::move(line));
}

} // namespace

void SetCirculateTime(engine::GameObject* button, int seconds) {
    record("circulateTime", button, std::to_string(seconds));
}
void HollowOutMove_4(engine::GameObject* guideJail) { record("HollowOutMove_4", guideJail); }

std::vector<std::string>& requests() {
    static engine::WorldLocal<std::vector<std::string>> held;
    return *held;
}

} // namespace prison::hud

// The special station's templates and life: points, effects, the boost.
#include "lines/SpecProLine.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/PlayableDirector.h"

namespace prison {
namespace {

template <class T>
void readRef(const nlohmann::json& p, const char* key, const engine::TemplateContext& ctx, engine::Ref<T>& out) {
    if (auto it = p.find(key); it != p.end() && it->is_string())
        out = engine::Ref<T>(ctx.FindComponent<T>(it->get<std::string>()));
}

void applySpecProLine(SpecProLine& s, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    readRef(j, "workPoint", ctx, s.workPoint);
    readRef(j, "lookPoint", ctx, s.lookPoint);
    readRef(j, "ps", ctx, s.ps);
    if (auto it = j.find("invisibles"); it != j.end() && it->is_array()) {
        s.invisibles.clear();
        for (const auto& path : *it) s.invisibles.emplace_back(ctx.Find(path.get<std::string>()));
    }
}

} // namespace

SpecProLine::~SpecProLine() = default;

void SpecProLine::ReadTemplateProperties(SpecProLine& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    applySpecProLine(c, j, ctx);
}

void SpecProLine::Awake() {
    lookPos = engine::Vector3{0.0f, 0.0f, 0.0f};
    subscriptions_.Listen<EventDefine::GameSpeedUp>(this, &SpecProLine::GameSpeedUp);
    subscriptions_.Listen<EventDefine::GameSpeedNor>(this, &SpecProLine::GameSpeedNor);
    pd = engine::Ref<engine::PlayableDirector>(GetComponent<engine::PlayableDirector>());
    if (pd) pd->Stop();
}

void SpecProLine::OnDestroy() { subscriptions_.Clear(); }

void SpecProLine::GameSpeedUp() {
    if (pd) pd->SetSpeed(2.0);
    if (isShow) showTime = tempTime + (showTime - tempTime) * 0.5f;
}

void SpecProLine::GameSpeedNor() {
    if (pd) pd->SetSpeed(1.0);
}

} // namespace prison

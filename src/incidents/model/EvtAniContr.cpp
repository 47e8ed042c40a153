// The incident point's models and props.
#include "incidents/model/EvtAniContr.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/presentation/Animator.h"

namespace prison {

namespace {
// Sorts the point's child objects by incident type once, then shows or hides one model and its
// props on request. Awake parses the child names into array and idobj. SetAni picks curId and
// curModel, and Ani works on that stored choice, so a call with 0 hides whatever was picked last.
bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}
} // namespace

void EvtAniContr::Awake() {
    for (engine::GameObject* c : gameObject()->children()) {
        const std::string& n = c->name();
        int t = 0;
        if (n.starts_with("model") && parseInt(std::string_view(n).substr(5), t) && t >= 1 && t <= 8) {
            array[t] = engine::Ref<engine::GameObject>(c);
        } else if (n.starts_with("prop")) {
            const size_t us = n.find('_');
            // The text between "prop" and the underscore is the type: for "prop3_1" us is 5,
            // substr(4, 1) gives "3" and the child joins idobj[3].
            if (us != std::string::npos && parseInt(std::string_view(n).substr(4, us - 4), t) && t >= 1 && t <= 8)
                idobj[t].push_back(engine::Ref<engine::GameObject>(c));
        }
    }
}

void EvtAniContr::SetAni(int id) {
    engine::Debug::Log(gameObject()->name());
    if (id != 0 && id >= 1 && id <= 8) {
        curId = id;
        curModel = array[id];
        if (engine::GameObject* m = curModel.get()) m->SetActive(true);
    }
    Ani(id);
}

void EvtAniContr::Ani(int id) {
    const bool known = curId >= 1 && curId <= 8;
    if (id != 0) {
        if (!known) return;
        // The draw is not tied to the number of props found: with three props, a draw of 3 or 4
        // shows none.
        const int r = engine::Random::Range(0, 5);
        auto& props = idobj[curId];
        if (r < static_cast<int>(props.size()))
            if (engine::GameObject* p = props[r].get()) p->SetActive(true);
        if (engine::GameObject* m = curModel.get())
            if (auto* anim = m->GetComponentInChildren<engine::Animator>(true)) anim->SetInteger("Evt", id);
        return;
    }
    if (known)
        for (auto& p : idobj[curId])
            if (engine::GameObject* g = p.get()) g->SetActive(false);
    if (engine::GameObject* m = curModel.get()) m->SetActive(false);
}

} // namespace prison

// The incident panels' base: widget index, lookups and text helpers.
#include "incidents/ui/NewUIBase.h"

#include <functional>
#include <stdexcept>

#include "framework/text/Localization.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {

// Indexes a panel's widgets by full name and answers lookups and localized-text requests for the
// panels built on it. Init has to run before GetObjByName or GetSubCom, since both read the
// UIObjDic that InitView fills. InitView skips names outside the suffix list, so looking one up
// logs and yields nullptr.
void NewUIBase::Init() {
    UIMgr = engine::Ref<NewUIManger>(NewUIManger::Instance());
    InitView();
}

void NewUIBase::InitView() {
    engine::GameObject* root = gameObject();
    if (!root) return;
    for (std::string_view suffix : kSuffixes) {
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* go) {
            if (go->name().ends_with(suffix)) {
                // emplace keeps the first entry and reports false for a repeated name, which
                // becomes an exception instead of a widget that lookups could never reach.
                if (!UIObjDic.emplace(go->name(), engine::Ref<engine::GameObject>(go)).second)
                    throw std::runtime_error("incident panel " + root->name() + ": a second object named " + go->name());
            }
            for (engine::GameObject* child : go->children()) walk(child);
        };
        walk(root);
    }
}

engine::GameObject* NewUIBase::GetObjByName(const std::string& name) const {
    const auto it = UIObjDic.find(name);
    engine::GameObject* go = it == UIObjDic.end() ? nullptr : it->second.get();
    if (!go) engine::Debug::Log("没有该物体");
    return go;
}

std::string NewUIBase::GetStr(std::string_view str) { return Localization::Get(str); }

std::string NewUIBase::DoSpace2Str(int count, std::string_view str) {
    if (Localization::GetCurrentLangageType() == Localization::LanguageType::English) return std::string(str);
    std::string spaces;
    for (int i = 0; i < count; ++i) spaces += no_breaking_space;
    std::string out = spaces;
    // With count 2, "a#b" becomes two spaces, "a", two spaces, "b".
    for (char c : str) {
        if (c == '#')
            out += spaces;
        else
            out += c;
    }
    return out;
}

} // namespace prison

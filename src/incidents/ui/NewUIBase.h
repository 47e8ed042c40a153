// Base of the incident mode's panels: the widget index by name suffix and the fixed sequence of panel operations.
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace prison {

class NewUIManger;

// Called in this order by the incident UI manager: Init and OnStart once per live instance,
// SetInfo and Show at every opening, Hide at every closing; OnDestroy (the sixth) when the
// panel's object is destroyed. Subclasses that override Init call NewUIBase::Init first, then
// fetch their widgets.
class NewUIBase : public engine::Component {
public:
    // One U+00A0 (UTF-8).
    static constexpr std::string_view no_breaking_space = "\xC2\xA0";
    // The invisible indent in front of a story text.
    static constexpr std::string_view kStoryIndent = "<color=#FFFFFF00>__</color>";
    // The suffixes InitView indexes, in the order of its passes.
    static constexpr std::string_view kSuffixes[] = {"_btn", "_tt",   "_sli",  "_img", "_tog",
                                                     "_Eff", "_Lbtn", "_Bbtn", "_Ct"};

    engine::Ref<NewUIManger> UIMgr;
    // Indexed objects of the panel by full name.
    std::map<std::string, engine::Ref<engine::GameObject>> UIObjDic;

    // Sets UIMgr and runs InitView.
    virtual void Init();
    virtual void OnStart() {}
    virtual void SetInfo(const std::vector<std::any>& /*args*/) {}
    virtual void Show() {}
    virtual void Hide() {}
    void OnDestroy() override {}

    // Indexes every object of the panel (its own included, depth-first, inactive ones too) whose
    // name ends with one of kSuffixes, one pass per suffix in that order. A second object of the
    // same name throws std::runtime_error (names inside a panel must be unique).
    void InitView();

    // The indexed object, or nullptr with the log "没有该物体".
    engine::GameObject* GetObjByName(const std::string& name) const;
    // The component T of the indexed object; nullptr with "没有找到该物体" + name when no object
    // has that name, with "没有该组件" + name when it lacks the component.
    template <class T>
    T* GetSubCom(const std::string& name) const {
        const auto it = UIObjDic.find(name);
        engine::GameObject* go = it == UIObjDic.end() ? nullptr : it->second.get();
        if (!go) {
            engine::Debug::Log("没有找到该物体" + name);
            return nullptr;
        }
        T* c = go->GetComponent<T>();
        if (!c) engine::Debug::Log("没有该组件" + name);
        return c;
    }

    // The localized text of a key.
    static std::string GetStr(std::string_view str);
    // English: str unchanged. Otherwise `count` no-break spaces in front and in place of every "#".
    static std::string DoSpace2Str(int count, std::string_view str);
};

} // namespace prison

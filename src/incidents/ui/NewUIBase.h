// Base of the incident mode's panels: the fixed sequence of panel operations.
#pragma once

#include <any>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace prison {

class NewUIManger;

// Called in this order by the incident UI manager: Init and OnStart once per live instance,
// SetInfo and Show at every opening, Hide at every closing.
class NewUIBase : public engine::Component {
public:
    engine::Ref<NewUIManger> UIMgr;

    virtual void Init();
    virtual void OnStart() {}
    virtual void SetInfo(const std::vector<std::any>& /*args*/) {}
    virtual void Show() {}
    virtual void Hide() {}
};

} // namespace prison

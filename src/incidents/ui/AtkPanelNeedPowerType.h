// One required-specialty slot of the dispatch panel: the specialty's icon and its tick.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace prison {

// On a slot object with the children "images" (the icon) and "gou" (the tick). A slot whose icon
// is hidden counts as satisfied.
class AtkPanelNeedPowerType : public engine::Component {
public:
    int id = 0; // the specialty type shown
    engine::Ref<engine::GameObject> images, gou;

    void Awake() override;
    // Icon set to the sprite and shown.
    void SetShow(const std::shared_ptr<const engine::Sprite>& sprite);
    void SetShowOpen();
    void SetShowClose();
    bool GetOk() const;
    bool GetGouOK() const;
    // Icon and tick hidden.
    void Init();
};

} // namespace prison

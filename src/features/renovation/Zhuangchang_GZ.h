// The relocation's transition effect on "FX/Prefab/UI/fx_ui_zhuanchang_GZ".
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class SkeletonGraphic;
}

namespace prison {

// On the effect's root, which carries (or has below it) the SkeletonGraphic `sg`. When it starts it
// plays "add" once on track 0 for the Chinese UI language index (1), "add2" for any other.
class Zhuangchang_GZ : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> sg;
    std::string aniName = "add2";

    void Start() override;
};

} // namespace prison

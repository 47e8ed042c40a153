// The canteen's information panel "canteenPanel": two texts, a close image per UI language, and a
// touch anywhere that closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace prison {

// Widgets by child name, bound when created: "txt_canteen", "txt_tip" (texts filled in the
// template) and "img_close". `sprs_close` (template property) holds one sprite name per UI
// language; an index outside it leaves the template's sprite. The panel's root button calls
// OnScreenTouched.
class canteenPanel : public engine::Component {
public:
    engine::Ref<engine::Text> txt_canteen, txt_tip;
    engine::Ref<engine::Image> img_close;
    std::vector<std::string> sprs_close;

    void Awake() override;
    void Start() override;
    // "btnClicked", then the panel destroys itself.
    void OnScreenTouched();

protected:
    virtual const char* templateName() const { return "UI/canteenPanel"; }
};

} // namespace prison

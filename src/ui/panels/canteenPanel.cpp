// The canteen and infirmary information panels.
#include "ui/panels/canteenPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "ui/UIManager.h"

namespace prison {

// Shows an information panel that closes on a touch of its root button. Awake binds the widgets as
// optional and hooks up the touch, then Start picks the close image for the UI language. A derived
// panel changes only the template name, which Awake gets through the virtual templateName.
void canteenPanel::Awake() {
    engine::Binder bind(this, templateName());
    bind.Optional("txt_canteen", "txt_canteen", txt_canteen)
        .Optional("txt_tip", "txt_tip", txt_tip)
        .Optional("img_close", "img_close", img_close);
    if (engine::Button* touch = GetComponent<engine::Button>())
        touch->AddListener([self = engine::Ref<canteenPanel>(this)] {
            if (canteenPanel* panel = self.get()) panel->OnScreenTouched();
        });
}

void canteenPanel::Start() {
    UIManager* ui = UIManager::Instance.get();
    const int language = ui ? ui->language : static_cast<int>(E_LANGUAGE_UDEFINE::CHINESE);
    engine::Image* img = img_close.get();
    // With two sprites only languages 0 and 1 replace the image, and an empty list replaces
    // nothing.
    if (img && language >= 0 && language < static_cast<int>(sprs_close.size()))
        img->sprite = sprs_close[static_cast<size_t>(language)];
}

void canteenPanel::OnScreenTouched() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
}

} // namespace prison

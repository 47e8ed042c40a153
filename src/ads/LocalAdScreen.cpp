// The stand-in's full-screen advert and banner bar.
#include "ads/LocalAdScreen.h"

#include <cmath>
#include <string>

#include "ads/LocalAdService.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace prison {

namespace {

constexpr const char* kFillSprite = "LocalAdFill"; // a plain white picture, tinted

// `takesTouches` decides whether the picture stops a touch: the advert passes true to cover what
// lies beneath, the banner false so that touches go through it.
engine::Image* addFill(engine::GameObject* node, engine::Color color, bool takesTouches) {
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = kFillSprite;
    image->color = color;
    image->raycastTarget = takesTouches;
    return image;
}

// The label fills its parent and takes no touches itself, so whether a touch is stopped depends
// only on the fill behind it.
engine::Text* addLabel(engine::GameObject* parent, const char* name, const std::string& text, int size,
                       engine::Color color) {
    auto* node = engine::GameObject::Create(name, parent);
    node->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = node->AddComponent<engine::Text>();
    label->setText(text);
    label->fontSize = size;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

} // namespace

// The root survives scene loads, because the service's timing runs from this component's Update.
// The canvas is added before `build` so that the children are made under it, and Update later
// reads its scale.
engine::GameObject* LocalAdScreen::Create() {
    auto* root = engine::GameObject::Create("LocalAdScreen");
    engine::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<LocalAdScreen>()->build();
    return root;
}

// Makes both parts once and leaves them inactive; from then on Update only switches them on and
// off.
void LocalAdScreen::build() {
    auto* advert = engine::GameObject::Create("advert", gameObject());
    advert->AddComponent<engine::RectTransform>()->Stretch();
    addFill(advert, {0.10f, 0.12f, 0.22f, 1.0f}, true);
    advertText_ = engine::Ref<engine::Text>(addLabel(advert, "advert_tt", "", 72, {1, 1, 1, 1}));
    advert->SetActive(false);
    advert_ = engine::Ref<engine::GameObject>(advert);

    auto* banner = engine::GameObject::Create("banner", gameObject());
    auto* rect = banner->AddComponent<engine::RectTransform>();
    // Anchored to both bottom corners with the pivot on the lower edge, the bar spans the full
    // width and grows upwards. Its height is not set here but in Update, which follows the canvas
    // scale.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 0});
    rect->setPivot({0.5f, 0});
    addFill(banner, {0.85f, 0.85f, 0.80f, 1.0f}, false);
    addLabel(banner, "banner_tt", "Banner advert", 40, {0.2f, 0.2f, 0.2f, 1.0f});
    banner->SetActive(false);
    banner_ = engine::Ref<engine::GameObject>(banner);
}

void LocalAdScreen::Update() {
    LocalAdService& service = LocalAdService::Get();
    // Ticked before anything is drawn from the state, so an advert that ends in this frame is also
    // hidden in this frame.
    service.Tick();
    if (engine::GameObject* advert = advert_.get()) {
        advert->SetActive(service.advertPlaying());
        if (engine::Text* text = advertText_.get(); text && service.advertPlaying()) {
            // Rounded up, so 2.1 seconds left reads 3 and the last second reads 1 rather than 0.
            const int left = static_cast<int>(std::ceil(service.advertSecondsLeft()));
            text->setText(std::string(service.advertIsVideo() ? "Rewarded video" : "Advert") + "\n" +
                          std::to_string(left));
        }
    }
    if (engine::GameObject* banner = banner_.get()) {
        // Both flags are needed, and they may be set in either order: a banner shown before its
        // load finishes appears once it has loaded.
        banner->SetActive(service.bannerLoaded && service.bannerShown);
        // 150 screen pixels whatever the canvas's scale.
        const float scale = GetComponent<engine::Canvas>()->scaleFactor();
        // Sizes are in canvas units, so the pixels are divided by the scale: at a scale of 2 the
        // bar is 75 units high. A scale of zero or less counts as 1, which avoids dividing by
        // zero. The width of 0 adds nothing to the stretched anchors.
        if (auto* rect = banner->GetComponent<engine::RectTransform>())
            rect->setSizeDelta({0, kBannerHeightPixels / (scale > 0 ? scale : 1.0f)});
    }
}

} // namespace prison

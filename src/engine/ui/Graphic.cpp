// Graphics leave the draw lists when destroyed; images size themselves to their sprites.
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

// The draw lists hold plain pointers: a graphic that goes makes them stale.
Graphic::~Graphic() { Canvas::markStale(); }

void Image::SetSprite(const std::shared_ptr<const Sprite>& s) {
    sprite = s ? s->name : std::string();
    spriteSize = s ? Vector2{static_cast<float>(s->width), static_cast<float>(s->height)} : Vector2{};
}

void Image::SetNativeSize() {
    if (spriteSize.x <= 0 || spriteSize.y <= 0) return;
    if (RectTransform* r = rectTransform()) {
        r->setAnchorMax(r->anchorMin());
        r->setSizeDelta(spriteSize);
    }
}

} // namespace engine

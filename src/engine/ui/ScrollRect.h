// A scroll view: a content rectangle moved inside a viewport by dragging or by normalized position.
#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"

namespace engine {

// Normalized position: x 0 = the content's left edge at the viewport's left, 1 = its right edge
// at the viewport's right; y 0 = bottom, 1 = top. With Clamped movement the content never moves
// past its edges (a content smaller than the viewport stays at the top-left). Dragging moves the
// content with the pointer along the enabled axes; switch it off with horizontal / vertical or
// by disabling the component.
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // the scroll view's own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    Signal<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    RectTransform* view() const;
    void clamp();
    bool dragging_ = false;
};

} // namespace engine

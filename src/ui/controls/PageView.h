// A horizontally paged scroll list that snaps to the nearest page after a drag.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

namespace prison {

// On a scroll view. At start the content is sized for its pages: each page is the view's width
// less 320 wide, 80 between pages, 160 margin at each end; `posList` holds each page's
// normalised position. After a drag it glides (1/smooting s) to the page nearest to where the
// drag ended, pushed on in the drag's direction by `sensitivity`; ties go to the lower page.
class PageView : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    engine::Ref<engine::ScrollRect> rect;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::GameObject> toggleList;
    std::vector<float> posList;
    int currentPageIndex = -1;
    float targethorizontal = 0;
    bool isDrag = false;
    bool stopMove = true;
    float smooting = 10;
    float sensitivity = 0;
    float startTime = 0;
    float startDragHorizontal = 0;
    std::function<void(int)> OnPageChanged;
    std::function<void()> OnPageInited;

    void Start() override;
    void Update() override;
    void OnBeginDrag(const engine::PointerEventData&) override;
    void OnEndDrag(const engine::PointerEventData&) override;

    // At once, no glide; an index out of range is ignored.
    void pageTo(int index);
    void SetPageIndex(int index);
    // Switches on the toggle that is child `index` of toggleList.
    void GetIndex(int index);

private:
    float position() const;
    void setPosition(float x);
};

} // namespace prison

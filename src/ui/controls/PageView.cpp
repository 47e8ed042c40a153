// Page geometry, snapping and the glide.
#include "ui/controls/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace prison {

namespace {
// Suit the renovation panel's template.
constexpr float kPageInset = 320, kPageGap = 80, kPosInset = 220;
} // namespace

// Sizes the content from the view's width and the number of children, then works out the page
// positions. The children must exist by now, since pages added later are not counted.
void PageView::Start() {
    rect = engine::Ref<engine::ScrollRect>(gameObject()->GetComponent<engine::ScrollRect>());
    engine::ScrollRect* scroll = rect.get();
    if (!content && scroll) content = scroll->content;
    engine::RectTransform* own = engine::RectTransform::Of(gameObject());
    engine::RectTransform* list = content.get();
    if (!own || !list) {
        engine::Debug::LogError("PageView: no view or content rectangle");
        return;
    }
    const engine::Vector2 view = own->size();
    const float w = view.x;
    const int n = list->transform()->childCount();
    const float width = (w - kPageInset) * n + kPageInset + (n - 1) * kPageGap;
    list->SetSizeWithCurrentAnchors(0, width);
    list->SetSizeWithCurrentAnchors(1, view.y);
    posList.clear();
    // For a view 1080 wide with 3 pages, the content is 2760 wide and the positions are 0, about
    // 0.489 and about 0.977.
    for (int i = 0; i < n; ++i) posList.push_back((w - kPosInset) * i / (width - (w - kPageGap)));
    if (OnPageInited) OnPageInited();
}

float PageView::position() const {
    engine::ScrollRect* scroll = rect.get();
    return scroll ? scroll->horizontalNormalizedPosition() : 0;
}

void PageView::setPosition(float x) {
    if (engine::ScrollRect* scroll = rect.get()) scroll->setHorizontalNormalizedPosition(x);
}

void PageView::Update() {
    if (isDrag || stopMove) return;
    startTime += engine::Time::deltaTime();
    const float t = startTime * smooting;
    // Each frame moves a share t of the distance still left, not of the whole way, so the glide
    // starts fast and ends softly. With smooting 10 and frames of 0.025 s, about 75, 37 and 9
    // percent remain before it lands after 0.1 s.
    setPosition(position() + (targethorizontal - position()) * std::min(t, 1.0f));
    if (t >= 1) stopMove = true;
}

void PageView::OnBeginDrag(const engine::PointerEventData&) {
    isDrag = true;
    startDragHorizontal = position();
}

void PageView::OnEndDrag(const engine::PointerEventData&) {
    const float p = position();
    // Only the upper end needs a limit, because an aim below 0 is nearest to page 0 anyway. From
    // 0.2 to 0.3 with sensitivity 2, the aim is 0.5.
    const float aimed = std::min(1.0f, p + (p - startDragHorizontal) * sensitivity);
    int index = 0;
    for (size_t i = 1; i < posList.size(); ++i)
        if (std::fabs(posList[i] - aimed) < std::fabs(posList[static_cast<size_t>(index)] - aimed))
            index = static_cast<int>(i);
    SetPageIndex(index);
    GetIndex(index);
    if (!posList.empty()) targethorizontal = posList[static_cast<size_t>(index)];
    isDrag = false;
    // The glide clock restarts with each release, and clearing `stopMove` lets Update run again.
    startTime = 0;
    stopMove = false;
}

void PageView::pageTo(int index) {
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    setPosition(posList[static_cast<size_t>(index)]);
    SetPageIndex(index);
    GetIndex(index);
}

void PageView::SetPageIndex(int index) {
    if (index == currentPageIndex) return;
    // Stored before the callback, so a call from inside it with the same index returns at once.
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void PageView::GetIndex(int index) {
    engine::GameObject* list = toggleList.get();
    if (!list || index < 0 || index >= list->transform()->childCount()) return;
    engine::Transform* child = list->transform()->GetChild(index);
    if (auto* toggle = child->gameObject()->GetComponent<engine::Toggle>()) toggle->setIsOn(true);
}

} // namespace prison

// Layout pass and hit test of a canvas of 500 nodes (a panel with a scrolling list of rows).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Makes a child of `parent` with a RectTransform at the given anchored position and size, leaving
// anchors and pivot at their defaults. It returns the transform, so a caller can chain
// `gameObject()->AddComponent` or move the anchors afterwards.
RectTransform* node(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<RectTransform>();
    r->setAnchoredPosition(pos);
    r->setSizeDelta(size);
    return r;
}

// 1 canvas + panel, title, close button and label, scroll view, content = 7 nodes; 62 rows of 8
// (row, icon, title, price, button, its label, red dot, level bar) = 496: 503 nodes in all.
int buildCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* panel = node("panel", canvas, {0, 0}, {0, 0});
    panel->Stretch();
    panel->gameObject()->AddComponent<Image>();
    node("txt_title", panel->gameObject(), {0, 800}, {600, 80})->gameObject()->AddComponent<Text>();
    RectTransform* close = node("btn_close", panel->gameObject(), {450, 800}, {100, 100});
    close->gameObject()->AddComponent<Image>();
    close->gameObject()->AddComponent<Button>();
    node("close_tt", close->gameObject(), {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
    RectTransform* view = node("ScrollView", panel->gameObject(), {0, -60}, {1000, 1500});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = node("Content", view->gameObject(), {0, 0}, {1000, 0});
    // Anchors and pivot sit at the top centre, so the content hangs from the view's top edge and
    // grows downwards when its height changes. The height given above is 0 because the fitter
    // below supplies it: 62 rows of 200 with 61 gaps of 10 come to 13010 units, against a view
    // 1500 high.
    content->setAnchorMin({0.5f, 1});
    content->setAnchorMax({0.5f, 1});
    content->setPivot({0.5f, 1});
    content->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = Ref<RectTransform>(content);
    // Counted by hand for the nodes made above, and raised by 8 for each row below. Adding or
    // removing a `node` call means changing these numbers too, or the reported counter drifts from
    // the tree.
    int nodes = 7;
    for (int i = 0; i < 62; ++i) {
        RectTransform* row = node("row", content->gameObject(), {0, 0}, {1000, 200});
        row->gameObject()->AddComponent<Image>();
        node("icon", row->gameObject(), {-400, 0}, {150, 150})->gameObject()->AddComponent<Image>();
        node("txt_name", row->gameObject(), {-100, 40}, {400, 60})->gameObject()->AddComponent<Text>();
        node("txt_cost", row->gameObject(), {-100, -40}, {400, 60})->gameObject()->AddComponent<Text>();
        RectTransform* btn = node("btn_sj", row->gameObject(), {350, 0}, {220, 100});
        btn->gameObject()->AddComponent<Image>();
        btn->gameObject()->AddComponent<Button>();
        node("sj_tt", btn->gameObject(), {0, 0}, {220, 100})->gameObject()->AddComponent<Text>();
        node("hongdian", btn->gameObject(), {100, 40}, {30, 30})->gameObject()->AddComponent<Image>();
        node("slider_lv", row->gameObject(), {-100, -90}, {400, 10})->gameObject()->AddComponent<Image>();
        nodes += 8;
    }
    World::Get().Step(1.0f / 30.0f); // Awake, Start and a first layout pass
    return nodes;
}

// Times the layout pass alone, over a tree that does not change between iterations. The world is
// reset before, so that leftovers of another benchmark are not laid out, and after, so that these
// nodes do not burden the next one.
void BM_UiLayoutRebuild500Nodes(benchmark::State& state) {
    World::Get().Reset(1);
    const int nodes = buildCanvas();
    for (auto _ : state) Canvas::RebuildAll();
    // Reports 7 + 62 * 8 = 503, the exact figure behind the rounded 500 in the name.
    state.counters["nodes"] = nodes;
    World::Get().Reset(1);
}
BENCHMARK(BM_UiLayoutRebuild500Nodes)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest500Nodes(benchmark::State& state) {
    World::Get().Reset(1);
    buildCanvas();
    // The hit test reads the rectangles that layout produces, so they are brought up to date once
    // here, outside the timed loop.
    Canvas::RebuildAll();
    // The upgrade button of a row in the middle of the visible list.
    const Vector2 point{540 + 350, 960 + 500};
    // Kept outside the loop so that the last result's size can be reported. The counter tells
    // whether the point still meets the tree after a change to the layout above.
    size_t hits = 0;
    for (auto _ : state) {
        auto result = EventSystem::RaycastAll(point);
        hits = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["hits"] = static_cast<double>(hits);
    World::Get().Reset(1);
}
BENCHMARK(BM_UiHitTest500Nodes)->Unit(benchmark::kMicrosecond);

} // namespace
